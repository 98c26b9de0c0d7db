/*
 * Runs a practice round of the crane game on top of CraneGame2d, with optional guide pages in
 * front of the first credit. While the guide flag is set, the layout is loaded and its pages
 * collected, prepareStart shows the first page, and taps walk through pushNextTutorial until
 * finishGuide clears the flag and hands over to the base prepareStart. The loading step has to
 * come before prepareStart, since a guide with no pages collected by then is skipped. The
 * tutorialSprite pointer outlives the guide on screen and later decides which message follows a
 * won prize.
 */
#include "crane/CraneGame4Practice.h"

#include "crane/PrizeGetUI.h"
#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "engine/SoundManager.h"
#include "engine/TaskQueue.h"
#include "engine/TweenAnimator.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/display/ImageButton.h"
#include "toolkit/display/SpineModel.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"

namespace zubrix {
namespace {

constexpr const char* PAGE_PREFIX = "page";
constexpr const char* PAGE_ON = "pageOn";
constexpr const char* PAGE_OFF = "pageOff";
constexpr const char* CHARACTER = "spineChara";
constexpr const char* CHARACTER_EXPLAINS = "game01_loop";
constexpr const char* CHARACTER_CHEERS = "game04_loop";
// A last page whose "pageOff" never ends (an endless or broken tween) lets the first credit start after
// this long all the same.
constexpr double GUIDE_END_LIMIT_SECONDS = 2;

// Plays the animation on the page's character, once its skeleton is at hand.
void playCharacter(const DisplayObjectContainer& page, const std::string& animation) {
    const auto model = as<SpineModel>(DisplayUtil::find(page, CHARACTER));
    if (!model || model->resourceName().empty()) return;
    // The callback holds only a weak pointer, so a pending load does not keep the model alive. A
    // model that is gone or disposed by then is left alone.
    model->load(model->resourceName(), false, [weak = std::weak_ptr<SpineModel>(model), animation] {
        const auto loaded = weak.lock();
        if (!loaded || loaded->isDisposed()) return;
        loaded->changeAnimation(animation, true);
        loaded->show();
    });
}

}  // namespace

CraneGame4Practice::CraneGame4Practice(std::int32_t mode) : CraneGame2d(nullptr, {}, {}, {}, true, mode) {}

bool CraneGame4Practice::guideFlag() {
    return DataStorage::getLocalData().flag(LocalData::PRACTICE_TUTORIAL);
}

// A layout that is loaded but not yet added to the stage does not count as shown. The pointer
// stays set after finishGuide, so the disposed check is needed as well.
bool CraneGame4Practice::guideShown() const {
    return tutorialSprite && !tutorialSprite->isDisposed() && tutorialSprite->stage() != nullptr;
}

// --- Set-up ---

void CraneGame4Practice::loadTutorialLayout(TaskQueue& queue) {
    // With the flag clear, tutorialSprite stays null, and a won prize later brings up the ordinary
    // yes/no question.
    if (!guideFlag()) return;
    Engine::setupLayoutForTask(
        queue, GUIDE_LAYOUT, whileAlive([this](const LayoutResult& layout) { collectPages(layout.object); }));
}

void CraneGame4Practice::collectPages(const Ref<DisplayObject>& root) {
    tutorialSprite = as<DisplayObjectContainer>(root);
    if (!tutorialSprite) return;
    // Pages are numbered from 1 and the search ends at the first gap: with page1, page2 and page4
    // in the layout, two pages are collected and page4 is never reached.
    for (int n = 1;; ++n) {
        const auto page =
            as<DisplayObjectContainer>(DisplayUtil::find(*tutorialSprite, PAGE_PREFIX + std::to_string(n)));
        if (!page) break;
        TweenAnimator::startItself(page, PAGE_OFF);
        spTutorialPages.push_back(page);
    }
    maxTutorialPageNum = static_cast<unsigned>(spTutorialPages.size());
}

void CraneGame4Practice::setButtonItemListener() {
    btnItem->addEventListener(Event::TRIGGERED, this, [](Event&) {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE, GameSetting::getUIText("play.practice.item"));
    });
}

