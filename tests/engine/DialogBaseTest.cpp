/*
 * Checks the life of a dialog, from waiting for its layout through showing to closing, and the
 * moves and tweens of a UIBase panel. TestDialog writes a word to the test's log from each hook,
 * so a case can compare the whole order of events. Opening and closing run as animations, so the
 * cases call settle() before they look at the outcome; checks made without it prove that something
 * happens inside the call.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/CustomDialog.h"
#include "engine/TweenTemplate.h"
#include "engine/UIBase.h"
#include "platform/controls/PopUpManager.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Input.h"

namespace zubrix {
namespace {

// A dialog of plain quads that records what its hooks saw.
class TestDialog : public CustomDialog {
public:
    // Without showAtOnce the dialog waits, as for a layout that has not arrived, until arrive().
    TestDialog(std::vector<std::string>& log, bool blur, bool showAtOnce = true)
        : CustomDialog([&log] { log.push_back("closed"); }), log(log), blur(blur), showAtOnce(showAtOnce) {}

    using CustomDialog::processNow;

    // Stands for the arrival of the layout: the sprite must exist before show() is called. The
    // body starts untouchable so that a test can see the show make it touchable.
    void arrive() {
        sprite = make<Sprite>();
        const auto body = make<Quad>(400, 300);
        body->setTouchable(false);
        sprite->addChild(body);
        show(blur);
    }

protected:
    void init() override {
        CustomDialog::init();
        if (showAtOnce) arrive();
    }
    void afterShowAnime(Sprite&) override { log.push_back("shown"); }
    void beforeCloseAnime() override { log.push_back("closing"); }
    // Notes whether the sprite is still a pop-up before the base runs the callback given to the
    // constructor, which logs \"closed\".
    void procCloseCallback() override {
        log.push_back(PopUpManager::isPopUp(sprite.get()) ? "callback on the layer"
                                                          : "callback off the layer");
        CustomDialog::procCloseCallback();
    }
    void afterCloseAnime() override { log.push_back("after"); }

private:
    // Refers to the fixture's log, which therefore has to outlive the dialog and can still be read
    // after its disposal.
    std::vector<std::string>& log;
    bool blur;
    bool showAtOnce;
};

struct DialogBases : EngineFixture {
    void SetUp() override {
        EngineFixture::SetUp();
        start();
        Engine::hideLoading();
        templates->addObject(std::string(TweenTemplate::ASSET),
                             Json::parse(Files::readText(BOOT_ASSETS "/tween_template.json")));
        TweenTemplate::setAssetManager(templates);
    }
    void pressBack() {
        Input::send(KeyEvent{Key::Back, 0, true});
        frame();
    }

    Ref<AssetManager> templates = make<AssetManager>();
    std::vector<std::string> log;
};

TEST_F(DialogBases, ADialogClosesOnceThroughItsHooksAndLeavesTheLayerLast) {
    const auto dialog = make<TestDialog>(log, true);
    const auto& sprite = dialog->displaySprite();
    EXPECT_TRUE(PopUpManager::isModal(sprite.get()));
    EXPECT_TRUE(engine().childByName("blurCapture"));
    // The sprite stands in the middle: 320 and 568 are half of 640 and 1136.
    EXPECT_EQ(sprite->x(), 320);
    EXPECT_EQ(sprite->y(), 568);
    EXPECT_TRUE(sprite->childAt(0)->isTouchable());
    settle();
    EXPECT_EQ(log, std::vector<std::string>{"shown"});

    // The first close begins; neither a second one nor one that ignores the busy flag begins another.
    dialog->procClose();
    dialog->procClose(true, true);
    pressBack();
    settle();
    EXPECT_EQ(log,
              (std::vector<std::string>{"shown", "closing", "callback on the layer", "closed", "after"}));
    EXPECT_TRUE(dialog->isDisposed());
    EXPECT_TRUE(sprite->isDisposed());
    EXPECT_FALSE(engine().childByName("blurCapture"));
    EXPECT_FALSE(Engine::hasHardwareBackKeyFunction());
}

TEST_F(DialogBases, IgnoreClosesABusyDialog) {
    const auto dialog = make<TestDialog>(log, true);
    settle();
    // Set by hand, the busy flag makes both a plain close and the back key do nothing.
    dialog->processNow = true;
    dialog->procClose();
    pressBack();
    settle();
    EXPECT_FALSE(dialog->isDisposed());
    // The second argument overrides the busy flag; the first, false, leaves the blur on the
    // screen, as the last check shows.
    dialog->procClose(false, true);
    settle();
    EXPECT_TRUE(dialog->isDisposed());
    EXPECT_TRUE(engine().childByName("blurCapture"));
}

TEST_F(DialogBases, TheBackKeyClosesTheDialogOnTopAndThenNothing) {
    const auto below = make<TestDialog>(log, true);
    settle();
    const auto above = make<TestDialog>(log, false);
    settle();
    pressBack();
    settle();
    EXPECT_TRUE(above->isDisposed());
    // The back key closes with its defaults: the blur of the dialog below goes too.
    EXPECT_FALSE(engine().childByName("blurCapture"));
    // The first press took the back key function away with the upper dialog, so this one reaches
    // nobody and the lower dialog stays.
    pressBack();
    settle();
    EXPECT_FALSE(below->isDisposed());
    EXPECT_FALSE(Engine::hasHardwareBackKeyFunction());
}

TEST_F(DialogBases, ADialogSweptAwayDuringItsCloseCallsNothing) {
    const auto dialog = make<TestDialog>(log, true);
    settle();
    dialog->procClose();
    // The sweep comes while the closing animation runs, so neither the callback nor the hook after
    // it is reached.
    PopUpManager::removeAllPopUps(true);
    settle();
    EXPECT_TRUE(dialog->isDisposed());
    EXPECT_EQ(log, (std::vector<std::string>{"shown", "closing"}));
}

TEST_F(DialogBases, ACloseBeforeTheShowCancelsItAndLeavesTheScreenAlone) {
    const auto below = make<TestDialog>(log, true);
    settle();
    log.clear();
    const auto early = make<TestDialog>(log, false, false);
    early->procClose();
    // Nothing has been shown, so there is no animation to wait for: the whole close is over when
    // procClose returns, and \"shown\" never appears.
    EXPECT_EQ(log, (std::vector<std::string>{"closing", "callback off the layer", "closed", "after"}));
    EXPECT_TRUE(early->isDisposed());
    // The dialog below keeps its blur and its back key.
    EXPECT_TRUE(engine().childByName("blurCapture"));
    EXPECT_TRUE(Engine::hasHardwareBackKeyFunction());
    // Its layout arriving late shows nothing.
    early->arrive();
    settle();
    EXPECT_FALSE(PopUpManager::isPopUp(early->displaySprite().get()));
    // Still the four entries of the early close: the late layout adds no \"shown\".
    EXPECT_EQ(log.size(), 4U);
    pressBack();
    settle();
    EXPECT_TRUE(below->isDisposed());
}

// Until it shows, a dialog covers what lies below it, so that the key that asked for it cannot ask again;
// an early close or a dialog let go of without a word gives the screen back.
TEST_F(DialogBases, ADialogTakesTheTouchesUntilItShowsOrGoes) {
    const auto key = make<Quad>(100, 100);
    engine().addChild(key);
    // The point lies inside the 100 x 100 key, so the hit test returns the key unless something
    // covers it.
    const auto keyTouchable = [&] { return display->stage()->hitTest({50, 50}) == key; };
    ASSERT_TRUE(keyTouchable());

    const auto waiting = make<TestDialog>(log, false, false);
    EXPECT_FALSE(keyTouchable());
    waiting->arrive();
    waiting->procClose();
    settle();
    EXPECT_TRUE(keyTouchable());

    // No frame runs between the close and the check, so an early close must uncover the screen at
    // once.
    make<TestDialog>(log, false, false)->procClose();
    EXPECT_TRUE(keyTouchable());

    auto dropped = make<TestDialog>(log, false, false);
    frame();
    EXPECT_FALSE(keyTouchable());
    // This lets go of the test's reference without a close; the check follows a frame later.
    dropped.reset();
    frame();
    EXPECT_TRUE(keyTouchable());
}

// The base SetUp must run first, because it starts the engine that the panel is added to. The
// panel is declared before ui, since members are initialised in that order and ui is built from
// it.
struct UIBasePanels : DialogBases {
    void SetUp() override {
        DialogBases::SetUp();
        engine().addChild(panel);
    }
    Ref<Sprite> panel = make<Sprite>();
    Ref<UIBase> ui = make<UIBase>(panel);
    int calls = 0;
    Callback counted = [this] { ++calls; };
};

TEST_F(UIBasePanels, MovesInAndOutWithAFadeOrAtOnceWhenThereIsNothingToDo) {
    ui->moveIn(counted);
    EXPECT_EQ(calls, 1);  // already visible

    ui->moveOut(counted);
    // The panel stays visible while it fades; it is hidden, and the callback called, when the fade
    // ends.
    EXPECT_TRUE(panel->isVisible());
    settle();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(ui->isVisible());
    EXPECT_EQ(panel->alpha(), 0);
    // Already hidden, so the callback comes inside the call, without a settle().
    ui->moveOut(counted);
    EXPECT_EQ(calls, 3);

    ui->moveIn(counted);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(calls, 3);
    settle();
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(panel->alpha(), 1);
}

TEST_F(UIBasePanels, ALockStopsTheTweenOperationsButNotTheMoves) {
    panel->userData()["tweenData"] = Json::parse(R"({"twname": "pulse", "time": 0.5, "delta": {"x": 100}})");
    ui->setTweenLocked(true);
    // A locked start is dropped along with its callback, not put off until the lock is lifted: the
    // count is still 0 after settling.
    ui->startTween("pulse", false, counted);
    ui->startTweenWithoutFinish("pulse", false, counted);
    settle();
    EXPECT_EQ(panel->x(), 0);
    EXPECT_EQ(calls, 0);

    ui->setTweenLocked(false);
    ui->startTween("pulse", false, counted);
    // Finishing jumps to the end of the tween, x = 0 + 100, and calls the callback at once.
    ui->finishTween();
    EXPECT_EQ(panel->x(), 100);
    EXPECT_EQ(calls, 1);

    ui->setTweenLocked(true);
    ui->setVisible(false);
    ui->moveIn(counted);
    settle();
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace zubrix
