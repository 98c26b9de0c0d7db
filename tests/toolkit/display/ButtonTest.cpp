/*
 * Presses image buttons and container buttons with simulated touches on an 800 by 800 stage and
 * checks their state, growth, triggers, sounds and disabled look. A touch takes effect when the
 * touch processor is advanced, while the growth runs on the display clock, so a test touches first
 * and then settles before it reads a scale or a position. The services bound in the set-up stand
 * in for the app's and record in the fixture's fields what the buttons ask of them. A second
 * fixture puts the buttons into a scrolling list, where a press also has to give way to scrolling.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/controls/ScrollContainer.h"
#include "platform/core/Services.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/display/TouchProcessor.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/OffscreenWindow.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/display/ImageButton.h"

namespace zubrix {
namespace {

// Buttons on a stage, pressed through the touch processor, with the app's sound and tween slots recorded.
struct ButtonTest : OffscreenWindowTest {
    Ref<Stage> stage = make<Stage>(800, 800);
    Ref<TouchProcessor> touches = make<TouchProcessor>(stage);
    Ref<Sprite> panel = make<Sprite>();
    std::vector<std::string> sounds;
    // Each tween name that a button asked for, whether or not the layout has it.
    std::vector<std::string> tweensAsked;
    // Names of layout tweens that exist on every button.
    std::vector<std::string> layoutTweens;
    // Counted on the panel, which the buttons' triggered events reach by bubbling, so one counter
    // serves all the buttons of a test.
    int triggers = 0;
    // One call of the balloon service. The defaulted comparison lets a test compare whole lists of
    // calls.
    struct Balloon {
        std::string message;
        double y;
        double height;
        bool operator==(const Balloon&) const = default;
    };
    std::vector<Balloon> balloons;
    // What the snapshot service was handed to leave out, and how often a snapshot was drawn.
    std::vector<DisplayObject*> leftOut;
    int snapshotsDrawn = 0;

    void SetUp() override {
        OffscreenWindowTest::SetUp();
        ToolkitServices services;
        services.playEffect = [this](std::string_view sound) { sounds.emplace_back(sound); };
        services.showBalloon = [this](const std::string& message, double y, double height) {
            balloons.push_back({message, y, height});
        };
        // The answer tells the button whether its layout has such a tween. With true the button
        // leaves its scale alone, with false it grows by itself, so a test picks the case by
        // filling layoutTweens.
        services.startTweenWithoutFinish = [this](DisplayObject&, std::string_view tween) {
            tweensAsked.emplace_back(tween);
            return std::find(layoutTweens.begin(), layoutTweens.end(), tween) != layoutTweens.end();
        };
        services.convertToBitmap = [this](DisplayObject&, int width, int height,
                                          const std::vector<DisplayObject*>& dynamics) {
            leftOut = dynamics;
            return Bitmap(width, height, 0xFFFF0000);
        };
        services.renderDrawCache = [this](Painter&, double, DisplayObject&,
                                          const std::vector<DisplayObject*>&) { ++snapshotsDrawn; };
        // The struct is moved from here, so each slot has to be filled before this line.
        VeskGlobal::bind(std::move(services));
        stage->addChild(panel);
        panel->addEventListener(Event::TRIGGERED, panel.get(), [this](Event&) { ++triggers; });
    }

    static Ref<Texture> plain(int width, int height, std::uint32_t argb = 0xFFFFFFFF) {
        return Texture::fromBitmap(Bitmap(width, height, argb));
    }

    // Handles the report at once, so two phases sent in a row never fall into the same step. The
    // finger is number 1 throughout, which makes a Began after an Ended a new press of the same
    // finger.
    void touch(TouchPhase phase, Point at) {
        touches->enqueue(1, phase, at);
        touches->advanceTime(0.016);
    }

    void tap(Point at) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }

    // One second is long enough for the press and release tweens of these tests to reach their
    // end.
    static void settle() { service<DisplayClock>().advanceTime(1); }
};

TEST_F(ButtonTest, AnImageButtonGrowsWhilePressedAndTriggersOnlyOnAReleaseInsideItsGrownBounds) {
    const auto button = make<ImageButton>(plain(200, 100));
    button->setPosition(100, 100);
    button->setButtonType("OK");
    panel->addChild(button);

    touch(TouchPhase::Began, {150, 150});
    settle();
    // The longer side gains 16 points: 216 / 200, less than 116 / 100.
    EXPECT_DOUBLE_EQ(button->contents().scaleX(), 1.08);
    // The growth of 8 percent is spread around the centre: 200 * 0.08 / 2 = 8 points to the left
    // and 100 * 0.08 / 2 = 4 points up.
    EXPECT_NEAR(button->contents().x(), -8, 1e-9);
    EXPECT_NEAR(button->contents().y(), -4, 1e-9);

    // 52 points beyond the edge is still inside; further out releases, and coming back presses again.
    touch(TouchPhase::Moved, {351, 150});
    // The grown contents end at 100 - 8 + 216 = 308 and the press holds for 44 points more, up to
    // 352. So 351 keeps the button down and 353 lets it go.
    EXPECT_EQ(button->stateName(), "down");
    touch(TouchPhase::Moved, {353, 150});
    EXPECT_EQ(button->stateName(), "up");
    touch(TouchPhase::Moved, {340, 150});
    EXPECT_EQ(button->stateName(), "down");
    touch(TouchPhase::Ended, {340, 150});
    settle();
    EXPECT_EQ(triggers, 1);
    // The sound comes with the trigger and not with the press: the button went down twice here and
    // sounded once.
    EXPECT_EQ(sounds, std::vector<std::string>{"btn_ok"});
    EXPECT_DOUBLE_EQ(button->contents().scaleX(), 1);

    // Dragged out and released there: no trigger, no sound.
    touch(TouchPhase::Began, {150, 150});
    touch(TouchPhase::Moved, {500, 500});
    touch(TouchPhase::Ended, {500, 500});
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(ButtonTest, ATouchThatTheSystemCancelsReleasesEitherButtonWithoutATrigger) {
    const std::vector<Ref<DisplayObject>> buttons{make<ImageButton>(plain(200, 100)),
                                                  make<ContainerButton>(plain(200, 100))};
    for (const auto& button : buttons) {
        button->setPosition(100, 100);
        panel->addChild(button);
        touch(TouchPhase::Began, {150, 150});
        // No Ended report follows a cancelled touch, so the button has to come up by the
        // cancellation itself, or it would stay down with no finger on it.
        touches->cancelTouches();
        settle();
        EXPECT_EQ(triggers, 0);
        // The loop holds both kinds by their base class. The cast gives null for the container
        // button, and the state is then read by that class's own method.
        const auto image = as<ImageButton>(button);
        EXPECT_EQ(image ? image->stateName() : as<ContainerButton>(button)->state(), "up");
        // The next finger presses it as ever.
        tap({150, 150});
        EXPECT_EQ(triggers, 1);
        triggers = 0;
        // Both buttons use the same spot, so the first is removed and disposed before the second
        // takes its place.
        button->removeFromParent(true);
    }
}

TEST_F(ButtonTest, ThePointerShowsAHandOverAButtonThatItCanPress) {
    const auto image = make<ImageButton>(plain(100, 100));
    const auto container = make<ContainerButton>(plain(100, 100));
    image->setPosition(0, 0);
    container->setPosition(200, 0);
    panel->addChild(image);
    panel->addChild(container);
    // Each hover over a button is followed by one over the empty stage, so the hand seen at the
    // second button cannot be left over from the first.
    for (const Point over : {Point{50, 50}, Point{250, 50}}) {
        touch(TouchPhase::Hover, over);
        EXPECT_EQ(Input::cursor(), Cursor::Hand);
        touch(TouchPhase::Hover, {150, 500});
        EXPECT_EQ(Input::cursor(), Cursor::Arrow);
    }
    image->setEnabled(false);
    touch(TouchPhase::Hover, {50, 50});
    EXPECT_EQ(Input::cursor(), Cursor::Arrow);
}

TEST_F(ButtonTest, AnImageButtonWithPressTweensOrNoScaleDoesNotGrow) {
    const auto still = make<ImageButton>(plain(40, 40));
    still->setScaleWhenDown(1);
    panel->addChild(still);
    touch(TouchPhase::Began, {10, 10});
    settle();
    EXPECT_DOUBLE_EQ(still->contents().scaleX(), 1);
    touch(TouchPhase::Ended, {10, 10});

    layoutTweens = {"pressed", "released"};
    const auto tweened = make<ImageButton>(plain(40, 40));
    tweened->setPosition(200, 0);
    panel->addChild(tweened);
    touch(TouchPhase::Began, {210, 10});
    settle();
    EXPECT_DOUBLE_EQ(tweened->contents().scaleX(), 1);
    EXPECT_EQ(tweensAsked.back(), "pressed");
    touch(TouchPhase::Ended, {210, 10});
    EXPECT_EQ(tweensAsked.back(), "released");
    // One trigger from each button: neither a fixed scale nor tweens from the layout change what a
    // tap does.
    EXPECT_EQ(triggers, 2);
}

TEST_F(ButtonTest, ADisabledImageButtonShowsItsTextureAtOnceAndIgnoresTouches) {
    const auto disabled = plain(40, 20, 0xFF0000FF);
    const auto button = make<ImageButton>(plain(40, 20));
    button->setWidth(40);
    button->setAlphaWhenDisabled(0);
    panel->addChild(button);

    // Without a texture of its own it fades; one set while disabled shows at once.
    button->setEnabled(false);
    EXPECT_EQ(button->contents().alpha(), 0);
    button->setDisabledState(disabled);
    EXPECT_EQ(button->body().texture(), disabled);
    tap({10, 10});
    EXPECT_EQ(triggers, 0);

    button->setEnabled(true);
    // Enabling undoes both effects of the disabled state: the body goes back to the composed
    // texture and the contents to full alpha, and taps count again.
    EXPECT_EQ(button->body().texture(), button->composedTexture());
    EXPECT_EQ(button->contents().alpha(), 1);
    tap({10, 10});
    EXPECT_EQ(triggers, 1);
}

TEST_F(ButtonTest, AnImageButtonComposesAWholeNumberOfPointsAndRejectsBadStatesAndTypes) {
    const auto button = make<ImageButton>(plain(40, 20));
    button->setColor(0x00FF00);
    button->setHeight(92.16);
    // The composed texture has whole points only, so the height of 92.16 gives a texture 92 high.
    EXPECT_EQ(button->composedTexture()->height(), 92);
    // The colour goes to the body alone. The button's own colour stays white, so code that wants
    // the tint back has to ask the body.
    EXPECT_EQ(button->color(), 0xFFFFFFu);
    EXPECT_EQ(button->body().color(), 0x00FF00u);

    button->setWidth(-5);
    // A negative width is not taken over; the button keeps the 40 points of its texture.
    EXPECT_EQ(button->buttonWidth(), 40);
    button->setButtonType("LOUD");
    // An unknown type is no error, unlike an unknown state below: the button falls back to SILENT.
    EXPECT_EQ(button->buttonType(), "SILENT");

    // EXPECT_THROW looks only at the type of the exception, so the inner catch checks the message
    // and throws the same error on.
    EXPECT_THROW(
        {
            try {
                button->setStateName("pressed");
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "Invalid button state: pressed");
                throw;
            }
        },
        std::invalid_argument);
    // The rejected name can still be read after the throw, so a caller that catches the error must
    // set a valid state itself.
    EXPECT_EQ(button->stateName(), "pressed");
}

// A button with a help text shows it in the app's balloon as a press begins, at its top edge and height on
// the stage, and still triggers; one without shows none.
TEST_F(ButtonTest, AButtonWithAHelpTextShowsItsBalloonAsThePressBegins) {
    // Moving the panel makes local and stage coordinates differ, so the balloon's y shows which of
    // them is passed: 100 + 100 = 200 for the image button and 100 + 400 = 500 for the container
    // button.
    panel->setPosition(0, 100);
    const auto image = make<ImageButton>(plain(60, 40));
    image->setPosition(100, 100);
    image->setHelpMsg("image help");
    const auto container = make<ContainerButton>(plain(80, 30));
    container->setPosition(300, 400);
    container->setHelpMsg("container help");
    const auto plainButton = make<ImageButton>(plain(60, 40));
    plainButton->setPosition(500, 100);
    for (const Ref<DisplayObject>& button :
         {Ref<DisplayObject>(image), Ref<DisplayObject>(container), Ref<DisplayObject>(plainButton)})
        panel->addChild(button);

    touch(TouchPhase::Began, {130, 220});
    // Checked while the finger is still down, so the balloon cannot have come from the trigger.
    EXPECT_EQ(balloons, (std::vector<Balloon>{{"image help", 200, 40}}));
    touch(TouchPhase::Ended, {130, 220});
    tap({340, 515});
    tap({530, 220});
    EXPECT_EQ(balloons, (std::vector<Balloon>{{"image help", 200, 40}, {"container help", 500, 30}}));
    EXPECT_EQ(triggers, 3);
}

TEST_F(ButtonTest, AContainerButtonGrowsAroundItsCentreAndComesBackToWhereThePressBegan) {
    const auto button = make<ContainerButton>(plain(300, 64));
    button->setPosition(100, 100);
    panel->addChild(button);

    touch(TouchPhase::Began, {150, 120});
    settle();
    // The longer side gains 16 points, which gives 316 / 300. The button itself is scaled here,
    // not contents inside it, so its own position moves to keep the centre: 16 / 2 = 8 points to
    // the left and 64 * 0.0533 / 2, about 1.7 points, up.
    EXPECT_NEAR(button->scaleX(), 316.0 / 300, 1e-9);
    EXPECT_NEAR(button->x(), 92, 1e-9);
    EXPECT_NEAR(button->y(), 100 - (316.0 / 300 - 1) / 2 * 64, 1e-9);
    // Its size is the background's, whatever the scale.
    EXPECT_EQ(button->buttonWidth(), 300);

    // Moved while it is pressed. The release ignores this and goes back to the 100, 100 that was
    // noted when the press began.
    button->setPosition(0, 0);
    touch(TouchPhase::Ended, {150, 120});
    settle();
    EXPECT_EQ(triggers, 1);
    EXPECT_DOUBLE_EQ(button->scaleX(), 1);
    EXPECT_DOUBLE_EQ(button->x(), 100);
    EXPECT_DOUBLE_EQ(button->y(), 100);

    touch(TouchPhase::Began, {150, 120});
    // The finger ends 180 points below where it pressed, so the release counts for nothing and the
    // counter stays at 1.
    touch(TouchPhase::Moved, {150, 300});
    touch(TouchPhase::Ended, {150, 300});
    EXPECT_EQ(triggers, 1);

    // Taken off the stage mid-press, it is back at full size where it stood.
    touch(TouchPhase::Began, {150, 120});
    // So short a time leaves the growth unfinished when the button goes off the stage. Removal has
    // to end the tween and put size and place back, as the checks follow without any further time.
    service<DisplayClock>().advanceTime(0.03);
    button->removeFromParent();
    EXPECT_DOUBLE_EQ(button->scaleX(), 1);
    EXPECT_DOUBLE_EQ(button->x(), 100);
}

// A press that catches the release on its way back grows from the rest position again, so rapid taps
// leave the button exactly where it stood; a move between taps is its new place.
TEST_F(ButtonTest, AContainerButtonTappedRapidlyComesBackToItsExactPlace) {
    const auto button = make<ContainerButton>(plain(300, 64));
    button->setPosition(100, 100);
    panel->addChild(button);
    // Each round cuts both tweens short, the growth after 0.03 seconds and the way back after
    // 0.02. A press that took the place it found for its rest position would shift the button a
    // little further each round.
    for (int i = 0; i < 5; ++i) {
        touch(TouchPhase::Began, {150, 120});
        service<DisplayClock>().advanceTime(0.03);
        touch(TouchPhase::Ended, {150, 120});
        service<DisplayClock>().advanceTime(0.02);
    }
    settle();
    EXPECT_EQ(triggers, 5);
    // Compared without a tolerance: five broken-off rounds must not leave even a rounding error.
    EXPECT_EQ(button->scaleX(), 1);
    EXPECT_EQ(button->x(), 100);
    EXPECT_EQ(button->y(), 100);

    button->setPosition(200, 50);
    // The move before this tap came while the button was at rest, so the press notes 200, 50 as
    // the place to return to. In the test above, a move during a press was discarded.
    tap({250, 70});
    settle();
    EXPECT_EQ(button->x(), 200);
    EXPECT_EQ(button->y(), 50);
}

TEST_F(ButtonTest, AContainerButtonIsItsBackgroundInSizeButItsChildrenTakeTouchesToo) {
    panel->setScale(2);
    const auto button = make<ContainerButton>(plain(50, 20));
    const auto badge = make<Quad>(10, 10);
    badge->setPosition(55, 0);
    button->addChild(badge);
    panel->addChild(button);

    // The badge reaches from 55 to 65, so bounds that took in the children would be 65 wide and
    // not 50.
    const Rectangle bounds = button->boundsIn(nullptr);
    EXPECT_EQ(bounds.width, 50);
    EXPECT_EQ(bounds.height, 20);
    EXPECT_EQ(button->buttonWidth(), 50);

    // The badge sticks out to the right; at the stage's scale of 2 it lies at x 110 to 130.
    tap({120, 10});
    EXPECT_EQ(triggers, 1);
}

TEST_F(ButtonTest, ADisabledContainerButtonShowsItsTextureAndFadesAtOnceAndIgnoresTouches) {
    const auto disabled = plain(50, 20, 0xFF0000FF);
    const auto button = make<ContainerButton>(plain(50, 20));
    button->setDisableTex(disabled);
    panel->addChild(button);

    button->setEnabled(false);
    EXPECT_EQ(button->background(), disabled);
    // The disabled texture and the fade apply together: having a texture of its own does not spare
    // the button the lower alpha.
    EXPECT_DOUBLE_EQ(button->alpha(), ContainerButton::DEFAULT_ALPHA_WHEN_DISABLED);
    // A new disabled alpha shows at once on a button that is already disabled, with no need to
    // switch it on and off.
    button->setAlphaWhenDisabled(1);
    EXPECT_DOUBLE_EQ(button->alpha(), 1);
    tap({10, 10});
    EXPECT_EQ(triggers, 0);

    button->setAlphaWhenDisabled(0.6);
    // Enabled, the button has full alpha; the 0.6 set just before is kept for the disabled state
    // only.
    button->setEnabled(true);
    EXPECT_DOUBLE_EQ(button->alpha(), 1);
    EXPECT_NE(button->background(), disabled);
    tap({10, 10});
    EXPECT_EQ(triggers, 1);
    EXPECT_THROW(button->setState("pressed"), std::invalid_argument);
    // As with the image button, the unknown state throws and can still be read afterwards.
    EXPECT_EQ(button->state(), "pressed");
}

// A button placed by a layout and never pressed has no rest position to go back to: enabling it again
// leaves it where it stands.
TEST_F(ButtonTest, AContainerButtonEnabledAgainStaysWhereItWasPlaced) {
    const auto button = make<ContainerButton>(plain(50, 20));
    button->setPosition(300, 400);
    panel->addChild(button);
    button->setEnabled(false);
    button->setEnabled(true);
    // Time passes before the check, so a tween that enabling had started would have moved the
    // button by now.
    settle();
    EXPECT_EQ(button->x(), 300);
    EXPECT_EQ(button->y(), 400);
}

TEST_F(ButtonTest, AContainerButtonsDrawCacheLeavesItsDynamicChildrenOut) {
    const auto button = make<ContainerButton>(plain(50, 20));
    const auto label = make<Sprite>();
    const auto inner = make<ContainerButton>(plain(10, 10));
    label->addChild(make<Quad>(5, 5));
    label->addChild(inner);
    button->addChild(label);
    button->enableDrawCache();
    // The search goes deeper than the direct children: the inner button is found inside the label,
    // while the label and its quad are not listed and so belong to the snapshot.
    EXPECT_EQ(leftOut, std::vector<DisplayObject*>{inner.get()});
    Display::drawToBitmap(*button, 50, 20);
    EXPECT_EQ(snapshotsDrawn, 1);

    button->enableDrawCache(false);
    EXPECT_FALSE(button->hasDrawCache());
    Display::drawToBitmap(*button, 50, 20);
    // Still 1 after a second drawing: with the cache off, the button is drawn without asking the
    // snapshot service.
    EXPECT_EQ(snapshotsDrawn, 1);
}

// Buttons in a list whose scrolling the test moves by hand, so that only the buttons' own rules decide.
struct ListButtonTest : ButtonTest {
    Ref<ScrollContainer> list = make<ScrollContainer>();

    void SetUp() override {
        ButtonTest::SetUp();
        list->setSize(400, 300);
        list->setHorizontalScrollPolicy(ScrollPolicy::Off);
        list->setVerticalScrollPolicy(ScrollPolicy::Off);
        // The tall quad gives the list something to scroll, 2000 points of content against a
        // height of 300.
        list->addContent(make<Quad>(400, 2000));
        panel->addChild(list);
    }
};

TEST_F(ListButtonTest, AnImageButtonLetsGoWhenTheListScrollsMoreThanItsDrift) {
    const auto button = make<ImageButton>(plain(100, 50));
    button->setPosition(0, 100);
    list->addContent(button);
    list->validate();

    touch(TouchPhase::Began, {50, 125});
    // The finger itself moves by only a point or two in this test, so it is the list's scroll
    // since the press that decides: 13 points keep the button down, 14 let it go. The button
    // notices on the next report of the finger, hence the move after each scroll.
    list->setVerticalScrollPosition(13);
    touch(TouchPhase::Moved, {50, 126});
    EXPECT_EQ(button->stateName(), "down");
    list->setVerticalScrollPosition(14);
    touch(TouchPhase::Moved, {50, 127});
    EXPECT_EQ(button->stateName(), "up");
    // In a list, coming back does not press again, and the end neither sounds nor triggers.
    list->setVerticalScrollPosition(0);
    touch(TouchPhase::Moved, {50, 125});
    touch(TouchPhase::Ended, {50, 125});
    EXPECT_EQ(triggers, 0);
}

// The list scrolls on the same report of the finger that the button hears first: the press lets go on
// the report that carries the scroll past the drift, not on the one after it.
TEST_F(ListButtonTest, AnImageButtonLetsGoOnTheMoveThatScrollsTheListPastItsDrift) {
    list->setVerticalScrollPolicy(ScrollPolicy::On);
    const auto button = make<ImageButton>(plain(100, 50));
    button->setPosition(0, 100);
    list->addContent(button);
    list->validate();

    touch(TouchPhase::Began, {50, 125});
    for (double y = 124; y > 90; --y) {
        touch(TouchPhase::Moved, {50, y});
        SCOPED_TRACE(list->verticalScrollPosition());
        // Asks the list how far it has scrolled instead of counting the finger's moves, because
        // the list need not follow the finger from the first point on.
        const bool past = list->verticalScrollPosition() > ImageButton::DRAG_DRIFT;
        ASSERT_EQ(button->stateName(), past ? "up" : "down");
        if (past) break;
    }
    // Catches the case in which the loop ran out and the list never passed the drift; each check
    // inside the loop would have held then.
    ASSERT_EQ(button->stateName(), "up");
    touch(TouchPhase::Ended, {50, 90});
    EXPECT_EQ(triggers, 0);
}

TEST_F(ListButtonTest, AContainerButtonLetsGoWhenTheFingerDriftsFurtherThanItsDragDrift) {
    const auto button = make<ContainerButton>(plain(300, 64));
    button->setButtonType("NORMAL");
    list->addContent(button);
    list->validate();

    touch(TouchPhase::Began, {100, 20});
    // The button is 300 by 64, so both positions lie on it and only the distance from the start
    // can let go: 40 across and 35 down hold, one more point down does not.
    touch(TouchPhase::Moved, {140, 55});
    EXPECT_EQ(button->state(), "down");
    touch(TouchPhase::Moved, {140, 56});
    EXPECT_EQ(button->state(), "up");
    touch(TouchPhase::Ended, {140, 56});
    EXPECT_EQ(triggers, 0);
    EXPECT_TRUE(sounds.empty());

    button->setDragDrift(50);
    touch(TouchPhase::Began, {100, 20});
    // 51 points to the side, one more than the drift of 50 set above, and again still on the
    // button.
    touch(TouchPhase::Moved, {151, 20});
    EXPECT_EQ(button->state(), "up");
    touch(TouchPhase::Ended, {151, 20});
    // A press that was let go leaves nothing behind: the next plain tap triggers, with the sound
    // of the button's type.
    tap({100, 20});
    EXPECT_EQ(triggers, 1);
    EXPECT_EQ(sounds, std::vector<std::string>{"btn_normal"});
}

}  // namespace
}  // namespace zubrix
