/*
 * Runs the guide pages over a tutorial user's crane game. buildGuides sorts the layout's pages
 * into guides; the ticket count, the start of play and the end of the item time then each choose a
 * guide, set phasePopUpTouch and put up page 0 through startPopUpTutorialSprite. A touch on the
 * page, or a call from a dialog, runs the step of that phase, which takes the next number from
 * popUpTutorialPageNum until the guide runs out. The guides share that count, the phase and
 * nowPopUpSprite, so one guide runs at a time and a starter must reset the count first. Local data
 * remembers which guides are done.
 */
#include "crane/CraneGame4Tutorial.h"

#include <string>

#include "crane/CraneContinuePanel4Tutorial.h"
#include "crane/CraneGameExitDialog4Tutorial.h"
#include "crane/CraneItemSelect4TutorialDialog.h"
#include "crane/CraneItemSelectDialog.h"
#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/def/TicketDef.h"
#include "data/compati/record/TicketData4Client.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "engine/TaskQueue.h"
#include "engine/TweenAnimator.h"
#include "platform/controls/PopUpManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/TouchEvent.h"
#include "platform/layout/LayoutResult.h"
#include "toolkit/display/SpineModel.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {

namespace {

constexpr const char* PAGE_ON = "pageOn";
constexpr const char* PAGE_OFF = "pageOff";
constexpr const char* TOUCH_AREA = "displayTouch";
constexpr const char* WALL = "displayWall";
constexpr const char* CHARACTER = "spineChara";

// Follows each change of local data in this class, so that a guide already seen stays seen after a
// restart.
void saveLocal() {
    DataStorage::saveLocalData();
}

}  // namespace

void CraneGame4Tutorial::init() {
    CraneGame2d::init();
    DataStorage::getLocalData().setFlag(LocalData::PRIZE_LIST_TUTORIAL, false);
    saveLocal();
}

// Pages and wall leave the pop-up layer before they are disposed, and the base is disposed last,
// once nothing of the tutorial is left on show.
void CraneGame4Tutorial::onDispose() {
    // The pages and the wall may stand on the pop-up layer; the layout that holds them goes with them.
    takeDown(nowPopUpSprite.get());
    if (quadTouchWall) PopUpManager::removePopUp(quadTouchWall.get());
    nowPopUpSprite = nullptr;
    if (const auto layout = std::exchange(tutorialSprite, nullptr)) layout->dispose();
    // Disposed one by one as well as through the layout, which covers a page that is no longer a
    // child of it. The wall needs the same, since buildGuides took it out of the layout.
    for (auto* pages : {&ticketSelectSprites, &itemTutorialSprites, &forceItemUseSprites})
        for (const auto& page : *pages) page->dispose();
    for (const auto& guide : spTutorialPages)
        for (const auto& page : guide) page->dispose();
    if (quadTouchWall) quadTouchWall->dispose();
    quadTouchWall = nullptr;
    CraneGame2d::onDispose();
}

// --- Set-up ---

void CraneGame4Tutorial::loadTutorialLayout(TaskQueue& queue) {
    // For other users the guides stay empty and the wall null. The methods below cope with both:
    // an empty guide ends at page 0.
    if (!UserDataWrapper::isTutorialUser()) return;
    Engine::setupLayoutForTask(queue, LAYOUT,
                               whileAlive([this](const LayoutResult& layout) { buildGuides(layout); }));
    // Built once so that its file and pictures are at hand when a play ends.
    Engine::setupLayoutForTask(queue, EXIT_LAYOUT, [](const LayoutResult& layout) {
        if (layout.object) layout.object->dispose();
    });
}

void CraneGame4Tutorial::buildGuides(const LayoutResult& layout) {
    tutorialSprite = as<DisplayObjectContainer>(layout.object);
    if (!tutorialSprite) return;
    for (int guide = 1;; ++guide) {
        // The hyphen keeps guide 1 apart from guide 11: "page1-1" is not "page11-1". Guide 1 lands
        // at index 0, which nextNormalTutorial expects for two tickets left.
        auto pages = collect("page" + std::to_string(guide) + "-");
        if (pages.empty()) break;
        spTutorialPages.push_back(std::move(pages));
    }
    ticketSelectSprites = collect("ticket");
    itemTutorialSprites = collect("item");
    forceItemUseSprites = collect("forceItem");
    quadTouchWall = DisplayUtil::find(*tutorialSprite, WALL);
    if (quadTouchWall) {
        // The wall leaves the layout because it goes on the pop-up layer by itself, above the
        // page. It must be touchable to catch the taps meant for what lies under it.
        quadTouchWall->removeFromParent();
        quadTouchWall->setWidth(GAME_WIDTH);
        quadTouchWall->setHeight(GAME_HEIGHT);
        quadTouchWall->setTouchable(true);
    }
}