void CraneGame4Practice::setPracticeUIButton() {
    btnReturn = DisplayUtil::find(*uiSprite, "btnReturn");
    if (btnReturn) {
        btnReturn->addEventListener(Event::TRIGGERED, this, [this](Event&) { returnPrizeList(); });
        btnReturn->setVisible(true);
    }
    if (spritePrizeList) {
        spritePrizeList->dispose();
        spritePrizeList = nullptr;
    }
    for (const char* name :
         {"imgUseZC", "imgPlayZC", "imgCoin", "txtMoney_text", "txtMoney", "txtPrice_text", "txtPrice"}) {
        // A part that the layout lacks is passed over.
        if (const auto part = DisplayUtil::find(*uiSprite, name)) part->setVisible(false);
    }
    if (guideFlag()) {
        btnItem->setVisible(false);
        setReturnShown(false);
    }
}

void CraneGame4Practice::setReturnShown(bool shown) {
    if (btnReturn) btnReturn->setVisible(shown);
}

// --- The guide ---

void CraneGame4Practice::prepareStart() {
    // The base set-up is held back here while the guide runs; finishGuide calls it directly once
    // the guide is over.
    if (guideFlag()) return startPracticeTutorial();
    CraneGame2d::prepareStart();
}

void CraneGame4Practice::startPracticeTutorial() {
    setFocusType(FOCUS_CRANE_PLAY);
    Engine::setTimeScale(1);
    startSkipImage(false);
    if (const auto& crane = simulator->getCraneObject()) crane->rouletteSetting();
    isFinishFirstCameraWork = true;
    isPrizeMoveByUseItem = false;
    skipableStartEffect = false;
    // A guide that has no page to show lets the credit start at once.
    if (!tutorialSprite || maxTutorialPageNum == 0) return finishGuide();
    addChild(tutorialSprite);
    if (const auto shade = as<Quad>(DisplayUtil::find(*tutorialSprite, "quadShade")))
        Engine::shadeBars(shade);
    // Above the guide, so that a tap anywhere turns the page.
    setDisplayTouchPhase(PHASE_TOUCH_TUTORIAL);
    const auto& first = spTutorialPages.front();
    TweenAnimator::startItself(first, PAGE_ON);
    playCharacter(*first, CHARACTER_EXPLAINS);
}

// Turns one page per tap. The index goes up at once, while processNow refuses further taps for
// PAGE_LOCK_SECONDS, so a quick double tap can't skip a page.
void CraneGame4Practice::pushNextTutorial() {
    if (processNow || guideEnding || tutrialPageNum >= maxTutorialPageNum) return;
    processNow = true;
    Engine::juggler().delayCall(*this, PAGE_LOCK_SECONDS, [this] { processNow = false; });
    // Wraps to 0 on the last page, which here means that no page follows. With three pages, index
    // 1 gives 2, and index 2 gives 3 % 3 = 0.
    const unsigned next = (tutrialPageNum + 1) % maxTutorialPageNum;
    SoundManager::playEffect("btn_ok2");
    // Taken before the index moves on, and held as a copy because finishGuide empties the page
    // list.
    const auto current = spTutorialPages[tutrialPageNum];
    if (next != 0) {
        TweenAnimator::startItself(current, PAGE_OFF);
        TweenAnimator::startItself(spTutorialPages[next], PAGE_ON);
        playCharacter(*spTutorialPages[next], CHARACTER_CHEERS);
    }
    // With three pages, the first two taps raise the index to 1 and 2 and return here; the third
    // raises it to 3 and goes on to end the guide.
    if (++tutrialPageNum < maxTutorialPageNum) return;
    guideEnding = true;
    const bool leaving = TweenAnimator::startItself(current, PAGE_OFF, false,
                                                    whileAlive([this](DisplayObject&) { finishGuide(); }));
    // No tween was started, so its end callback can't be relied on to finish the guide.
    if (!leaving) return finishGuide();
    Engine::juggler().delayCall(*this, GUIDE_END_LIMIT_SECONDS, [this] { finishGuide(); });
}

