#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ChargeDialogInterface.h"
#include "engine/IScene.h"
#include "platform/core/Callback.h"
#include "platform/display/Sprite.h"
#include "ui/RestTimeBadge.h"

namespace zubrix {

class DisplayObjectContainer;
class TaskQueue;
class WebView;
class WebViewSprite;
struct WebNavigation;

// A web page, or a page packaged with the app, shown inside the app under a header with a back key and a
// close key. It is pushed as a modal pop-up scene, so it stands in pop-up order: a message box opened later
// covers it. It is also the web charge page's handle, on which the crane game shows its continue countdown.
//
// What a caller can rely on:
// - The page starts loading at once; the header comes when its layout has arrived.
// - A page that cannot load, or an engine that cannot start, is said in the dialog, and the dialog still
//   closes by its close key and the back key.
// - The dialog closes once, also before its layout has arrived; the close callback then runs. A dialog that
//   a scene switch sweeps away frees its page and calls nothing.
// - On a payment page (its first address holds the setting's marker) the purchase rules open in the
//   system's browser, and back returns to the first address. Only http and https addresses ever reach the
//   browser.
class WebViewDialog : public Sprite, public IScene, public ChargeDialogInterface {
public:
    static constexpr const char* LAYOUT = "WebViewDialogLayout";
    static constexpr const char* MARKER_KEY = "webview.payment.marker";
    static constexpr const char* RULES_KEY = "url.zcpurchase";
    static constexpr const char* OPEN_SOUND = "se_002";
    static constexpr const char* CLOSE_SOUND = "btn_ok2";
    static constexpr const char* ENGINE_ERROR_KEY = "webview.error.engine";
    static constexpr const char* LOAD_ERROR_KEY = "webview.error.load";
    static constexpr const char* REFUSED_KEY = "webview.error.refused";
    static constexpr double HEADER_HEIGHT = 70;
    static constexpr double FOOTER_HEIGHT = 15;

    // A path or an address; the close callback may be empty.
    static Ref<WebViewDialog> show(const std::string& pathOrUrl, Callback closeFunc = {});
    // The address that `show` loads: a web page of a host that the game uses unchanged, a path the packaged
    // file of that path; none for any other address, and for a path that would leave the package. What
    // `show` cannot load, its dialog says it refused.
    static std::optional<std::string> addressOf(const std::string& pathOrUrl);

    WebViewDialog(std::string url, Callback closeFunc);

    void setupProgress(Progress onProgress) override;

    bool isShowing() const override { return showing; }
    void setRestTime(int restSec, const std::string& restSecText) override;

    // The back key and the back button.
    void back();
    void close();

    const std::string& firstUrl() const { return firstUrl_; }
    // The page's view; null when the engine could not start, and after the close.
    WebView* webView() const;
    // What the dialog says in place of the page; empty while the page is fine.
    const std::string& status() const { return status_; }

protected:
    void init() override;
    void onDispose() override;

private:
    void startPage();
    void build(const Ref<DisplayObject>& root);
    void placeParts(DisplayObjectContainer& root);
    void onNavigation(WebNavigation& navigation);
    void showStatus(const std::string& key);
    bool isPaymentPage() const;

    std::string firstUrl_;
    Callback closeFunc;
    std::vector<std::string> openBrowserURL;
    std::string marker;
    Ref<TaskQueue> queue;
    Ref<DisplayObjectContainer> displaySprite;
    Ref<WebViewSprite> page;
    RestTimeBadge restTime;
    Ref<DisplayObject> txtStatus;
    std::string status_;
    bool showing = true;
    bool closed = false;
};

}  // namespace zubrix
