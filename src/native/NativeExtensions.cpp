#include "native/NativeExtensions.h"

#include "engine/Engine.h"
#include "native/AndroidBillingExtensions.h"
#include "native/AttributionService.h"
#include "native/PushNotificationContext.h"
#include "native/PushService.h"
#include "native/StoreBilling.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"

namespace zubrix {

namespace {

struct Native {
    std::unique_ptr<AndroidBillingExtensions> billing;
    std::shared_ptr<AttributionService> attribution;
    std::optional<std::string> attributionUid;
    std::unique_ptr<PushNotificationContext> push;
    std::unique_ptr<PushNotificationContext> remote;
};

Native& native() {
    return service<Native>();
}

}  // namespace

void NativeExtensions::setup(Services services) {
    auto& s = native();
    s.billing = std::make_unique<AndroidBillingExtensions>(services.store);
    if (!services.store)
        trace("AndroidBillingExtensions couldn't initialize: no store billing on this device");
    s.attribution = services.attribution;
    if (!s.attribution)
        trace("AppsFlyerExtensions couldn't initialize: no attribution service on this device");
    if (!services.push) trace("PushContext couldn't initialize: no push extension on this device");

    if (services.push && Engine::isAndroidPlatform())
        s.push = std::make_unique<PushNotificationContext>(std::move(services.push));
    else if (services.push && Engine::isIosPlatform())
        s.remote = std::make_unique<PushNotificationContext>(std::move(services.push));
    if (s.attribution && (Engine::isIosPlatform() || Engine::isAndroidPlatform())) {
        s.attribution->start(services.attributionKey, Engine::isIosPlatform()
                                                          ? std::optional<std::string>(services.storeAppId)
                                                          : std::nullopt);
        s.attribution->reportLaunch();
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
    if (!native().push) return callback("");
    native().push->registerToken(std::move(callback));
}

void NativeExtensions::registerRemoteNotifications(Token callback) {
    if (native().remote) native().remote->registerToken(std::move(callback));
}

void NativeExtensions::getAdvertisingId(Token callback) {
    if (Engine::isAndroidPlatform() && native().push) native().push->getAdvertisingId(std::move(callback));
}

void NativeExtensions::trackEvent(const std::string& name, const std::string& json) {
    if (native().attribution && native().attributionUid) native().attribution->trackEvent(name, json);
}

AndroidBillingExtensions* NativeExtensions::billing() {
    return native().billing.get();
}

bool NativeExtensions::requestPriceList(const std::vector<std::string>& productIds, PriceList callback) {
    auto* store = billing();
    if (!Engine::isAndroidPlatform() || !store || !store->isSupported()) return false;
    store->setupItemDetailCallback(std::move(callback));
    store->loadItemDetails(productIds);
    return true;
}

int NativeExtensions::purchase(const std::string& productId, Purchased callback) {
    auto* store = billing();
    if (!store || !store->isSupported()) return PURCHASE_NO_BILLING;
    store->setupPurchaseCallback([callback](const std::string& word, const std::string& data) {
        if (callback) callback(word == AndroidBillingExtensions::SUCCEEDED ? 0 : PURCHASE_FAILED, data);
    });
    return store->beginAppPurchase(productId) ? PURCHASE_STARTED : PURCHASE_CANNOT_START;
}

void NativeExtensions::consume(const std::string& productId) {
    if (auto* store = billing()) store->consumeItem(productId);
}

void NativeExtensions::getInventory(
    std::function<void(const std::optional<std::vector<std::string>>&)> callback) {
    if (auto* store = billing()) store->setupInventoryCallback(std::move(callback));
}

}  // namespace zubrix
