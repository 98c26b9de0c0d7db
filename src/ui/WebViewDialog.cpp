/*
 * Shows a web page or a packaged file in a pop-up, with a header, a status text and a countdown.
 * show turns the request into an address and puts the dialog up; init starts the page, while
 * setupProgress fetches the header layout separately. A message can therefore come before the text
 * that displays it, and status_ keeps it until placeParts runs. The closed flag stops a second
 * close, a late back key and a layout that arrives too late.
 */
#include "ui/WebViewDialog.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/GameSetting.h"
#include "engine/Engine.h"
#include "engine/SoundManager.h"
#include "engine/TaskQueue.h"
#include "net/HttpConnector.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/layout/LayoutResult.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "platform/webview/WebView.h"
#include "platform/webview/WebViewSprite.h"
#include "toolkit/text/PartialBitmapFont.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/SystemBrowser.h"
#include "ui/WebPagePolicy.h"

namespace zubrix {

namespace {

// Android's web view reads packaged assets under this prefix.
constexpr const char* ANDROID_ASSETS = "file:///android_asset/";

// Searching backwards from position 0 tests the start of the string only, and the case must match.
bool isWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// The stage's size in points; the design area before the engine has a stage.
std::pair<double, double> stageSize() {
    auto* engine = Engine::instance();
    const auto* stage = engine ? engine->stage() : nullptr;
    if (!stage) return {Engine::sceneWidth(), Engine::sceneHeight()};
    return {stage->stageWidth(), stage->stageHeight()};
}

}  // namespace

std::optional<std::string> WebViewDialog::addressOf(const std::string& pathOrUrl) {
    // A scheme before any slash makes an address, as "javascript:" and "data:" do; no packaged path has one.
    if (pathOrUrl.find(':') < pathOrUrl.find('/')) {
        if (WebPagePolicy::allows(pathOrUrl)) return pathOrUrl;
        return std::nullopt;
    }
    // The packaged file itself; a path that climbs out of the package opens nothing.
    const auto file = Files::resolve(Folders::package(), pathOrUrl);
    if (!file) return std::nullopt;
    // Here the resolved file serves only as the check; the address is built from the path as
    // given.
    if (Engine::isAndroidPlatform()) return ANDROID_ASSETS + pathOrUrl;
    return "file://" + *file;
}

Ref<WebViewDialog> WebViewDialog::show(const std::string& pathOrUrl, Callback closeFunc) {
    // A scene that asks for this has its own web view hidden while the dialog is up; close shows
    // it again.
    if (auto* scene = dynamic_cast<IScene*>(Engine::getScene().get());
        scene && scene->needServiceListWebViewCapture())
        scene->setServiceListWebViewVisible(false);
    const auto address = addressOf(pathOrUrl);
    // Not the address itself: a page address can carry the device identifier.
    if (!address) trace("[WebViewDialog] an address that is no page of the game was refused");
    const auto dialog = make<WebViewDialog>(address.value_or(""), std::move(closeFunc));
    // On the pop-up layer at once, so that it can close, and a scene switch can sweep it, before its
    // layout has arrived; the header joins it then.
    Engine::addPopUp(dialog, true);
    // Puts the dialog's origin at the design area's corner, so inside it the stage's left and top
    // edges are at -sceneX() and -sceneY().
    dialog->setPosition(Engine::sceneX(), Engine::sceneY());
    dialog->setupProgress({});
    SoundManager::playEffect(OPEN_SOUND);
    return dialog;
}

WebViewDialog::WebViewDialog(std::string url, Callback closeFunc)
    : firstUrl_(std::move(url)), closeFunc(std::move(closeFunc)) {}

void WebViewDialog::init() {
    Sprite::init();
    setName("webViewDialog");
    // Both settings are read before startPage, because the page's navigations are checked against
    // them.
    marker = GameSetting::getOtherText(MARKER_KEY, "");
    const auto rules = GameSetting::getOtherText(RULES_KEY, "");
    if (!rules.empty()) openBrowserURL.push_back(HttpConnector::main().pageUrl(rules));
    startPage();
    // Registered here and not with the header's keys, so the hardware key works before the layout
    // has arrived.
    Engine::setHardwareBackKeyFunction(*this, whileAlive([this] { back(); }));
}

void WebViewDialog::startPage() {
    // Without an address no view is made, so webView() stays null and back closes the dialog.
    if (firstUrl_.empty()) return showStatus(REFUSED_KEY);
    const auto [width, height] = stageSize();
    // A stage 1000 high over a scene of 800 gives 1.25: the header takes 87.5, the footer 18.75
    // and the page the remaining 893.75. A stage lower than the scene keeps the factor at 1.
    const double grown = std::max(1.0, height / Engine::sceneHeight());
    const double pageHeight = height - (HEADER_HEIGHT + FOOTER_HEIGHT) * grown;
    const double pixels = PartialBitmapFont::pixelsPerPoint();
    Ref<WebView> view;
    try {
        // The view is sized in whole pixels, the sprite in points: at 2 pixels per point a height
        // of 893.75 becomes 1788.
        view = WebView::create({static_cast<int>(std::lround(width * pixels)),
                                static_cast<int>(std::lround(pageHeight * pixels))});
    } catch (const WebViewError& error) {
        trace(std::string("[WebViewDialog] no page: ") + error.what());
        return showStatus(ENGINE_ERROR_KEY);
    }
    page = make<WebViewSprite>(view);
    page->setName("webViewPage");
    page->setViewSize(width, pageHeight, pixels);
    // The page starts right under the header: with a header of 87.5 and a sceneY of 100, y is
    // -12.5 in the dialog, which is 87.5 on the stage.
    page->setPosition(-Engine::sceneX(), HEADER_HEIGHT * grown - Engine::sceneY());
    addChild(page);
    view->navigation().connect(this, [this](WebNavigation& navigation) { onNavigation(navigation); });
    view->loadFailed().connect(this, [this](const std::string&, const std::string& reason) {
        trace("[WebViewDialog] the page did not load: " + reason);
        // The layout with the status text lies beneath the page, so a visible page would cover the
        // message.
        if (page) page->setVisible(false);
        showStatus(LOAD_ERROR_KEY);
    });
    view->loadFinished().connect(this, [this](const std::string&) {
        if (page) page->setVisible(true);
        // A load that succeeds after a failed one takes the message back, also when the layout has
        // yet to arrive.
        status_.clear();
        if (txtStatus) txtStatus->setVisible(false);
    });
    // Comes last, so that the handlers above are connected before the first navigation.
    view->load(firstUrl_);
}

WebView* WebViewDialog::webView() const {
    return page ? page->webView().get() : nullptr;
}

bool WebViewDialog::isPaymentPage() const {
    // Looks at the first address, not the current one, so the answer stays the same as the player
    // moves on. An empty marker has to be ruled out, since it would be found in any address.
    return !marker.empty() && firstUrl_.find(marker) != std::string::npos;
}

void WebViewDialog::onNavigation(WebNavigation& navigation) {
    if (!isPaymentPage()) return;
    for (const auto& outside : openBrowserURL) {
        // The rules address may stand anywhere in the target, so one with a query added still
        // matches.
        if (navigation.url.find(outside) == std::string::npos) continue;
        navigation.refused = true;
        // The navigation is refused either way; a target with another scheme opens nowhere.
        if (isWebAddress(navigation.url)) SystemBrowser::open(navigation.url);
        return;
    }
}

// Keeps the message even while there is no text to show it; placeParts picks it up later.
void WebViewDialog::showStatus(const std::string& key) {
    status_ = GameSetting::getUIText(key);
    if (!txtStatus) return;
    txtStatus->setProperty("text", status_);
    txtStatus->setVisible(true);
}

// --- Set-up ---

void WebViewDialog::setupProgress(Progress onProgress) {
    queue = make<TaskQueue>();
    Engine::setupLayoutForTask(*queue, LAYOUT,
                               whileAlive([this](const LayoutResult& result) { build(result.object); }));
    queue->startTask(std::move(onProgress));
}

void WebViewDialog::build(const Ref<DisplayObject>& root) {
    const auto container = as<DisplayObjectContainer>(root);
    // A layout that arrives after the close has no owner left, so it is disposed here.
    if (!container || closed) {
        if (root) root->dispose();
        return;
    }
    displaySprite = container;
    placeParts(*container);
    // Goes to the bottom because the page may already be a child and has to stay above it.
    addChildAt(container, 0);
}

void WebViewDialog::placeParts(DisplayObjectContainer& root) {
    const auto [width, height] = stageSize();
    const double left = -Engine::sceneX();
    const double top = -Engine::sceneY();
    const double grown = std::max(1.0, height / Engine::sceneHeight());
    // The header's extra height. At a factor of 1.25 it is 17.5, and the keys and the badge move
    // down by half, 8.75, to keep their place relative to the header's middle.
    const double growth = HEADER_HEIGHT * (grown - 1);
    const auto part = [&root](std::string_view name) { return DisplayUtil::find(root, name); };

    for (const auto* name : {"imgBack", "quadHeadEdge"}) {
        if (const auto header = part(name)) {
            header->setX(left);
            header->setWidth(width);
        }
    }
    if (const auto header = part("imgBack")) {
        header->setY(top);
        header->setHeight(HEADER_HEIGHT * grown);
    }
    // Lines the strip's lower border up with the header's.
    if (const auto edge = part("quadHeadEdge")) edge->setY(top + HEADER_HEIGHT * grown - edge->height());
    if (const auto footer = part("imgBack_footer")) {
        footer->setX(left);
        footer->setWidth(width);
        footer->setHeight(FOOTER_HEIGHT * grown);
        // Uses the footer's height, so it must follow the line that sets it.
        footer->setY(top + height - footer->height());
    }
    // Covers the same area as the page in startPage; a change to the formula there has to be made
    // here too.
    if (const auto well = part("quadPage")) {
        well->setPosition(left, top + HEADER_HEIGHT * grown);
        well->setWidth(width);
        well->setHeight(height - (HEADER_HEIGHT + FOOTER_HEIGHT) * grown);
    }
    const auto backButton = part("btnBack");
    if (backButton) {
        backButton->setY(top + growth / 2);
        backButton->addEventListener(Event::TRIGGERED, this, [this](Event&) { back(); });
    }
    if (const auto closeButton = part("btnClose")) {
        // Mirrors the back key across the design area.
        const double inset = backButton ? backButton->x() : 0;
        // In a scene 640 wide, a key 60 wide with an inset of 10 stands at 570, which leaves 10 on
        // its right.
        closeButton->setPosition(Engine::sceneWidth() - closeButton->width() - inset, top + growth / 2);
        closeButton->addEventListener(Event::TRIGGERED, this, [this](Event&) { close(); });
    }
    if (const auto badge = part("spriteRest")) {
        badge->setX((Engine::sceneWidth() - badge->width()) / 2);
        // Adds to the layout's own y, unlike the keys, whose y is replaced, so it may run only
        // once per layout.
        badge->setY(badge->y() + top + growth / 2);
        const auto* rest = dynamic_cast<DisplayObjectContainer*>(badge.get());
        restTime.attach(badge, rest ? DisplayUtil::find(*rest, "txtRest") : nullptr);
    }
    txtStatus = part("txtStatus");
    if (txtStatus && !status_.empty()) {
        txtStatus->setProperty("text", status_);
        txtStatus->setVisible(true);
    }
}

// --- The handle ---

void WebViewDialog::setRestTime(int restSec, const std::string& restSecText) {
    restTime.show(restSec, restSecText);
}

// --- Back and close ---

void WebViewDialog::back() {
    if (closed) return;
    auto* view = webView();
    // With no view, or no earlier page to return to, back means close.
    if (!view || !view->canGoBack()) return close();
    if (isPaymentPage())
        view->load(firstUrl_);
    else
        view->goBack();
}

void WebViewDialog::close() {
    if (closed) return;
    // Set before any outside call, so a close that comes back in through one of them returns at
    // once.
    closed = true;
    showing = false;
    // Removing the pop-up may drop the last other reference; this one keeps the object alive to
    // the end of the method.
    const auto keep = refOf(this);
    if (auto* scene = dynamic_cast<IScene*>(Engine::getScene().get());
        scene && scene->needServiceListWebViewCapture())
        scene->setServiceListWebViewVisible(true);
    // Taken out before the disposal below, because onDispose empties closeFunc and the callback
    // would be lost.
    auto closedCallback = std::exchange(closeFunc, nullptr);
    // The member is null before the page is disposed, so onDispose does not dispose it a second
    // time.
    if (page) std::exchange(page, nullptr)->dispose();
    SoundManager::playEffect(CLOSE_SOUND);
    Engine::removeHardwareBackKeyFunction();
    // Removes this dialog only, wherever it stands among the pop-ups, and disposes it.
    if (parent())
        Engine::removePopUp(this);
    else
        dispose();
    // Runs last, when the page is freed and the dialog is off the pop-up layer.
    call(closedCallback);
}

// After close, the callback and the page are already taken out and little is left to do. When the
// dialog is disposed without close, this frees the page and drops the callback without running it.
void WebViewDialog::onDispose() {
    showing = false;
    closed = true;
    closeFunc = nullptr;
    if (page) std::exchange(page, nullptr)->dispose();
    Sprite::onDispose();
}

}  // namespace zubrix
