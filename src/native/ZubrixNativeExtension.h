#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "native/ZubrixNativeEvent.h"

namespace zubrix {

class NativeContext;

// The product's own native extension: the device identifier, native message boxes, purchases through the
// phone's own store, an advertising banner and the network hardware address, over one context.
//
// What a caller can rely on: each status goes by the first three letters of its code to one callback
// ("iap" purchases, "iad" banners, "ndb" dialogs), and only while that callback is set; a result that the
// native side gives in another form than its call's reads as the call's empty value. After dispose()
// nothing reaches the native side and no callback runs.
class ZubrixNativeExtension {
public:
    static constexpr const char* CONTEXT_ID = "zubrix.native";
    static constexpr int IADPOSITION_PORTRAIT_TOP = 0;
    static constexpr int IADPOSITION_PORTRAIT_BOTTOM = 1;
    static constexpr int IADPOSITION_LANDSCAPE_TOP = 2;
    static constexpr int IADPOSITION_LANDSCAPE_BOTTOM = 3;

    using Callback = std::function<void(const ZubrixNativeEvent& event)>;

    // `context`: the extension's context, of the id CONTEXT_ID and an empty context type.
    explicit ZubrixNativeExtension(std::shared_ptr<NativeContext> context);
    ZubrixNativeExtension(const ZubrixNativeExtension&) = delete;
    ZubrixNativeExtension& operator=(const ZubrixNativeExtension&) = delete;
    ~ZubrixNativeExtension();

    std::string getUIID();
    bool showNativeDialog(const std::string& title, const std::string& message, const std::string& button1,
                          const std::optional<std::string>& button2 = std::nullopt,
                          const std::optional<std::string>& button3 = std::nullopt);
    bool isIAPEnabled();
    bool beginAppPurchase(const std::string& productId);
    void finishAppPurchase();
    // 0 when the request went out.
    int requestPriceList(const std::vector<std::string>& productIds);
    void finishPriceList();
    std::string getAppPurchaseReceipt();
    void createAdBanner(int position);
    void showAdBanner();
    void hideAdBanner();
    void removeAdBanner();
    std::string getMacAddress();
    static bool isNetworkAvailable() { return true; }
    // Whether the runtime's maker names Android.
    static bool isAndroidOS();

    void setupIAPCallback(Callback callback) { iapCallback = std::move(callback); }
    void setupIADCallback(Callback callback) { iadCallback = std::move(callback); }
    void setupNDBCallback(Callback callback) { ndbCallback = std::move(callback); }

    void dispose();

private:
    void onStatus(const std::string& code, const std::string& text);

    std::shared_ptr<NativeContext> context;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    Callback iapCallback;
    Callback iadCallback;
    Callback ndbCallback;
};

}  // namespace zubrix
