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
    // The iOS attempt under way, which the service keeps until it answers.
    Ref<Object> attempt;
};

Push& push() {
    return service<Push>();
}

// One iOS attempt: the first of the token and the time limit answers, the other is not heard.
class PushNotificationIOS : public Object {
public:
    explicit PushNotificationIOS(std::function<void(const std::string&)> callback)
        : callback(std::move(callback)) {}

    void start() {
        push().attempt = shared_from_this();
        NativeExtensions::registerRemoteNotifications(
            whileAlive([this](const std::string& token) { answer(token); }));
        Engine::juggler().delayCall(*this, PushNotificationManager::IOS_LIMIT_SECONDS,
                                    whileAlive([this] { answer(""); }));
    }

private:
    void answer(const std::string& token) {
        if (answered) return;
        answered = true;
        push().token = token;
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
    if (push().token && !push().token->empty()) return callback(*push().token);
    if (Engine::isIosPlatform()) return make<PushNotificationIOS>(std::move(callback))->start();
    NativeExtensions::registerPushNotificationForAndroid([callback](const std::string& token) {
        push().token = token;
        if (callback) callback(token);
    });
}

const std::optional<std::string>& PushNotificationManager::getPushToken() {
    return push().token;
}

bool PushNotificationManager::hasPushToken() {
    return push().token.has_value();
}

void PushNotificationManager::resetPushToken() {
    push().token.reset();
}

}  // namespace zubrix
