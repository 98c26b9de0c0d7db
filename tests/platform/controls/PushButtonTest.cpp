/*
 * Drives buttons, checks, radios and a switch with a hand-moved finger and counts what they
 * report. The place() helper builds a control, puts it on the stage and has its TRIGGERED event
 * raise one counter. That counter is shared by all the controls a test places, so table tests set
 * it back to zero before each case. Layout results such as skins and thumb positions are read
 * after validate() where a change has to be applied first.
 */
#include "StageFixture.h"
#include "platform/controls/Check.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/Radio.h"
#include "platform/controls/ToggleButton.h"
#include "platform/controls/ToggleGroup.h"
#include "platform/controls/ToggleSwitch.h"
#include "platform/display/Quad.h"

namespace zubrix {
namespace {

class PushButtonTest : public testing::StageFixture {
protected:
    // Works for any control with a position, a size and a TRIGGERED event. The size is set before
    // the control joins the stage, so it is already known when the control initialises there.
    template <class T = PushButton> Ref<T> place(double x, double y, double width = 100, double height = 40) {
        auto button = make<T>();
        button->setPosition(x, y);
        button->setSize(width, height);
        stage->addChild(button);
        button->addEventListener(Event::TRIGGERED, button.get(), [this](Event&) { ++triggers; });
        return button;
    }