CraneGame4Tutorial::Pages CraneGame4Tutorial::collect(const std::string& prefix) const {
    Pages pages;
    for (int number = 1;; ++number) {
        const auto page =
            as<DisplayObjectContainer>(DisplayUtil::find(*tutorialSprite, prefix + std::to_string(number)));
        if (!page) break;
        // A page waits in "pageOff" until startPopUpTutorialSprite plays its "pageOn".
        TweenAnimator::startItself(page, PAGE_OFF);
        pages.push_back(page);
    }
    return pages;
}

Ref<CraneContinuePanel> CraneGame4Tutorial::createCraneContinuePanel(CraneGame2d& scene,
                                                                     const LayoutResult& layout,
                                                                     const Ref<Sprite>& panel) {
    // startTutorial and finishTicketSelectTutorial cast continuePanel to this type to lock and
    // unlock its Yes button; with another panel type they would skip that.
    return make<CraneContinuePanel4Tutorial>(scene, layout, panel);
}

Ref<CraneItemSelectDialog> CraneGame4Tutorial::makeItemSelectDialog(std::function<void()> closed) {
    // Asked anew for each dialog, so once saveDoneItemTutorial has run the next one is the plain
    // dialog.
    if (!isItemTutorial()) return CraneGame2d::makeItemSelectDialog(std::move(closed));
    return make<CraneItemSelect4TutorialDialog>(as<CraneGame4Tutorial>(refOf(this)), std::move(closed));
}

// --- The count of tutorial tickets and its guides ---

void CraneGame4Tutorial::updateRestTutorialPlayNum(bool showTutorial) {
    // Once the count has reached 0 in startTutorial it stays there, and no further guide is
    // started from here.
    if (tutorialFinish) return;
    restTutorialPlayNum = 0;
    for (const auto& [id, held] : hasTicketMap) {
        const auto def = GameSetting::getTicketDef(id);
        // The first ticket type marked as tutorial decides the count and the rest are not looked
        // at. A null entry, or no such type at all, counts as 0.
        if (def && def->type == TicketDef::TYPE_TUTORIAL) {
            restTutorialPlayNum = held ? held->num : 0;
            break;
        }
    }
    if (showTutorial) startTutorial();
}

void CraneGame4Tutorial::startTutorial() {
    auto& local = DataStorage::getLocalData();
    const int count = restTutorialPlayNum;
    if (count >= 0 && count < FULL_TICKETS) {
        // Set before the check below, so that the tutorial also ends for a user who has already
        // seen the last guide. From then on getItemRestSec uses the plain rule.
        if (count == 0) tutorialFinish = true;
        if (local.isShownTutorialByRestPlayNum(count)) return;
        popUpTutorialPageNum = 0;
        // Turns tickets left into a guide index: 2 left gives 0, 1 left gives 1, 0 left gives 2.
        nextNormalTutorial(FULL_TICKETS - 1 - count);
    } else if (count == FULL_TICKETS) {
        if (local.isShownTutorialByRestPlayNum(count)) return;
        popUpTutorialPageNum = 0;
        phasePopUpTouch = PHASE_TICKET_POPUP;
        startPopUpTutorialSprite(ticketSelectSprites, getPopUpTutorialPageNum());
        // The player can't go on with Yes until finishTicketSelectTutorial enables it again.
        if (const auto panel = as<CraneContinuePanel4Tutorial>(continuePanel)) panel->setEnableBtnYes(false);
    }
}

bool CraneGame4Tutorial::isFinishTicketSelectTutorial() const {
    return DataStorage::getLocalData().isShownTutorialByRestPlayNum(FULL_TICKETS);
}

bool CraneGame4Tutorial::isItemTutorial() const {
    return !DataStorage::getLocalData().flag(LocalData::DONE_ITEM_TUTORIAL);
}

