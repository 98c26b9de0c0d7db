#pragma once

#include <cstdint>
#include <vector>

#include "crane/CraneGame2d.h"

namespace zubrix {

class DisplayObject;
class DisplayObjectContainer;
class TouchEvent;

// The crane game of a user still in the tutorial: real plays, as in the plain scene, with guide pages
// that pop up over it. At the first position fix with three tutorial tickets it walks the player through
// choosing one; in play it walks the player through using item 1 (and uses it when the item time runs out);
// after each credit it shows the guide for the tutorial tickets left. Each guide runs once per device, as
// the local data remembers. A prize won here ends the user's tutorial.
//
// The pages are children of the layout "FreePlayTutorialLayout": play guides "page<g>-<n>", and the
// guides "ticket<n>", "item<n>" and "forceItem<n>", each up to the first missing number. A page steps on a
// touch of its "displayTouch"; a page without one waits for the control that its guide follows. The
// pages and the touch wall are shown again and again, so they are only ever taken off the pop-up layer;
// the layout disposes them with the scene.
class CraneGame4Tutorial : public CraneGame2d {
public:
    static constexpr const char* LAYOUT = "FreePlayTutorialLayout";
    static constexpr const char* EXIT_LAYOUT = "CraneGameExitDialog4Tutorial";
    // What a touch on the page now shown steps.
    static constexpr int PHASE_ITEM_POPUP = 1;
    static constexpr int PHASE_TICKET_POPUP = 2;
    static constexpr int PHASE_FORCEITEMUSE_POPUP = 3;
    static constexpr int PHASE_NORMAL_TUTORIAL_OFFSET = 4;
    static constexpr int PHASE_NORMAL_TUTORIAL_0 = 4;
    static constexpr int PHASE_NORMAL_TUTORIAL_1 = 5;
    static constexpr int PHASE_NORMAL_TUTORIAL_2 = 6;
    // The tutorial tickets a user starts with.
    static constexpr int FULL_TICKETS = 3;
    // The touch wall stands this long after each page, on the game clock, so that a tap meant for the
    // page before does not step the new one.
    static constexpr double WALL_SECONDS = 0.75;
    // Play state 4 shows the item guide this long after it begins.
    static constexpr double ITEM_GUIDE_DELAY_SECONDS = 1;
    // During the tutorial items are offered while more than this many seconds are left.
    static constexpr int TUTORIAL_ITEM_SECONDS = 40;
    static constexpr std::int32_t TUTORIAL_ITEM_ID = 1;

    using CraneGame2d::CraneGame2d;

    // The guides of the tutorial dialogs.
    void removeTicketSelectTutorialPopUp();
    // The page number of the next step; counts on.
    unsigned getPopUpTutorialPageNum();
    bool needItemTutorial() const { return nowPopUpSprite != nullptr; }
    // The guide of three tickets left has been shown.
    bool isFinishTicketSelectTutorial() const;
    // The ticket picker closed without a choice: the ticket guide starts over from its first page.
    void restartTicketSelectTutorial();
    // The item guide ended with no item in use: the crane moves again.
    void endItemTutorialWithoutUse();

    void nextTicketSelectTutorial() override;
    void nextUseItemTutorial() override;
    void nextForceItemUseTutorial() override;
    void finishTicketSelectTutorial() override;
    std::int32_t getRestTutorialTicketNum() const override { return restTutorialPlayNum; }
    bool isItemTutorial() const override;
    void confirmGameEnd(int type, std::function<void(int)> closeCb) override;
    void clearExitDialog() override;
    std::string getMessage4AllPrizeGet() override;

    // For tests and pictures: the guide page on the pop-up layer, and what a touch on it steps.
    const Ref<DisplayObjectContainer>& shownPage() const { return nowPopUpSprite; }
    int touchPhase() const { return phasePopUpTouch; }
    bool isWallUp() const;

protected:
    void init() override;
    void onDispose() override;

    Ref<CraneContinuePanel> createCraneContinuePanel(CraneGame2d& scene, const LayoutResult& layout,
                                                     const Ref<Sprite>& panel) override;
    void updateRestTutorialPlayNum(bool showTutorial) override;
    void startTutorial() override;
    void loadTutorialLayout(TaskQueue& queue) override;
    bool isTutorialMode() const override { return true; }
    int getItemRestSec(int restSec) const override;
    void overItemUseTime() override;
    void changePlayState(std::int32_t state, std::int64_t timeMs, bool relogin = false) override;
    void finishLeadingTutorial() override;
    Ref<CraneItemSelectDialog> makeItemSelectDialog(std::function<void()> closed) override;

    // Puts up that page of the guide; a page number past its end takes the page down and resets the
    // count, and for a play guide (setIndex 0 to 2) marks the guide of the tickets left as shown.
    void startPopUpTutorialSprite(const std::vector<Ref<DisplayObjectContainer>>& guide, unsigned pageNum,
                                  int setIndex = -1);

private:
    using Pages = std::vector<Ref<DisplayObjectContainer>>;

    void buildGuides(const LayoutResult& layout);
    Pages collect(const std::string& prefix) const;
    void nextNormalTutorial(int setIndex);
    // Steps that guide on to its next page, which a page touch then steps as `phase`; a count at 0 (the
    // guide has not started or has ended) stays there. A guide stepped once per process ignores a step
    // while a process is under way, and keeps its count.
    void nextGuidePage(int phase, const Pages& guide, bool oncePerProcess);
    void stepByTouch();
    void onPageTouch(TouchEvent& event);
    void takeDown(DisplayObjectContainer* page);
    // Plays the page's "pageOff", then `done`; at once when it has none.
    void pageOff(const Ref<DisplayObjectContainer>& page, std::function<void()> done);
    void saveDoneItemTutorial();

    std::int32_t restTutorialPlayNum = 0;
    bool tutorialFinish = false;
    Ref<DisplayObjectContainer> tutorialSprite;
    std::vector<Pages> spTutorialPages;
    Pages ticketSelectSprites;
    Pages itemTutorialSprites;
    Pages forceItemUseSprites;
    Ref<DisplayObjectContainer> nowPopUpSprite;
    unsigned popUpTutorialPageNum = 0;
    int phasePopUpTouch = 0;
    Ref<DisplayObject> quadPopUpTouch;
    Ref<DisplayObject> quadTouchWall;
    bool processNow = false;
    bool isForceUseItem = false;
    // Bumped by each page shown, so that the wall's timer of an earlier page leaves a later wall up.
    int wallGeneration = 0;
};

}  // namespace zubrix
