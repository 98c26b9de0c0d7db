#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "crane/CraneGame2d.h"

namespace zubrix {

class DisplayObject;
class DisplayObjectContainer;

// The crane game in local play: a practice machine with no server, money, timer or items. The prize list's
// practice plays definition CRANEGAME_MODE_PRACTICE2, the first-run tutorial's CRANEGAME_MODE_PRACTICE.
//
// While the local data's practice-guide flag is set, guide pages come up after the opening and are turned
// by taps anywhere; the last one leaves for the first credit. A prize that reaches the goal ends the
// practice with a message, and the return button asks before leaving for
// the prize list. On a first visit the item and return buttons stay hidden until the first credit is over.
//
// What a caller can rely on:
// - A guide without pages, or whose layout is missing, starts the first credit at once.
// - A tap while a page turns, or after the last page has begun to leave, does nothing.
// - The flags change only in memory until a prize is won after the guide, which saves them.
class CraneGame4Practice : public CraneGame2d {
public:
    static constexpr const char* GUIDE_LAYOUT = "TutorialCraneGameLayout2";
    // A page turn locks the guide this long, in seconds of game time.
    static constexpr double PAGE_LOCK_SECONDS = 0.75;

    explicit CraneGame4Practice(std::int32_t mode = CRANEGAME_MODE_PRACTICE2);

    bool isPracticeMode() const override { return true; }
    void finishedPlay() override;

    // The guide's state, for those who show or test it: the page shown (from 0), the pages found, and
    // whether a guide is on screen.
    unsigned tutorialPageNum() const { return tutrialPageNum; }
    unsigned maxTutorialPage() const { return maxTutorialPageNum; }
    bool guideShown() const;

protected:
    void loadTutorialLayout(TaskQueue& queue) override;
    void setButtonItemListener() override;
    void setPracticeUIButton() override;
    void prepareStart() override;
    void pushNextTutorial() override;
    void showPrizeGet(std::vector<Ref<Texture>> images,
                      std::optional<std::vector<std::string>> names) override;
    void onDispose() override;

private:
    static bool guideFlag();
    void collectPages(const Ref<DisplayObject>& root);
    void startPracticeTutorial();
    void finishGuide();
    void returnPrizeList();
    void showPrizeGetMessage();
    void setReturnShown(bool shown);

    std::vector<Ref<DisplayObjectContainer>> spTutorialPages;
    unsigned tutrialPageNum = 0;
    unsigned maxTutorialPageNum = 0;
    Ref<DisplayObjectContainer> tutorialSprite;
    unsigned finishNum = 0;
    bool processNow = false;
    // The last page has begun to leave: the guide takes no more taps.
    bool guideEnding = false;
    bool guideDone = false;
    Ref<DisplayObject> btnReturn;
    bool asking = false;
};

}  // namespace zubrix
