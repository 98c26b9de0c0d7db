/*
 * Drives a button with simulated touches and checks its state, its textures and the TRIGGERED
 * events. The fixture puts the button in a panel on a stage and counts triggers on the panel, so a
 * count also proves that the event bubbles up from the button. Each touch is queued and then
 * processed by one advance before the expectations after it run.
 */
#include <gtest/gtest.h>

#include "platform/display/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/display/TouchProcessor.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/OffscreenWindow.h"

namespace zubrix {
namespace {

struct ButtonTest : OffscreenWindowTest {
    Ref<Stage> stage = make<Stage>(400, 400);
    Ref<TouchProcessor> touches = make<TouchProcessor>(stage);
    Ref<Texture> up = Texture::fromBitmap(Bitmap(40, 20, 0xFFFFFFFF));
    Ref<Texture> down = Texture::fromBitmap(Bitmap(40, 20, 0xFF000000));
    Ref<Sprite> panel = make<Sprite>();
    Ref<Button> button = make<Button>(up, "", down);
    int triggers = 0;

    void SetUp() override {
        OffscreenWindowTest::SetUp();
        button->setPosition(100, 100);
        panel->addChild(button);
        stage->addChild(panel);
        panel->addEventListener(Event::TRIGGERED, panel.get(), [this](Event&) { ++triggers; });
    }

    // The fixed id 1 makes successive phases belong to one finger.
    void touch(TouchPhase phase, Point at) {
        touches->enqueue(1, phase, at);
        touches->advanceTime(0.016);
    }
};

TEST_F(ButtonTest, APressSurvivesSlidingBackIntoItsGrownBoundsAndTriggersOnRelease) {
    touch(TouchPhase::Began, {110, 110});
    EXPECT_EQ(button->state(), ButtonState::Down);
    EXPECT_EQ(button->body().texture(), down);
    // The pressed contents shrink about their centre: a width of 40 at 0.9 leaves 4 points over,
    // half of them on the left.
    EXPECT_DOUBLE_EQ(button->contents().scaleX(), 0.9);
    EXPECT_DOUBLE_EQ(button->contents().x(), 2);
    // The 40 by 20 button at (100, 100) grows by 50 on every side, so its right edge is at 190:
    // 195 lies outside, 185 inside.
    EXPECT_EQ(button->triggerBounds(), (Rectangle{50, 50, 140, 120}));

    touch(TouchPhase::Moved, {195, 110});
    EXPECT_EQ(button->state(), ButtonState::Up);
    EXPECT_EQ(button->body().texture(), up);
    touch(TouchPhase::Moved, {185, 110});
    EXPECT_EQ(button->state(), ButtonState::Down);
    touch(TouchPhase::Ended, {185, 110});
    EXPECT_EQ(button->state(), ButtonState::Up);
    EXPECT_EQ(triggers, 1);

    // Released outside, it does not trigger.
    touch(TouchPhase::Began, {110, 110});
    touch(TouchPhase::Moved, {300, 300});
    touch(TouchPhase::Ended, {300, 300});
    EXPECT_EQ(triggers, 1);
}

TEST_F(ButtonTest, ADisabledButtonFadesAndIgnoresTouchesAndATriggerMayDisposeIt) {
    button->setEnabled(false);
    EXPECT_EQ(button->state(), ButtonState::Disabled);
    EXPECT_DOUBLE_EQ(button->contents().alpha(), 0.5);
    touch(TouchPhase::Began, {110, 110});
    touch(TouchPhase::Ended, {110, 110});
    EXPECT_EQ(triggers, 0);

    EXPECT_TRUE(button->setProperty("enabled", true));
    EXPECT_EQ(button->state(), ButtonState::Up);
    // This listener runs before the event reaches the panel. Disposing the panel takes the button
    // with it, and the panel's counter is not called, so triggers stays 0.
    button->addEventListener(Event::TRIGGERED, button.get(), [this](Event&) { panel->dispose(); });
    touch(TouchPhase::Began, {110, 110});
    touch(TouchPhase::Ended, {110, 110});
    EXPECT_TRUE(button->isDisposed());
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_EQ(triggers, 0);
}

}  // namespace
}  // namespace zubrix
