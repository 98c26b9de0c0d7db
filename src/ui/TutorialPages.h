#pragma once

#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Object.h"

namespace zubrix {

class DisplayObjectContainer;
class SpineModel;

// The pages of a tutorial layout, turned by taps: the mechanics that every tutorial overlay shares.
//
// A tutorial layout holds a button "btnNext" and pages "page1", "page2", ... (the first missing number ends
// them). Each page fades in with its own tween "pageOn" and out with "pageOff"; a page may hold a skeletal
// character "spineChara", whose `state` names the animation to play, frame pictures "imgFrame",
// "imgFrame2" and "leftFrame" that reach the stage's edges however wide it is, a sprite "spriteBottom" of
// what points at the screen's bottom bar, which keeps to the stage's bottom however tall it is, and a frame
// "imgFrameTop" round something of the top bar, which keeps to the stage's top.
//
// What an owner can rely on:
// - Set-up hides every page, fades the first in and stretches "btnNext" over the whole screen, so that a tap
//   anywhere turns the page.
// - A tap turns to the next page and locks the taps for PAGE_LOCK_SECONDS of game time; `turned` runs at
//   once with currentPage() already the new page. A tap on the last page fades it out and locks the taps for
//   good; `finished` runs once when the fade has ended, or after FINISH_LIMIT_SECONDS should the layout's
//   "pageOff" be missing or never end, so that no tutorial stalls.
// - A layout without pages finishes at the first tap.
class TutorialPages : public Object {
public:
    static constexpr const char* PAGE_ON = "pageOn";
    static constexpr const char* PAGE_OFF = "pageOff";
    static constexpr const char* NEXT_BUTTON = "btnNext";
    static constexpr const char* CHARACTER = "spineChara";
    static constexpr const char* BOTTOM_GROUP = "spriteBottom";
    static constexpr const char* TOP_FRAME = "imgFrameTop";
    static constexpr const char* TURN_SOUND = "btn_ok2";
    static constexpr double PAGE_LOCK_SECONDS = 0.75;
    static constexpr double FINISH_LIMIT_SECONDS = 2;
    // Frame pictures overhang the stage by this much on each side; the left frame sits further out.
    static constexpr double FRAME_OVERHANG = 4;
    static constexpr double LEFT_FRAME_OVERHANG = 12;

    TutorialPages(Ref<DisplayObjectContainer> root, Callback turned, Callback finished);

    const Ref<DisplayObjectContainer>& root() const { return root_; }
    const std::vector<Ref<DisplayObjectContainer>>& pages() const { return pages_; }
    int currentPage() const { return currentPage_; }
    bool locked() const { return processNow; }

    // What a tap on "btnNext" does.
    void turn();

    // The character of a page, if it has one.
    Ref<SpineModel> character(int page) const;
    // Shows the page's character and plays its animation from the set-up pose.
    void playCharacter(int page) const;

protected:
    void init() override;

private:
    void finish();
    void fitFrames(DisplayObjectContainer& page) const;
    void stretchNextButton() const;

    Ref<DisplayObjectContainer> root_;
    Callback turned;
    Callback finished;
    std::vector<Ref<DisplayObjectContainer>> pages_;
    int currentPage_ = 0;
    bool processNow = false;
    bool done = false;
};

}  // namespace zubrix
