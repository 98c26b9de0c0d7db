/*
 * Gets the device's push token and keeps it in a service for the rest of the run. registerToken()
 * answers from the stored token or starts an attempt, which races the platform's answer against a
 * time limit; whichever comes first is stored and passed to the caller.
 */
#include "common/PushNotificationManager.h"

#include <memory>
#include <utility>

#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "native/NativeExtensions.h"
#include "platform/core/Object.h"
#include "platform/core/Services.h"

namespace zubrix {

namespace {

struct Push {
    std::optional<std::string> token;
    // The attempt under way, which the service keeps until it answers.
    Ref<Object> attempt;
};

Push& push() {
    return service<Push>();
}

// One request for the token: the first of the platform's answer and the time limit answers, and the other
// is not heard.
class PushTokenAttempt : public Object {
public:
    using Ask = std::function<void(NativeExtensions::Token)>;

    explicit PushTokenAttempt(std::function<void(const std::string&)> callback)
        : callback(std::move(callback)) {}

    void start(const Ask& ask, double limitSeconds) {
        // Stored before asking, so that an answer arriving inside ask() finds the attempt and
        // clears it.
        push().attempt = shared_from_this();
        Engine::juggler().delayCall(*this, limitSeconds, whileAlive([this] { answer(""); }));
        ask(whileAlive([this](const std::string& token) { answer(token); }));
    }

private:
    void answer(const std::string& token) {
        if (answered) return;
        answered = true;
        push().token = token;
        // The callback is moved out and `keep` holds the object, because disposal and the cleared
        // service could otherwise end both before the last line. The callback runs last, when a
        // new registerToken() already sees the stored result.
        auto done = std::move(callback);
        const auto keep = std::exchange(push().attempt, nullptr);
        dispose();
        if (done) done(token);
    }

    std::function<void(const std::string&)> callback;
    bool answered = false;
};

}  // namespace

bool PushNotificationManager::isSupport() {
    return Engine::isAndroidPlatform() || Engine::isIosPlatform();
}

void PushNotificationManager::registerToken(std::function<void(const std::string& token)> callback) {
    if (!isSupport()) return;
    // A stored "" does not count here: hasPushToken() is true after it, yet the platform is asked
    // again.
    if (push().token && !push().token->empty()) return callback(*push().token);
    if (Engine::isIosPlatform())
        return make<PushTokenAttempt>(std::move(callback))
            ->start(NativeExtensions::registerRemoteNotifications, IOS_LIMIT_SECONDS);
    make<PushTokenAttempt>(std::move(callback))
        ->start(NativeExtensions::registerPushNotificationForAndroid, ANDROID_LIMIT_SECONDS);
}

const std::optional<std::string>& PushNotificationManager::getPushToken() {
    return push().token;
}

bool PushNotificationManager::hasPushToken() {
    return push().token.has_value();
}

void PushNotificationManager::resetPushToken() {
    // Leaves an attempt under way alone; its answer sets the token again.
    push().token.reset();
}

}  // namespace zubrix
