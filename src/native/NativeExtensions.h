#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zubrix {

class AndroidBillingExtensions;
class AttributionService;
class PushNotificationContext;
class PushService;
class StoreBilling;
class ZubrixNativeExtension;

// The one door to the device's own services: store billing, install attribution, push and the keep-screen
// flag. Each is optional; a missing one answers with its fallback (an empty push token, no attribution id,
// a refused price list, a purchase result of -1) instead of failing.
class NativeExtensions {
public:
    static constexpr int PURCHASE_STARTED = 0;
    static constexpr int PURCHASE_CANNOT_START = -4;
    static constexpr int PURCHASE_NO_BILLING = -1;
    static constexpr int PURCHASE_FAILED = -3;
    static constexpr int PURCHASE_DISABLED = -2;
    static constexpr int NO_EXTENSION = -1;
    static constexpr int PRICE_LIST_FAILED = -1;
    // What a desktop gives for a device identifier and a hardware address.
    static constexpr const char* DESKTOP_UIID = "000000000000000000000000000000000000";
    static constexpr const char* DESKTOP_MAC_ADDRESS = "QWERTYUIOPASDFGHJKKLZXCVB";

    // The services of the device, as start-up finds them; any may be null.
    struct Services {
        std::shared_ptr<PushService> push;
        std::shared_ptr<StoreBilling> store;
        std::shared_ptr<AttributionService> attribution;
        // The product's own extension; no edition of the app has one, so its roads take their fallbacks.
        std::shared_ptr<ZubrixNativeExtension> product;
        std::string attributionKey;
        std::string storeAppId;
    };

    using Token = std::function<void(const std::string& token)>;
    using PriceList = std::function<void(int code, const std::vector<std::string>& lines)>;
    using Purchased = std::function<void(int code, const std::string& receipt)>;

    NativeExtensions() = delete;

    // Once, at start-up: the push bridge on an Android edition, the attribution on iOS and Android.
    static void setup(Services services);
    static std::optional<std::string> getAppsFlyerUid();
    static void setKeepScreenFlag(bool on);
    static void registerPushNotificationForAndroid(Token callback);
    static void getAdvertisingId(Token callback);
    // iOS: subscribes to remote notifications ("alert", "sound", "badge"); the token event answers, or
    // nothing when the device stays silent. Without the service nothing answers.
    static void registerRemoteNotifications(Token callback);
    static void trackEvent(const std::string& name, const std::string& json);
    // A desktop answers DESKTOP_UIID, an Android edition its advertising identifier, iOS the product
    // extension's identifier (nothing without that extension).
    static void getNativeUIID(Token callback);
    // Hears the taps on notifications; without the push bridge it is called at once.
    static void setNotifiedCallBackForAndroid(std::function<void()> callback);

    // Through the product's own extension; without it each gives the result noted.
    static void createAd();
    static int showAd();  // NO_EXTENSION without it
    static void hideAd();
    static void removeAd();
    // The answer is the button's number, or -1 when the system cancels the dialog. NO_EXTENSION without it.
    static int showDialog(const std::string& title, const std::string& message,
                          const std::optional<std::string>& button1 = std::nullopt,
                          const std::optional<std::string>& button2 = std::nullopt,
                          const std::optional<std::string>& button3 = std::nullopt,
                          std::function<void(int answer)> callback = {});
    static bool isNetworkAvailable();  // false without it
    // A phone without the extension answers "".
    static std::string getMacAddress();

    // Store calls: store billing on Android, else the product's own extension. requestPriceList answers
    // whether the request went out; purchase PURCHASE_NO_BILLING when neither exists.
    static bool requestPriceList(const std::vector<std::string>& productIds, PriceList callback);
    static int purchase(const std::string& productId, Purchased callback);
    static void consume(const std::string& productId);
    static void getInventory(std::function<void(const std::optional<std::vector<std::string>>&)> callback);

    static AndroidBillingExtensions* billing();

private:
    static int purchaseByProduct(const std::string& productId, Purchased callback);
};

}  // namespace zubrix