unsigned CraneGame4Tutorial::getPopUpTutorialPageNum() {
    // Returns the number before the increase: after a reset the first call gives 0 and leaves 1,
    // so while a page is up the count is one ahead of it.
    return popUpTutorialPageNum++;
}

// --- Pages ---

void CraneGame4Tutorial::startPopUpTutorialSprite(const Pages& guide, unsigned pageNum, int setIndex) {
    takeDown(nowPopUpSprite.get());
    // With two pages, steps 0 and 1 show a page and step 2 ends the guide. The count goes back to
    // 0, which nextGuidePage takes as "not running".
    if (pageNum >= guide.size()) {
        nowPopUpSprite = nullptr;
        popUpTutorialPageNum = 0;
        // The ticket and item guides come with -1, as they are marked as done elsewhere, by
        // removeTicketSelectTutorialPopUp and saveDoneItemTutorial.
        if (setIndex != -1) {
            DataStorage::getLocalData().shownTutorialByRestPlayNum(restTutorialPlayNum);
            saveLocal();
        }
        return;
    }
    const auto& page = guide[pageNum];
    nowPopUpSprite = page;
    page->setPosition(Engine::sceneX(), Engine::sceneY());
    PopUpManager::addPopUp(page, false, false);

    quadPopUpTouch = DisplayUtil::find(*page, TOUCH_AREA);
    if (quadPopUpTouch) {
        // Over the whole stage width and the design area's height from its own place down.
        quadPopUpTouch->setX(-Engine::sceneX());
        // With sceneX at 40 the page stands at 40, so the area starts at its local -40, which is
        // stage 0, and reaches to GAME_WIDTH + 80.
        quadPopUpTouch->setWidth(GAME_WIDTH + 2.0 * Engine::sceneX());
        quadPopUpTouch->setHeight(GAME_HEIGHT);
        // Pages are shown again and again. Without this a page shown twice could hold two
        // listeners and step twice on one touch.
        quadPopUpTouch->removeEventListeners(Event::TOUCH);
        quadPopUpTouch->addEventListener(
            Event::TOUCH, this, [this](Event& event) { onPageTouch(static_cast<TouchEvent&>(event)); });
    }

    TweenAnimator::startItself(page, PAGE_ON);
    if (const auto chara = as<SpineModel>(DisplayUtil::find(*page, CHARACTER))) {
        chara->show();
        const auto state = chara->state();
        if (!state.empty() && chara->containsAnimation(state)) chara->changeAnimation(state, true);
    }

    // Added after the page so that it lies over it and holds back touches until the timer below
    // takes it away.
    if (quadTouchWall) {
        quadTouchWall->setPosition(Engine::sceneX(), Engine::sceneY());
        PopUpManager::addPopUp(quadTouchWall, true, false);
    }
    const int generation = ++wallGeneration;
    Engine::juggler().delayCall(*this, WALL_SECONDS, [this, generation] {
        // If one page is shown at 0 s and the next at 0.5 s, the timer at 0.75 s belongs to the
        // older generation and does nothing; the one at 1.25 s removes the wall and lets guides
        // step again.
        if (generation != wallGeneration) return;
        processNow = false;
        if (quadTouchWall) PopUpManager::removePopUp(quadTouchWall.get());
    });
}

bool CraneGame4Tutorial::isWallUp() const {
    return quadTouchWall && PopUpManager::isPopUp(quadTouchWall.get());
}

void CraneGame4Tutorial::takeDown(DisplayObjectContainer* page) {
    // Only off the pop-up layer: the page is shown again by a later scene's step, or disposed with the
    // layout.
    if (page && PopUpManager::isPopUp(page)) PopUpManager::removePopUp(page);
}

// `done` may run before this call returns, so callers must put everything that follows the page
// into it and set up nothing after the call that it relies on.
void CraneGame4Tutorial::pageOff(const Ref<DisplayObjectContainer>& page, std::function<void()> done) {
    // A page without a finite "pageOff" goes at once: waiting for it would stall the guide.
    if (!page ||
        !TweenAnimator::startItself(page, PAGE_OFF, false, whileAlive([done](DisplayObject&) { done(); })))
        done();
}

