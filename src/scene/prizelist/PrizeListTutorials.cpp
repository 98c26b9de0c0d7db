// The prize list's one-shot tutorials: the first-visit pages, the overlays of the search and the tabs, and
// the highlight frames that mark what the player has not used yet.
#include <string>

#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "platform/controls/List.h"
#include "platform/core/Geometry.h"
#include "platform/display/DisplayObjectContainer.h"
#include "scene/prizelist/PrizeListScene.h"
#include "scene/prizelist/PrizeListTutorialManager.h"
#include "scene/prizelist/TutorialManager4CategoryTab.h"
#include "scene/prizelist/TutorialManager4Search.h"
#include "ui/BasicTutorialManager.h"
#include "ui/TutorialFrame.h"

namespace zubrix {

namespace {

constexpr const char* SEARCH_LAYOUT = "TutorialSearchLayout";
constexpr const char* CATEGORY_TAB_LAYOUT = "TutorialCategoryTabLayout";
constexpr double FIRST_VISIT_START_SECONDS = 0.5;
constexpr double ALL_TAB_SCROLL_SECONDS = 0.5;
// Replaces the computed frame width as a whole, with no growth added.
constexpr double ALL_TAB_WIDTH = 170;

}  // namespace

// --- The first visit ---

void PrizeListScene::createFirstVisitTutorial() {
    auto& local = DataStorage::getLocalData();
    // Kept in a member because the stored flag is cleared just below, while build(), start() and
    // endSwitchSceneAnime() still need the answer.
    isPrizeTutorial = local.flag(LocalData::PRIZE_LIST_TUTORIAL);
    if (!isPrizeTutorial) return;
    // Cleared and saved before the pages show: a player whose app stops during them has seen them.
    for (const auto flag :
         {LocalData::PRACTICE_TUTORIAL, LocalData::TUTORIAL_MODE, LocalData::PRIZE_LIST_TUTORIAL})
        local.setFlag(flag, false);
    DataStorage::saveLocalData();
    tutorialManger =
        make<PrizeListTutorialManager>(std::static_pointer_cast<PrizeListScene>(refOf(this)), *queue);
}

// True only while the pages are due and their overlay exists. A failed layout or finished pages
// give a null sprite, and the callers then carry on as on any other visit.
bool PrizeListScene::firstVisitShows() const {
    return isPrizeTutorial && tutorialManger && tutorialManger->getSprite();
}

void PrizeListScene::showFirstVisitTutorial() {
    if (!firstVisitShows()) return;
    addChild(tutorialManger->getSprite());
    setListEnable(false);
}

void PrizeListScene::startFirstVisitTutorial() {
    if (!firstVisitShows()) return;
    // The manager is checked again when the delay ends; its start() in turn does nothing without
    // pages.
    Engine::juggler().delayCall(*this, FIRST_VISIT_START_SECONDS, [this] {
        if (tutorialManger) tutorialManger->start();
    });
}

// --- The overlays ---

void PrizeListScene::readTutorialFlags() {
    const auto& local = DataStorage::getLocalData();
    isSearchTutorial = local.flag(LocalData::PRIZE_SEARCH_TUTORIAL);
    isCategoryTabTutorial = local.flag(LocalData::CATEGORY_TAB_TUTORIAL);
}

// Shows the overlay at most once per pending flag, as both the member and the stored flag are
// cleared first. The stored one is only changed in memory here; startAdditionTutorial() saves it
// when the overlay is ready, unlike the first-visit flags, which are saved up front.
void PrizeListScene::showSearchTutorial() {
    if (!isSearchTutorial) return;
    isSearchTutorial = false;
    DataStorage::getLocalData().setFlag(LocalData::PRIZE_SEARCH_TUTORIAL, false);
    // Hides the frames of all pending tutorials, so none shows beside the overlay.
    showAddTutorialFrame(false);
    startAdditionTutorial(
        make<TutorialManager4Search>(std::static_pointer_cast<PrizeListScene>(refOf(this)), SEARCH_LAYOUT));
}

void PrizeListScene::showCategoryTabTutorial() {
    if (!isCategoryTabTutorial) return;
    isCategoryTabTutorial = false;
    DataStorage::getLocalData().setFlag(LocalData::CATEGORY_TAB_TUTORIAL, false);
    showAddTutorialFrame(false);
    startAdditionTutorial(make<TutorialManager4CategoryTab>(
        std::static_pointer_cast<PrizeListScene>(refOf(this)), CATEGORY_TAB_LAYOUT));
}

void PrizeListScene::startAdditionTutorial(Ref<BasicTutorialManager> tutorial) {
    if (!tutorial) return;
    // One overlay at a time; the one it replaces has already ended or is going.
    basicTutorialManager = std::move(tutorial);
    basicTutorialManager->addWhenReady([] { DataStorage::saveLocalData(); });
}

// --- The frames ---

Rectangle PrizeListScene::placeOf(const DisplayObject& object) const {
    const auto* parent = object.parent();
    Point at{object.x() - object.pivotX(), object.y() - object.pivotY()};
    if (parent && serviceSprite) at = serviceSprite->globalToLocal(parent->localToGlobal(at));
    return {at.x, at.y, object.width(), object.height()};
}

// Makes the frame on first use, writing it back through the reference, and afterwards only turns
// it visible, so its place is the one measured at that first call. Growth counts on both sides: a
// list at x 10, 600 wide, with growX 8 gets a frame at x 2, 616 wide, or 170 wide if that width is
// passed.
void PrizeListScene::showFrame(Ref<TutorialFrame>& frame, const char* name, const DisplayObject* around,
                               double growX, double growY, std::optional<double> width) {
    if (!around || !serviceSprite) return;
    if (!frame) {
        const auto place = placeOf(*around);
        frame = make<TutorialFrame>(place.x - growX, place.y - growY, width.value_or(place.width + 2 * growX),
                                    place.height + 2 * growY);
        frame->setName(name);
        serviceSprite->addChild(frame);
    }
    frame->setVisible(true);
}

// The frame stays a child of serviceSprite for showFrame() to reuse; it is null if it was never
// shown.
void PrizeListScene::hideFrame(const Ref<TutorialFrame>& frame) {
    if (frame) frame->setVisible(false);
}

// With true, only tutorials still pending get a frame; with false, all three are hidden. The All
// tab's frame is not touched here.
void PrizeListScene::showAddTutorialFrame(bool shown) {
    setTutorialFrame4CategoryTab(shown && isCategoryTabTutorial);
    setTutorialFrame4Search(shown && isSearchTutorial);
    setTutorialFrame4Mission(shown && isMissionTutorial);
}

void PrizeListScene::setTutorialFrame4CategoryTab(bool shown) {
    if (!shown) return hideFrame(tutorialFrame4CategoryTab);
    showFrame(tutorialFrame4CategoryTab, "tutorialFrame4CategoryTab", listCategory.get(), FRAME_GROW_X,
              FRAME_GROW_TAB_Y);
}

void PrizeListScene::setTutorialFrame4CategoryTabAll(bool shown) {
    if (!shown) return hideFrame(tutorialFrame4CategoryTabAll);
    // Brings the first tab to the left end of the list, which is where the narrow frame sits.
    if (listCategory) listCategory->scrollToDisplayIndex(0, ALL_TAB_SCROLL_SECONDS);
    showFrame(tutorialFrame4CategoryTabAll, "tutorialFrame4CategoryTabAll", listCategory.get(), FRAME_GROW_X,
              FRAME_GROW_TAB_Y, ALL_TAB_WIDTH);
}

void PrizeListScene::setTutorialFrame4Search(bool shown) {
    if (!shown) return hideFrame(tutorialFrame4Search);
    const auto button = part("btnOpenSearch");
    // The key shows only where search is on.
    if (button && button->isVisible())
        showFrame(tutorialFrame4Search, "tutorialFrame4Search", button.get(), FRAME_GROW_SEARCH,
                  FRAME_GROW_SEARCH);
}

void PrizeListScene::setTutorialFrame4Mission(bool shown) {
    if (!shown) return hideFrame(tutorialFrame4Mission);
    const auto button = part("btnMission");
    if (button && button->isVisible())
        showFrame(tutorialFrame4Mission, "tutorialFrame4Mission", button.get(), FRAME_GROW_X,
                  FRAME_GROW_MISSION_Y);
}

// The list's own top, without the frame's growth: the tab frame starts 20 higher. It is 0 when
// there is no tab list.
double PrizeListScene::getCategoryTabGlobalY() const {
    return listCategory ? placeOf(*listCategory).y : 0;
}

}  // namespace zubrix
