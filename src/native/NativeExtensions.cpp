/*
 * Gives the app one set of static calls over the device's services and chooses the service for
 * each. setup fills a shared Native record that the other calls read; where a service is absent
 * they return a fallback, call back at once or do nothing. Purchases go to the store's billing
 * when it is supported and otherwise to the product extension, whereas price lists choose between
 * the two by platform. Return codes tell only whether a request started; its outcome comes through
 * the callback.
 */
#include "native/NativeExtensions.h"

#include <charconv>

#include "data/GameSetting.h"
#include "engine/Engine.h"
#include "native/AndroidBillingExtensions.h"
#include "native/AttributionService.h"
#include "native/PushNotificationContext.h"
#include "native/PushService.h"
#include "native/StoreBilling.h"
#include "native/ZubrixNativeExtension.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"

namespace zubrix {

namespace {

// One setup fills push on Android or remote on iOS, not both. billing is made even without a
// store, so a pointer that is not null does not mean billing is supported.
struct Native {
    std::unique_ptr<AndroidBillingExtensions> billing;
    std::shared_ptr<AttributionService> attribution;
    std::optional<std::string> attributionUid;
    std::unique_ptr<PushNotificationContext> push;
    std::unique_ptr<PushNotificationContext> remote;
    std::shared_ptr<ZubrixNativeExtension> product;
};

Native& native() {
    return service<Native>();
}

ZubrixNativeExtension* product() {
    return native().product.get();
}

}  // namespace

void NativeExtensions::setup(Services services) {
    auto& s = native();
    s.product = std::move(services.product);
    // The store is copied rather than moved because the next line still tests it.
    s.billing = std::make_unique<AndroidBillingExtensions>(services.store);
    if (!services.store)
        trace("AndroidBillingExtensions couldn't initialize: no store billing on this device");
    s.attribution = services.attribution;
    if (!s.attribution)
        trace("AppsFlyerExtensions couldn't initialize: no attribution service on this device");
    if (!services.push) trace("PushContext couldn't initialize: no push extension on this device");

    // The service is moved only in the branch that is taken, so the second test still sees it
    // whole. On other platforms neither context is made.
    if (services.push && Engine::isAndroidPlatform())
        s.push = std::make_unique<PushNotificationContext>(std::move(services.push));
    else if (services.push && Engine::isIosPlatform())
        s.remote = std::make_unique<PushNotificationContext>(std::move(services.push));
    if (s.attribution && (Engine::isIosPlatform() || Engine::isAndroidPlatform())) {
        s.attribution->start(services.attributionKey, Engine::isIosPlatform()
                                                          ? std::optional<std::string>(services.storeAppId)
                                                          : std::nullopt);
        s.attribution->reportLaunch();
        // Read once and kept. If the service has no identifier yet, getAppsFlyerUid stays none and
        // trackEvent sends nothing, even if the service gets one later.
        s.attributionUid = s.attribution->uid();
    }
}

std::optional<std::string> NativeExtensions::getAppsFlyerUid() {
    return native().attributionUid;
}

void NativeExtensions::setKeepScreenFlag(bool on) {
    if (Engine::isAndroidPlatform() && native().push) native().push->setKeepScreenFlag(on);
}

void NativeExtensions::registerPushNotificationForAndroid(Token callback) {
    // Without a push context the caller gets an empty token at once. The callback is not tested
    // first, so it must be set.
    if (!native().push) return callback("");
    native().push->registerToken(std::move(callback));
}

void NativeExtensions::registerRemoteNotifications(Token callback) {
    // Unlike the Android call, this one never calls back when there is no context.
    if (native().remote) native().remote->registerToken(std::move(callback));
}

void NativeExtensions::getAdvertisingId(Token callback) {
    // Off Android or without a push context the callback is dropped, so a caller must not depend
    // on an answer.
    if (Engine::isAndroidPlatform() && native().push) native().push->getAdvertisingId(std::move(callback));
}

void NativeExtensions::trackEvent(const std::string& name, const std::string& json) {
    if (native().attribution && native().attributionUid) native().attribution->trackEvent(name, json);
}

// On a mobile platform without the service it needs, the callback is not called. iOS and desktop
// answer within this call.
void NativeExtensions::getNativeUIID(Token callback) {
    if (Engine::isAndroidPlatform()) return getAdvertisingId(std::move(callback));
    if (Engine::isIosPlatform()) {
        if (auto* extension = product()) callback(extension->getUIID());
        return;
    }
    callback(DESKTOP_UIID);
}

void NativeExtensions::setNotifiedCallBackForAndroid(std::function<void()> callback) {
    if (!native().push) {
        // With no context to wait for, the caller goes on at once.
        if (callback) callback();
        return;
    }
    native().push->setNotifiedCallBack(std::move(callback));
}

void NativeExtensions::createAd() {
    if (auto* extension = product())
        extension->createAdBanner(ZubrixNativeExtension::IADPOSITION_LANDSCAPE_BOTTOM);
}

int NativeExtensions::showAd() {
    auto* extension = product();
    if (!extension) return NO_EXTENSION;
    extension->showAdBanner();
    // 0 says that the extension was there and was asked, not that a banner is on screen.
    return 0;
}

void NativeExtensions::hideAd() {
    if (auto* extension = product()) extension->hideAdBanner();
}

void NativeExtensions::removeAd() {
    if (auto* extension = product()) extension->removeAdBanner();
}

int NativeExtensions::showDialog(const std::string& title, const std::string& message,
                                 const std::optional<std::string>& button1,
                                 const std::optional<std::string>& button2,
                                 const std::optional<std::string>& button3,
                                 std::function<void(int)> callback) {
    auto* extension = product();
    if (!extension) return NO_EXTENSION;
    if (callback) {
        extension->setupNDBCallback([callback](const ZubrixNativeEvent& event) {
            if (event.type == ZubrixNativeEvent::NDBEVENT_BUTTONCLICKED) {
                // The native side names the button by its number; anything else reads as a cancel.
                int button = -1;
                // The whole text must be a number: "2" gives 2, while "2x" stops short of the end
                // and gives -1. An empty text or a number too large for int leaves the initial -1
                // in place.
                const auto* end = event.error.data() + event.error.size();
                if (std::from_chars(event.error.data(), end, button).ptr != end) button = -1;
                callback(button);
            } else if (event.type == ZubrixNativeEvent::NDBEVENT_DIALOGCANCELEDBYSYSTEM) {
                callback(-1);
            }
        });
    }
    // The first button falls back to the general close text, so the dialog has a button even when
    // the caller names none. The other two may stay none.
    extension->showNativeDialog(title, message,
                                button1 ? *button1 : GameSetting::getUIText("general.button.close"), button2,
                                button3);
    return 0;
}

bool NativeExtensions::isNetworkAvailable() {
    // The extension's own call is static, so product() serves here only as a test that the
    // extension exists; without it the answer is false.
    return product() && ZubrixNativeExtension::isNetworkAvailable();
}

std::string NativeExtensions::getMacAddress() {
    // Desktop gets a fixed constant, while a mobile device without the extension gets an empty
    // text.
    if (!Engine::isMobilePlatform()) return DESKTOP_MAC_ADDRESS;
    auto* extension = product();
    return extension ? extension->getMacAddress() : std::string();
}

AndroidBillingExtensions* NativeExtensions::billing() {
    return native().billing.get();
}

// The callback's number differs by path. The product extension's path gives 0 with a single text
// on success and PRICE_LIST_FAILED otherwise; the Android store gives the number of lines, such as
// 3 for three products, and -1 on failure.
bool NativeExtensions::requestPriceList(const std::vector<std::string>& productIds, PriceList callback) {
    if (!Engine::isAndroidPlatform()) {
        auto* extension = product();
        if (!extension) return false;
        // Registered before the request, so that an early event finds it. The request is finished
        // only after the callback has had the text.
        extension->setupIAPCallback([extension, callback](const ZubrixNativeEvent& event) {
            const bool listed = event.type == ZubrixNativeEvent::IAPEVENT_PRICELIST_SUCCEEDED;
            if (callback) callback(listed ? 0 : PRICE_LIST_FAILED, {event.error});
            extension->finishPriceList();
        });
        return extension->requestPriceList(productIds) == 0;
    }
    auto* store = billing();
    if (!store || !store->isSupported()) return false;
    // Replaces the callback of an earlier request, so an answer still pending for that one would
    // reach the new callback.
    store->setupItemDetailCallback(std::move(callback));
    store->loadItemDetails(productIds);
    return true;
}

int NativeExtensions::purchase(const std::string& productId, Purchased callback) {
    auto* store = billing();
    // Support decides here, not the platform, so an Android device with an unsupported store also
    // takes the product path.
    if (!store || !store->isSupported()) return purchaseByProduct(productId, std::move(callback));
    store->setupPurchaseCallback([callback](const std::string& word, const std::string& data) {
        // The store's word becomes a number for the caller: 0 for success, PURCHASE_FAILED for
        // anything else. A failure carries empty data.
        if (callback) callback(word == AndroidBillingExtensions::SUCCEEDED ? 0 : PURCHASE_FAILED, data);
    });
    return store->beginAppPurchase(productId) ? PURCHASE_STARTED : PURCHASE_CANNOT_START;
}

int NativeExtensions::purchaseByProduct(const std::string& productId, Purchased callback) {
    auto* extension = product();
    if (!extension) return PURCHASE_NO_BILLING;
    if (!extension->isIAPEnabled()) return PURCHASE_DISABLED;
    extension->setupIAPCallback([extension, callback](const ZubrixNativeEvent& event) {
        // Any event other than success counts as a failure, and the receipt is read and the
        // purchase finished in both cases.
        const int code = event.type == ZubrixNativeEvent::IAPEVENT_SUCCEEDED ? 0 : PURCHASE_FAILED;
        // The receipt is fetched and handed over before finishAppPurchase, so the caller has it by
        // the time the purchase is closed.
        const auto receipt = extension->getAppPurchaseReceipt();
        if (callback) callback(code, receipt);
        extension->finishAppPurchase();
    });
    return extension->beginAppPurchase(productId) ? PURCHASE_STARTED : PURCHASE_CANNOT_START;
}

void NativeExtensions::consume(const std::string& productId) {
    // The result is dropped: a caller does not learn here that the store is unsupported or
    // refused.
    if (auto* store = billing()) store->consumeItem(productId);
}

void NativeExtensions::getInventory(
    std::function<void(const std::optional<std::vector<std::string>>&)> callback) {
    // This also requests a load. The callback stays registered, so it is called again for later
    // inventories, such as the one loaded after a consume.
    if (auto* store = billing()) store->setupInventoryCallback(std::move(callback));
}

}  // namespace zubrix