void CraneGame4Tutorial::onPageTouch(TouchEvent& event) {
    // quadPopUpTouch belongs to the page shown now, so a page without a touch area can't be
    // stepped this way. Taking just the Began phase makes one tap one step.
    if (!quadPopUpTouch || !event.touchOn(*quadPopUpTouch, TouchPhase::Began)) return;
    stepByTouch();
}

void CraneGame4Tutorial::stepByTouch() {
    switch (phasePopUpTouch) {
        case PHASE_ITEM_POPUP: nextUseItemTutorial(); break;
        case PHASE_TICKET_POPUP: nextTicketSelectTutorial(); break;
        case PHASE_FORCEITEMUSE_POPUP: nextForceItemUseTutorial(); break;
        case PHASE_NORMAL_TUTORIAL_0:
        case PHASE_NORMAL_TUTORIAL_1:
        case PHASE_NORMAL_TUTORIAL_2:
            // Undoes the offset that nextNormalTutorial added: phase 5 is guide index 1. The same
            // guide goes on, with the count choosing its next page.
            nextNormalTutorial(phasePopUpTouch - PHASE_NORMAL_TUTORIAL_OFFSET);
            break;
        default: break;
    }
}

// --- Steps ---

void CraneGame4Tutorial::nextNormalTutorial(int setIndex) {
    // With two guides in the layout, 0 tickets left asks for index 2 and ends here.
    if (setIndex < 0 || setIndex >= static_cast<int>(spTutorialPages.size())) {
        // A guide that the layout lacks counts as shown.
        DataStorage::getLocalData().shownTutorialByRestPlayNum(restTutorialPlayNum);
        saveLocal();
        return;
    }
    phasePopUpTouch = PHASE_NORMAL_TUTORIAL_OFFSET + setIndex;
    startPopUpTutorialSprite(spTutorialPages[setIndex], getPopUpTutorialPageNum(), setIndex);
}

void CraneGame4Tutorial::nextGuidePage(int phase, const Pages& guide, bool oncePerProcess) {
    const unsigned page = getPopUpTutorialPageNum();
    if (oncePerProcess) {
        // The number was already taken, so a refused step gives it back: a count of 2 went to 3
        // and returns to 2. The timer in startPopUpTutorialSprite clears processNow, so a second
        // call during that time can't skip a page.
        if (processNow) {
            --popUpTutorialPageNum;
            return;
        }
        processNow = true;
    }
    // Taking the number moved the count to 1; back at 0, a stray step can't start a guide that
    // isn't running.
    if (page == 0) {
        popUpTutorialPageNum = 0;
        return;
    }
    phasePopUpTouch = phase;
    startPopUpTutorialSprite(guide, page);
}

void CraneGame4Tutorial::nextTicketSelectTutorial() {
    nextGuidePage(PHASE_TICKET_POPUP, ticketSelectSprites, true);
}

void CraneGame4Tutorial::nextUseItemTutorial() {
    nextGuidePage(PHASE_ITEM_POPUP, itemTutorialSprites, true);
}

void CraneGame4Tutorial::nextForceItemUseTutorial() {
    nextGuidePage(PHASE_FORCEITEMUSE_POPUP, forceItemUseSprites, false);
}

void CraneGame4Tutorial::finishTicketSelectTutorial() {
    nextTicketSelectTutorial();
    // Enabled whether or not the step above was taken, so a refused step doesn't leave the button
    // locked.
    if (const auto panel = as<CraneContinuePanel4Tutorial>(continuePanel)) panel->setEnableBtnYes(true);
}

void CraneGame4Tutorial::restartTicketSelectTutorial() {
    // Starts over just while the scene still waits for the position fix and the guide isn't marked
    // as shown.
    if (isFinishTicketSelectTutorial() || ticketSelectSprites.empty() ||
        playState != CranePlayInfo::STATE_WAIT_POS_FIX)
        return;
    popUpTutorialPageNum = 0;
    phasePopUpTouch = PHASE_TICKET_POPUP;
    startPopUpTutorialSprite(ticketSelectSprites, getPopUpTutorialPageNum());
}

