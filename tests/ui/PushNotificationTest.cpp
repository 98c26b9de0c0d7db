#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/PushNotificationManager.h"
#include "engine/Engine.h"
#include "native/LocalScript.h"
#include "native/NativeExtensions.h"
#include "support/Harness.h"

namespace zubrix {
namespace {

Options edition(int platform) {
    Options options;
    options.platform = platform;
    return options;
}

struct Answers {
    std::vector<std::string> tokens;
    void ask() {
        PushNotificationManager::registerToken([this](const std::string& token) { tokens.push_back(token); });
    }
};

// On an Android edition the token comes from the push extension a frame later, once a run: a refusal
// answers "" and asks again next time, a silent extension is given up after its time limit, and a
// forgotten token (an account takeover) is asked for anew.
TEST(PushNotification, AndroidAsksTheExtensionUntilItHasAToken) {
    Harness app(edition(Engine::PLATFORM_ANDROID_QM));
    auto& script = LocalScript::get();
    Answers answers;
    ASSERT_TRUE(PushNotificationManager::isSupport());

    script.push = LocalScript::Answer::Refuse;
    answers.ask();
    EXPECT_TRUE(answers.tokens.empty());
    ASSERT_TRUE(app.waitUntil([&] { return answers.tokens.size() == 1; }, "the refusal"));
    EXPECT_EQ(answers.tokens.back(), "");
    EXPECT_TRUE(PushNotificationManager::hasPushToken());

    script.push = LocalScript::Answer::Give;
    answers.ask();
    ASSERT_TRUE(app.waitUntil([&] { return answers.tokens.size() == 2; }, "the token"));
    EXPECT_EQ(answers.tokens.back(), script.pushToken);
    answers.ask();
    EXPECT_EQ(answers.tokens.size(), 3u);
    EXPECT_EQ(script.pushRequests, 2);

    PushNotificationManager::resetPushToken();
    script.push = LocalScript::Answer::Silence;
    answers.ask();
    app.frame(5000);
    EXPECT_EQ(answers.tokens.size(), 3u);
    EXPECT_EQ(script.pushRequests, 3);
    ASSERT_TRUE(app.waitUntil([&] { return answers.tokens.size() == 4; }, "the time limit"));
    EXPECT_EQ(answers.tokens.back(), "");
    app.frame(20000);
    EXPECT_EQ(answers.tokens.size(), 4u);

    NativeExtensions::setKeepScreenFlag(true);
    EXPECT_TRUE(script.keepScreen);
    EXPECT_TRUE(NativeExtensions::getAppsFlyerUid().has_value());
}

// On iOS a device that gives no token within 2 seconds of game time is answered "", once.
TEST(PushNotification, IosGivesUpAfterTwoSeconds) {
    Harness app(edition(Engine::PLATFORM_IOS));
    LocalScript::get().push = LocalScript::Answer::Silence;
    Answers answers;
    answers.ask();
    app.frame(1900);
    EXPECT_TRUE(answers.tokens.empty());
    ASSERT_TRUE(app.waitUntil([&] { return !answers.tokens.empty(); }, "the time limit"));
    app.frame(5000);
    EXPECT_EQ(answers.tokens, std::vector<std::string>{""});
}

// A desktop has none of the device's services: no push, no attribution, no kept screen.
TEST(PushNotification, TheDesktopHasNoDeviceServices) {
    Harness app(edition(Engine::PLATFORM_OTHER));
    Answers answers;
    EXPECT_FALSE(PushNotificationManager::isSupport());
    answers.ask();
    app.frame(3000);
    EXPECT_TRUE(answers.tokens.empty());
    EXPECT_FALSE(NativeExtensions::getAppsFlyerUid());
    NativeExtensions::setKeepScreenFlag(true);
    EXPECT_FALSE(LocalScript::get().keepScreen);
    EXPECT_EQ(NativeExtensions::purchase("zubrix.coins_100", {}), NativeExtensions::PURCHASE_NO_BILLING);
}

}  // namespace
}  // namespace zubrix
