/*
 * Checks what lies over a scene and what input reaches it: the loading pop-up, dialogs, the
 * blurred capture, balloon help, the back key, touch locks and the texture trace on Ctrl+T. Input
 * is sent as raw key and pointer events, so it takes the same way through the engine as a user's.
 * The boot leaves a loading pop-up showing, so tests that count or tap begin by hiding it. Child
 * order decides much here, since what is topmost gets the touch and is what removePopUp() takes
 * when called without an argument.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/ILoadingPopUp.h"
#include "platform/controls/PopUpManager.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Input.h"

namespace zubrix {
namespace {

struct EnginePopUps : EngineFixture {
    // Key events are handled inside send(), so the counts can be read straight after it without a
    // frame.
    void pressBack() { Input::send(KeyEvent{Key::Back, 0, true}); }

    // A frame follows each phase, so the press and the release are handled in separate frames.
    void tap(Point at) {
        Input::send(PointerEvent{PointerPhase::Down, at, 1});
        frame();
        Input::send(PointerEvent{PointerPhase::Up, at, 1});
        frame();
    }
};

// A loading pop-up that closes itself, as the real one does.
struct ClosingLoading : Sprite, ILoadingPopUp {
    void close() override {
        ++closes;
        // The argument true disposes the pop-up as it leaves its parent.
        removeFromParent(true);
    }
    // Shared by all instances, because the engine makes a new pop-up through the hook each time
    // and the test never holds one. It outlives a test, so the test sets it back to 0 first.
    inline static int closes = 0;
};

TEST_F(EnginePopUps, KeepsOneLoadingPopUpAboveTheLatestModalDialog) {
    ClosingLoading::closes = 0;
    start();
    Engine::hooks().makeLoadingPopUp = [] { return make<ClosingLoading>(); };
    // The first call hides the boot's own pop-up, made before the hook was set, so it is not
    // counted in closes. The second finds nothing to hide and must do no harm.
    Engine::hideLoading();
    Engine::hideLoading();
    EXPECT_FALSE(Engine::isLoadingDisplaying());

    Engine::showLoading();
    Engine::showLoading();
    EXPECT_EQ(PopUpManager::popUpCount(), 1);
    const auto dialog = make<Sprite>();
    Engine::addPopUp(dialog);
    // The dialog now covers the pop-up, so asking again must bring loading back to the top. The
    // covered one closes and a new one is made, which keeps the count at two: the dialog and one
    // loading pop-up.
    Engine::showLoading();
    EXPECT_EQ(PopUpManager::popUpCount(), 2);
    EXPECT_TRUE(PopUpManager::isTopLevelPopUp(PopUpManager::topPopUp().get()));
    EXPECT_NE(PopUpManager::topPopUp(), dialog);
    EXPECT_EQ(ClosingLoading::closes, 1);  // the covered one closed itself

    Engine::hideLoading();
    EXPECT_FALSE(Engine::isLoadingDisplaying());
    EXPECT_EQ(PopUpManager::topPopUp(), dialog);
    EXPECT_EQ(ClosingLoading::closes, 2);

    // removePopUp of what is no pop-up does nothing; without an argument it takes the topmost child.
    const auto plain = make<Sprite>();
    engine().addChild(plain);
    Engine::removePopUp(plain.get());
    EXPECT_FALSE(plain->isDisposed());
    // Taken off the stage so that the dialog becomes the topmost child again, the one that the
    // call without an argument removes.
    plain->removeFromParent();
    Engine::removePopUp();
    EXPECT_TRUE(dialog->isDisposed());
}

TEST_F(EnginePopUps, ShowsOneBlurredCaptureThatTheLastUnblurRemoves) {
    start();
    Engine::hideLoading();
    const auto first = make<Sprite>();
    Engine::blurScene(true);
    Engine::addPopUp(first);
    const auto capture = engine().childByName("blurCapture");
    ASSERT_TRUE(capture);
    EXPECT_EQ(capture->width(), display->stage()->stageWidth());
    EXPECT_TRUE(capture->filter());

    // A second blur makes no second capture: the same object moves to the top, above the first
    // dialog, ready for the next dialog to go over it.
    Engine::blurScene(true);
    EXPECT_EQ(engine().childAt(engine().numChildren() - 1), capture);
    const auto second = make<Sprite>();
    Engine::addPopUp(second);
    Engine::removePopUp(second.get());
    // One call with false is enough after two with true, here with the first dialog as the only
    // pop-up left. The dialog itself stays open.
    Engine::blurScene(false);
    EXPECT_FALSE(engine().childByName("blurCapture"));
    // The capture's image has let go of its texture, which would otherwise keep a picture of the
    // screen in memory.
    EXPECT_FALSE(as<Image>(capture)->texture());
    EXPECT_TRUE(PopUpManager::isPopUp(first.get()));
}

TEST_F(EnginePopUps, ClosesTheBalloonHelpOnTheNextTapAnywhere) {
    start();
    Engine::hideLoading();
    Engine::hooks().makeBalloon = [](const std::string& message, double y, double) {
        auto balloon = make<Quad>(200, 50);
        // The message becomes the name, so each balloon can be found among the engine's children.
        balloon->setName(message);
        balloon->setY(y);
        return balloon;
    };
    engine().showBalloon("first", 100, 40);
    const auto first = engine().childByName("first");
    // A new balloon replaces the one showing, so there is one at most.
    engine().showBalloon("second", 300, 40);
    EXPECT_TRUE(first->isDisposed());
    const auto second = engine().childByName("second");
    ASSERT_TRUE(second);
    // The closer lies above the balloon, so a tap reaches it first wherever it lands.
    EXPECT_EQ(engine().childAt(engine().numChildren() - 1)->name(), "balloonCloser");

    // The second balloon spans x 0 to 200 and y 300 to 350, so this point is inside it.
    tap({10, 310});  // on the balloon itself
    EXPECT_TRUE(second->isDisposed());
    EXPECT_FALSE(engine().childByName("balloonCloser"));
}

TEST_F(EnginePopUps, CallsTheLatestBackKeyFunctionWhileItsOwnerLives) {
    start();
    const auto lower = make<Sprite>();
    const auto upper = make<Sprite>();
    int lowerPresses = 0;
    int upperPresses = 0;
    pressBack();  // an empty slot does nothing

    Engine::setHardwareBackKeyFunction(*lower, [&] { ++lowerPresses; });
    Engine::setHardwareBackKeyFunction(*upper, [&] { ++upperPresses; });
    pressBack();
    EXPECT_EQ(upperPresses, 1);
    // Removing empties the slot and does not bring the lower dialog's function back, so the next
    // press adds nothing to the sum.
    Engine::removeHardwareBackKeyFunction();  // the upper dialog closes
    pressBack();
    EXPECT_EQ(lowerPresses + upperPresses, 1);

    // A dialog that a scene switch sweeps away leaves the slot empty.
    const auto scene = make<TestScene>();
    Engine::switchScene(scene);
    scene->ready();
    const auto dialog = make<Sprite>();
    Engine::addPopUp(dialog);
    // The dialog is the owner here. Once the switch disposes it, its function must be gone too,
    // without a call to remove it.
    Engine::setHardwareBackKeyFunction(*dialog, [&] { ++lowerPresses; });
    const auto next = make<TestScene>();
    Engine::switchScene(next);
    next->ready();
    settle();
    ASSERT_TRUE(dialog->isDisposed());
    EXPECT_FALSE(Engine::hasHardwareBackKeyFunction());
    pressBack();
    EXPECT_EQ(lowerPresses, 0);
}

TEST_F(EnginePopUps, DropsEveryTouchWhileAnyHolderLocks) {
    start();
    Engine::hideLoading();
    const auto button = make<Quad>(100, 100);
    button->setPosition(100, 100);
    int taps = 0;
    button->addEventListener(Event::TOUCH, button.get(), [&](Event& event) {
        // Adds 1 for a touch that ended on the button and 0 for the other phases, so one tap
        // counts once.
        taps += static_cast<TouchEvent&>(event).touchOn(*button, TouchPhase::Ended).has_value();
    });
    engine().addChild(button);
    const Point at{150, 150};
    tap(at);
    ASSERT_EQ(taps, 1);

    // A holder is known by its address. These two variables serve as two distinct keys, and their
    // values play no part.
    const int first = 0;
    const int second = 0;
    Engine::lockTouchInput(&first);
    Engine::lockTouchInput(&second);
    // One holder is left, so the lock must hold. A plain on/off flag would let the next tap
    // through.
    Engine::unlockTouchInput(&first);
    EXPECT_TRUE(Engine::isTouchInputLocked());
    tap(at);
    EXPECT_EQ(taps, 1);
    Engine::unlockTouchInput(&second);
    tap(at);
    EXPECT_EQ(taps, 2);

    Engine::lockTouchInput(&first);
    Engine::lockTouchInput(&second);
    // Drops both holders at once, with no need to name them.
    Engine::unlockTouchInputForce();
    EXPECT_FALSE(Engine::isTouchInputLocked());
}

TEST_F(EnginePopUps, TracesTheLiveTexturesWithWhereEachWasMadeOnCtrlT) {
    start();
    std::vector<std::string> lines;
    setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    // An uncommon size, 3 by 5, makes this texture's line easy to pick out among those of the
    // engine's own textures.
    const auto texture = Texture::fromBitmap(Bitmap(3, 5, 0xFFFFFFFF));
    // The last flag is Ctrl. The final event of the test differs from this one in that flag alone.
    Input::send(KeyEvent{Key::Character, 't', false, true});
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.front().starts_with("live textures: ")) << lines.front();
    const auto mine = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("3 x 5 px") && line.find("EnginePopUpTest.cpp:") != std::string::npos;
    });
    EXPECT_NE(mine, lines.end());

    // Gone once disposed; a key without Ctrl traces nothing.
    disposeAsOwner(*texture);
    lines.clear();
    Input::send(KeyEvent{Key::Character, 't', false, true});
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.starts_with("3 x 5 px"); }),
              0);
    lines.clear();
    Input::send(KeyEvent{Key::Character, 't', false, false});
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace zubrix
