#pragma once

#include <functional>
#include <string>

namespace zubrix {

// The push extension's native side: named calls in, status codes with a text out. Every "getPushToken" is
// answered by one "TOKEN_SUCCESS" (the token) or "TOKEN_FAIL" (a reason), unless the device stays silent.
class PushService {
public:
    using Status = std::function<void(const std::string& code, const std::string& text)>;

    virtual ~PushService() = default;
    // "getPushToken", "getAdvertisingId", or "setKeepScreenFlag" with `on`.
    virtual void call(const std::string& function, bool on = false) = 0;
    void setStatusListener(Status listener) { status = std::move(listener); }

protected:
    Status status;
};

}  // namespace zubrix
