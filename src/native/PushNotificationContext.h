#pragma once

#include <functional>
#include <memory>
#include <string>

namespace zubrix {

class PushService;

// The bridge between the facade and the push extension. Each token request is answered once, by the first
// token or refusal that follows it, and only its own callback hears it; a refusal answers "".
class PushNotificationContext {
public:
    using TokenCallback = std::function<void(const std::string& token)>;
    static constexpr const char* NO_ADVERTISING_ID = "000000000000000000000000000000000000";

    explicit PushNotificationContext(std::shared_ptr<PushService> service);

    void registerToken(TokenCallback callback);
    void setNotifiedCallBack(std::function<void()> callback) { notified = std::move(callback); }
    void setKeepScreenFlag(bool on);
    void getAdvertisingId(TokenCallback callback);

private:
    void onStatus(const std::string& code, const std::string& text);

    std::shared_ptr<PushService> service;
    TokenCallback tokenWaiter;
    TokenCallback advertisingWaiter;
    std::function<void()> notified;
};

}  // namespace zubrix
