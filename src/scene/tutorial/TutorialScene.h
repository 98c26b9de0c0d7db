#pragma once

#include <vector>

#include "engine/IScene.h"
#include "platform/display/Sprite.h"

namespace zubrix {

class ContainerButton;
class DisplayObject;
class DisplayObjectContainer;
class TaskQueue;

// The first-run picture show that the title leads to while the local data's tutorial mode is set: a few
// slides that teach the game, turned by a Next button, then the practice crane game of the first run.
//
// What a caller can rely on:
// - The slides shown are the setting "tutorial.page.show.num" (4 when absent or not a whole number), held
//   between 1 and the slides that the layout has; the marks below them are spread evenly when fewer than
//   all show.
// - Next is locked for the first LOCK_FIRST_SECONDS and for LOCK_SECONDS after each tap, in game time.
// - The tap on the last slide leaves for the practice, once; nothing touches the slides after it.
// - The scene leaves the tutorial mode as it is: the practice and the prize list clear it.
class TutorialScene : public Sprite, public IScene {
public:
    static constexpr const char* LAYOUT = "TutorialLayout1";
    static constexpr unsigned PAGE_MAX = 5;
    static constexpr unsigned DEFAULT_PAGES = 4;
    static constexpr double LOCK_FIRST_SECONDS = 1.75;
    static constexpr double LOCK_SECONDS = 0.75;

    TutorialScene();

    void setupProgress(Progress onProgress) override;

    // The slides to show, the one shown (from 0), and whether Next takes a tap now.
    unsigned pageCount() const { return showPageNum; }
    unsigned page() const { return pageNum; }
    bool nextEnabled() const;

protected:
    void onDispose() override;

private:
    void buildScreen(const Ref<DisplayObject>& root);
    void spreadMarks(double markWidth);
    void lockNext(double seconds);
    void pushNext();
    void leave();

    Ref<TaskQueue> queue;
    Ref<DisplayObjectContainer> displaySprite;
    Ref<ContainerButton> btnNext;
    unsigned showPageNum;
    unsigned pageNum = 0;
    std::vector<Ref<DisplayObject>> spPages;
    std::vector<Ref<DisplayObject>> spPageNums;
    // Counts the locks, so that an older lock's end does not free a newer one.
    unsigned lockGeneration = 0;
    bool leaving = false;
};

}  // namespace zubrix