    int triggers = 0;
};

TEST_F(PushButtonTest, TriggersOnlyWhenThePressEndsInside) {
    const auto button = place(10, 10);
    struct Case {
        const char* name;
        std::vector<Point> path;
        int triggers;
    };
    // The button covers x from 10 to 110 and y from 10 to 50, so x = 150 and x = 200 lie outside
    // it. Only the first and last points decide the result: leaving on the way does no harm if the
    // finger comes back.
    const Case cases[] = {
        {"tap", {{50, 30}}, 1},
        {"released outside", {{50, 30}, {150, 30}}, 0},
        {"slid out and back", {{50, 30}, {200, 30}, {60, 25}}, 1},
        {"began outside", {{200, 200}, {50, 30}}, 0},
    };
    for (const auto& c : cases) {
        triggers = 0;
        down(c.path.front());
        // Starts at 1 because the first point was the press. A path of one point goes down and up
        // on the same spot.
        for (std::size_t step = 1; step < c.path.size(); ++step) move(c.path[step]);
        up(c.path.back());
        EXPECT_EQ(triggers, c.triggers) << c.name;
        EXPECT_EQ(button->state(), ButtonState::Up) << c.name;
    }
}

// The skins are pictures that a finger could hit; the one pressed leaves under the finger, and the release
// still reaches the button.
TEST_F(PushButtonTest, ShowsTheSkinOfItsStateAndScalesItsContentsWhilePressed) {
    const auto button = place(0, 0);
    const auto upSkin = make<Quad>(10, 10, 0x333333);
    const auto downSkin = make<Quad>(10, 10, 0x666666);
    button->setDefaultSkin(upSkin);
    button->setSkin(ButtonState::Down, downSkin);
    button->setScaleWhenDown(1.1);
    button->validate();
    EXPECT_EQ(button->currentSkin(), upSkin);
    down({50, 20});
    button->validate();
    EXPECT_EQ(button->currentSkin(), downSkin);
    EXPECT_DOUBLE_EQ(button->contents().scaleX(), 1.1);
    // The contents grow around the centre: a width of 100 gains 10 at scale 1.1 and moves left by
    // half of that, and a height of 40 gains 4 and moves up by 2.
    EXPECT_NEAR(button->contents().x(), -5, 1e-9);
    EXPECT_NEAR(button->contents().y(), -2, 1e-9);
    up({50, 20});
    button->validate();
    EXPECT_EQ(button->currentSkin(), upSkin);
    EXPECT_DOUBLE_EQ(button->contents().scaleX(), 1);
    EXPECT_EQ(triggers, 1);
}

// A small check takes a finger that lands within its smallest touch size around its centre, and only
// there; a hidden one takes none.
TEST_F(PushButtonTest, ASmallestTouchSizeTakesTapsBesideTheButton) {
    const auto check = place<Check>(100, 100, 32, 32);
    // The check is centred on (116, 116), so 68 by 38 reaches from 82 to 150 across and from 97 to
    // 135 down. The cases stand just within and just beyond these edges: 83 hits and 81 misses.
    check->setMinTouchSize(68, 38);
    const struct {
        Point at;
        int triggers;
    } cases[] = {
        {{116, 116}, 1}, {{83, 116}, 1},  {{149, 116}, 1}, {{116, 98}, 1},
        {{81, 116}, 0},  {{151, 116}, 0}, {{116, 95}, 0},
    };
    for (const auto& c : cases) {
        triggers = 0;
        tap(c.at);
        EXPECT_EQ(triggers, c.triggers) << c.at.x << ", " << c.at.y;
    }
    check->setVisible(false);
    triggers = 0;
    // The same point triggered the check in the table above while it was visible.
    tap({83, 116});
    EXPECT_EQ(triggers, 0);
}

TEST_F(PushButtonTest, ADisabledButtonIgnoresTouches) {
    const auto button = place(0, 0);
    button->setEnabled(false);
    tap({50, 20});
    EXPECT_EQ(triggers, 0);
    EXPECT_EQ(button->state(), ButtonState::Disabled);
    // Enabling it again is enough; the button need not be placed on the stage a second time.
    button->setEnabled(true);
    tap({50, 20});
    EXPECT_EQ(triggers, 1);
}

TEST_F(PushButtonTest, AGlobalStyleRunsOnEveryControlOfExactlyItsClassAsItInitialises) {
    int styled = 0;
    Control::setGlobalStyle<PushButton>([&](PushButton& button) {
        ++styled;
        button.setPadding(6);
    });
    const auto plain = make<PushButton>();
    // Making a control does not initialise it, so the style has not run yet.
    EXPECT_EQ(styled, 0);
    stage->addChild(plain);
    EXPECT_EQ(styled, 1);
    EXPECT_EQ(plain->paddingTop(), 6);
    stage->addChild(make<ToggleButton>());
    plain->removeFromParent();
    stage->addChild(plain);
    // Neither the ToggleButton, which is another class, nor the return of a control that was
    // already initialised raises the count.
    EXPECT_EQ(styled, 1);
    // A control that validates before it reaches a stage initialises then.
    make<PushButton>()->validate();
    EXPECT_EQ(styled, 2);
}

TEST_F(PushButtonTest, ToggleButtonsAndChecksFlipOnTrigger) {
    const auto check = place<Check>(0, 0);
    int changes = 0;
    check->addEventListener(Event::CHANGE, check.get(), [&](Event&) { ++changes; });
    tap({10, 10});
    EXPECT_TRUE(check->isSelected());
    tap({10, 10});
    EXPECT_FALSE(check->isSelected());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(triggers, 2);
}

TEST_F(PushButtonTest, OneRadioOfAGroupIsSelected) {
    const auto group = make<ToggleGroup>();
    const auto first = place<Radio>(0, 0);
    const auto second = place<Radio>(0, 50);
    const auto third = place<Radio>(0, 100);
    for (const auto& radio : {first, second, third}) radio->setToggleGroup(group);
    // The first radio to join is selected without a tap, because the group requires a selection.
    EXPECT_EQ(group->selectedIndex(), 0);
    EXPECT_FALSE(second->isSelected());
    EXPECT_FALSE(third->isSelected());
    int changes = 0;
    group->addEventListener(Event::CHANGE, group.get(), [&](Event&) { ++changes; });

    tap({10, 60});
    EXPECT_TRUE(second->isSelected());
    EXPECT_FALSE(first->isSelected());
    EXPECT_FALSE(third->isSelected());
    // Two radios changed their state, but the group reports the move from one to the other as a
    // single change.
    EXPECT_EQ(changes, 1);
    // A tap on the selected one keeps it.
    tap({10, 60});
    EXPECT_TRUE(second->isSelected());
    EXPECT_EQ(changes, 1);
    // Taking the selection away by hand is refused while one is required.
    second->setSelected(false);
    EXPECT_TRUE(second->isSelected());

    // The selected radio leaves, and the group falls back to its first item instead of standing
    // empty.
    group->removeItem(*second);
    EXPECT_EQ(group->selectedItem(), first);
    // The requirement is lifted before the selection is emptied, as a group that requires one
    // keeps it.
    group->setSelectionRequired(false);
    group->setSelectedIndex(ToggleGroup::NONE);
    EXPECT_EQ(group->selectedItem(), nullptr);
}

TEST_F(PushButtonTest, RadiosWithoutAGroupShareTheDefaultOneWhileOnAStage) {
    const auto first = place<Radio>(0, 0);
    const auto second = place<Radio>(0, 50);
    EXPECT_EQ(Radio::defaultGroup().numItems(), 2);
    EXPECT_TRUE(first->isSelected());
    tap({10, 60});
    EXPECT_FALSE(first->isSelected());
    // Leaving the stage also takes the radio out of the default group, and the selection passes to
    // the one that remains.
    second->removeFromParent();
    EXPECT_EQ(Radio::defaultGroup().numItems(), 1);
    EXPECT_TRUE(first->isSelected());
}

TEST_F(PushButtonTest, ASwitchFlipsOnATapAndFollowsADragToTheNearerEnd) {
    const auto toggle = make<ToggleSwitch>();
    toggle->setTrackSkin(make<PushButton>());
    const auto thumb = make<PushButton>();
    thumb->setSize(20, 20);
    toggle->setThumbSkin(thumb);
    toggle->setSize(60, 20);
    stage->addChild(toggle);
    tap({10, 10});
    EXPECT_TRUE(toggle->isSelected());
    toggle->validate();
    // The thumb travels 60 - 20 = 40 points, and a selected switch shows it at the far end.
    EXPECT_EQ(thumb->x(), 40);
    // The press at x = 50 lands on the thumb, which spans 40 to 60. Moving 30 to the left brings
    // it to 10, which is nearer to 0 than to 40, so the release switches it off.
    drag({50, 10}, {20, 10});
    EXPECT_EQ(thumb->x(), 10);
    up({20, 10});
    EXPECT_FALSE(toggle->isSelected());
}

}  // namespace
}  // namespace zubrix
