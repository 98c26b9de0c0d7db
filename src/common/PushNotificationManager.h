#pragma once

#include <functional>
#include <optional>
#include <string>

namespace zubrix {

// The device's push token, obtained once a run. On Android it comes from the push extension, which has 10
// seconds of game time to answer, so that an extension that stays silent holds up no caller for good; on
// iOS from the remote notifications, which have 2 seconds. Every other platform has none.
//
// What a caller can rely on: on a supported platform each registerToken() is answered exactly once, with
// the token or "" when there is none; a non-empty token answers later calls at once.
class PushNotificationManager {
public:
    static constexpr double IOS_LIMIT_SECONDS = 2;
    static constexpr double ANDROID_LIMIT_SECONDS = 10;

    PushNotificationManager() = delete;

    static void registerToken(std::function<void(const std::string& token)> callback);
    static const std::optional<std::string>& getPushToken();
    // An empty token counts.
    static bool hasPushToken();
    static void resetPushToken();
    static bool isSupport();
};

}  // namespace zubrix
