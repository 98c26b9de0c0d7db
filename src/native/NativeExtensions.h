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

// The one door to the device's own services: store billing, install attribution, push and the keep-screen
// flag. Each is optional; a missing one answers with its fallback (an empty push token, no attribution id,
// a refused price list, a purchase result of -1) instead of failing.
class NativeExtensions {
public:
    static constexpr int PURCHASE_STARTED = 0;
    static constexpr int PURCHASE_CANNOT_START = -4;
    static constexpr int PURCHASE_NO_BILLING = -1;
    static constexpr int PURCHASE_FAILED = -3;

    // The services of the device, as start-up finds them; any may be null.
    struct Services {
        std::shared_ptr<PushService> push;
        std::shared_ptr<StoreBilling> store;
        std::shared_ptr<AttributionService> attribution;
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

    // Store calls. requestPriceList answers whether the request went out.
    static bool requestPriceList(const std::vector<std::string>& productIds, PriceList callback);
    static int purchase(const std::string& productId, Purchased callback);
    static void consume(const std::string& productId);
    static void getInventory(std::function<void(const std::optional<std::vector<std::string>>&)> callback);

    static AndroidBillingExtensions* billing();
};

}  // namespace zubrix
