/*
 * Turns the push service's status codes into answers for stored callbacks. A request stores its
 * callback first and calls the service second, so an answer that arrives during the call already
 * finds it. Statuses come back through the listener set in the constructor, which needs a non-null
 * service.
 */
#include "native/PushNotificationContext.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "native/PushService.h"
#include "platform/core/Trace.h"

namespace zubrix {

PushNotificationContext::PushNotificationContext(std::shared_ptr<PushService> push)
    : service(std::move(push)) {
    service->setStatusListener(
        [this](const std::string& code, const std::string& text) { onStatus(code, text); });
}

void PushNotificationContext::registerToken(TokenCallback callback) {
    tokenWaiter = std::move(callback);
    service->call("getPushToken");
}

void PushNotificationContext::setKeepScreenFlag(bool on) {
    service->call("setKeepScreenFlag", on);
}

void PushNotificationContext::getAdvertisingId(TokenCallback callback) {
    advertisingWaiter = std::move(callback);
    service->call("getAdvertisingId");
}

void PushNotificationContext::onStatus(const std::string& code, const std::string& text) {
    if (code == "TOKEN_SUCCESS" || code == "TOKEN_FAIL") {
        // The waiter is emptied before it runs, so a second status finds nobody, and the callback
        // may itself register a new request.
        if (auto waiter = std::exchange(tokenWaiter, nullptr)) waiter(code == "TOKEN_SUCCESS" ? text : "");
    } else if (code == "ADVERTISING_ID_SUCCESS" || code == "ADVERTISING_ID_FAIL") {
        if (auto waiter = std::exchange(advertisingWaiter, nullptr))
            waiter(code == "ADVERTISING_ID_SUCCESS" ? text : NO_ADVERTISING_ID);
    } else if (code == "COMING_FROM_NOTIFICATION") {
        // Unreadable parameters are only traced; the tap is still reported.
        if (!text.empty() && !nlohmann::json::accept(text))
            trace("[PushNotification Error] cannot parse the params string");
        if (notified) notified();
    } else if (code == "LOGGING") {
        trace("[PushNotification] " + text);
    }
}

}  // namespace zubrix
