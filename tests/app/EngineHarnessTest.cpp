/*
 * Drives the running app through Harness and checks what Engine keeps around a scene: the loading
 * pop-up, the touch lock, the back key and the suspension in the background. One ButtonScene
 * serves the whole test, and its tap count carries over from step to step, so the steps depend on
 * their order.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/IScene.h"
#include "platform/display/Display.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Folders.h"
#include "support/Harness.h"

namespace zubrix {
namespace {

// A scene with one button, ready as soon as it is asked.
class ButtonScene : public Sprite, public IScene {
public:
    void init() override {
        Sprite::init();
        button = make<Quad>(200, 100);
        button->setName("start");
        button->setPosition(220, 500);
        button->addEventListener(Event::TOUCH, this, [this](Event& event) {
            // has_value() adds 1 or 0, so a tap counts once, at its ended touch on the button, and
            // the other phases add nothing.
            taps += static_cast<TouchEvent&>(event).touchOn(*button, TouchPhase::Ended).has_value();
        });
        addChild(button);
    }
    void setupProgress(Progress onProgress) override { onProgress(1); }

    Ref<Quad> button;
    int taps = 0;
};

struct EngineInTheApp : testing::Test {
    void SetUp() override { Folders::setPackage(testing::TempDir()); }
};

TEST_F(EngineInTheApp, RunsTheAppUnderTheEngineWithItsTouchLockBackKeyAndBackground) {
    Harness app;
    ASSERT_TRUE(Engine::instance());
    EXPECT_EQ(app.display().root().get(), Engine::instance());
    EXPECT_TRUE(app.waitUntil([] { return Engine::isLoadingDisplaying(); }, "the loading pop-up"));

    const auto scene = make<ButtonScene>();
    Engine::switchScene(scene);
    EXPECT_FALSE(Engine::isLoadingDisplaying());
    app.tap("start");
    EXPECT_EQ(scene->taps, 1);
    Engine::lockTouchInput(scene.get());
    app.tap("start");
    // Still 1: the tap made under the lock must not reach the button.
    EXPECT_EQ(scene->taps, 1);
    Engine::unlockTouchInput(scene.get());

    int backs = 0;
    Engine::setHardwareBackKeyFunction(*scene, [&] { ++backs; });
    app.pressBack();
    EXPECT_EQ(backs, 1);

    const auto now = Engine::now();
    app.setActive(false);
    EXPECT_TRUE(Engine::isSuspended());
    app.frame(30000);
    app.setActive(true);
    EXPECT_FALSE(Engine::isSuspended());
    // The frame of 30000 passed while suspended, so the engine's clock must leave it out; the
    // margin of 1000 allows for the frames around it.
    EXPECT_LT(Engine::now() - now, 1000u);
    app.tap("start");
    // The count moves again, which shows that both the unlock and the return to the foreground let
    // touches through.
    EXPECT_EQ(scene->taps, 2);
}

}  // namespace
}  // namespace zubrix