// Can be reached from both the last page's tween and the time limit. guideDone lets only the first
// call through, so the credit is not started twice.
void CraneGame4Practice::finishGuide() {
    if (guideDone) return;
    guideDone = true;
    setDisplayTouchPhase(PHASE_TOUCH_NONE);
    // Saved only with a prize won after the guide, or with the next save of the local data.
    DataStorage::getLocalData().setFlag(LocalData::PRACTICE_TUTORIAL, false);
    CraneGame2d::prepareStart();
    // The guide goes, but its layout stays known: a prize won later ends the first visit.
    spTutorialPages.clear();
    if (tutorialSprite) tutorialSprite->dispose();
}

// --- The end ---

void CraneGame4Practice::finishedPlay() {
    CraneGame2d::finishedPlay();
    // Tested before the count goes up: the first call finds 0 and leaves the button as it is, the
    // second finds 1 and shows it.
    if (finishNum > 0) setReturnShown(true);
    ++finishNum;
}

void CraneGame4Practice::returnPrizeList() {
    // Further taps are ignored while the question is open.
    if (asking) return;
    asking = true;
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_YESNO, GameSetting::getUIText("play.practice.finish"),
                        whileAlive([this](int answer) {
                            // Cleared for either answer, so that the button can ask again after a
                            // no.
                            asking = false;
                            if (answer != MessageDialog::ANSWER_YES) return;
                            // Ends any wait for settling objects.
                            checkPhase = PHASE_SEND_CONTINUE;
                            goPrizeList();
                        }));
}

void CraneGame4Practice::showPrizeGet(std::vector<Ref<Texture>> images,
                                      std::optional<std::vector<std::string>> names) {
    // Without the prize display there is no closing to wait for, so the message comes at once.
    if (!prizeGetUI) return showPrizeGetMessage();
    prizeGetUI->setCloseFunc(whileAlive([this] { showPrizeGetMessage(); }));
    prizeGetUI->showGets(std::move(images), std::move(names));
    setDisplayTouchPhase(PHASE_TOUCH_PRIZE_GET);
}

void CraneGame4Practice::showPrizeGetMessage() {
    // Still set after the guide has been disposed, so this tells whether a guide layout was loaded
    // for this game, not whether it is on screen. This message has no way to decline: its callback
    // ignores the answer, finishes the tutorial and then leaves.
    if (tutorialSprite) {
        MessageDialog::show(MessageDialog::TYPE_MESSAGE_CHECK,
                            GameSetting::getUIText("play.practice.get.prize.intutorial"),
                            whileAlive([this](int) {
                                DataStorage::finishPracticeTutorial();
                                goPrizeList();
                            }),
                            std::nullopt, GameSetting::getUIText("play.practice.get.prize.yes"));
        return;
    }
    MessageDialog::show(MessageDialog::TYPE_MESSAGE_YESNO, GameSetting::getUIText("play.practice.get.prize"),
                        whileAlive([this](int answer) {
                            // A no does nothing here, so the player stays in the practice.
                            if (answer == MessageDialog::ANSWER_YES) goPrizeList();
                        }),
                        std::nullopt, GameSetting::getUIText("play.practice.get.prize.yes"),
                        GameSetting::getUIText("play.practice.get.prize.no"));
}

void CraneGame4Practice::onDispose() {
    // The layout becomes a child only when the guide starts, so a game closed before that has to
    // dispose of it here.
    if (tutorialSprite) tutorialSprite->dispose();
    spTutorialPages.clear();
    btnReturn = nullptr;
    CraneGame2d::onDispose();
}

}  // namespace zubrix