void CraneGame4Tutorial::removeTicketSelectTutorialPopUp() {
    // Marked before the page animates out, so with three tickets left restartTicketSelectTutorial
    // already finds the guide finished.
    DataStorage::getLocalData().shownTutorialByRestPlayNum(restTutorialPlayNum);
    saveLocal();
    if (!nowPopUpSprite) return;
    // The completion takes down the page it was started on, whatever is shown by then.
    const auto page = nowPopUpSprite;
    pageOff(page, [this, page] { takeDown(page.get()); });
}

// --- Items ---

int CraneGame4Tutorial::getItemRestSec(int restSec) const {
    // The time is shortened by 40 during the tutorial: 60 seconds left count as 20, and 40 left
    // count as 0.
    return tutorialFinish ? CraneGame2d::getItemRestSec(restSec) : restSec - TUTORIAL_ITEM_SECONDS;
}

void CraneGame4Tutorial::changePlayState(std::int32_t state, std::int64_t timeMs, bool relogin) {
    CraneGame2d::changePlayState(state, timeMs, relogin);
    // The base call may have disposed the scene, so this is checked before buttons or timers are
    // touched.
    if (isDisposed() || state != CranePlayInfo::STATE_PLAYING || !isItemTutorial()) return;
    // The crane stays locked while the item guide runs; endItemTutorialWithoutUse unlocks it when
    // no item was used.
    setLRBtnEnabled(false);
    Engine::juggler().delayCall(*this, ITEM_GUIDE_DELAY_SECONDS, [this] {
        // A page still up would be left on the screen for good once forgotten: it goes.
        takeDown(nowPopUpSprite.get());
        nowPopUpSprite = nullptr;
        popUpTutorialPageNum = 0;
        // Asked again because the item tutorial may have been completed during the delay.
        if (!isItemTutorial()) return;
        phasePopUpTouch = PHASE_ITEM_POPUP;
        startPopUpTutorialSprite(itemTutorialSprites, getPopUpTutorialPageNum());
    });
}

void CraneGame4Tutorial::overItemUseTime() {
    CraneGame2d::overItemUseTime();
    // isForceUseItem keeps a second call from using the item again.
    if (!isItemTutorial() || isForceUseItem) return;
    procUseItem(TUTORIAL_ITEM_ID);
    isForceUseItem = true;
    saveDoneItemTutorial();
    // The guide on the forced use follows just when a page was up to be replaced.
    if (!nowPopUpSprite) return;
    const auto page = nowPopUpSprite;
    pageOff(page, [this, page] {
        takeDown(page.get());
        // Another page may have come up during the animation; the reference is cleared only if it
        // still means the page that left.
        if (nowPopUpSprite == page) nowPopUpSprite = nullptr;
        popUpTutorialPageNum = 0;
        phasePopUpTouch = PHASE_FORCEITEMUSE_POPUP;
        startPopUpTutorialSprite(forceItemUseSprites, getPopUpTutorialPageNum());
    });
}

void CraneGame4Tutorial::saveDoneItemTutorial() {
    DataStorage::getLocalData().setFlag(LocalData::DONE_ITEM_TUTORIAL, true);
    saveLocal();
}

void CraneGame4Tutorial::endItemTutorialWithoutUse() {
    // Undoes the lock of changePlayState, but not once play is over, an item is in use or start
    // has been pushed, when the buttons must stay as they are.
    if (playState == CranePlayInfo::STATE_PLAYING && !usingItem && !pushedStart) setLRBtnEnabled(true);
}

// --- End of the game ---

void CraneGame4Tutorial::confirmGameEnd(int type, std::function<void(int)> closeCb) {
    // An open dialog takes the new type and callback itself, and may refuse them: a question that
    // comes while one is open is dropped along with its callback.
    if (exitDialog) return exitDialog->setType(type, std::move(closeCb));
    exitDialog = make<CraneGameExitDialog4Tutorial>(*this, type, std::move(closeCb));
}

void CraneGame4Tutorial::clearExitDialog() {
    // Called by the dialog as its close begins; the next confirmGameEnd then makes a new one.
    exitDialog = nullptr;
}

std::string CraneGame4Tutorial::getMessage4AllPrizeGet() {
    return GameSetting::getUIText("play.all.get.tutorial");
}

void CraneGame4Tutorial::finishLeadingTutorial() {
    DataStorage::getLocalData().setFlag(LocalData::PRIZE_LIST_TUTORIAL, false);
    saveLocal();
}

}  // namespace zubrix
