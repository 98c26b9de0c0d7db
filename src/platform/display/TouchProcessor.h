#pragma once

#include <deque>
#include <vector>

#include "platform/display/Touch.h"

namespace zubrix {

class Stage;

// Turns pointer changes into touch events on the stage. Changes wait in a queue until advanceTime(), and
// are then handled one at a time, each as its own batch.
//
// Replaceable: a subclass may override process() to drop or reroute batches. While locked, every batch is
// dropped and the current touches are forgotten without a word to their targets.
class TouchProcessor : public Object {
public:
    static constexpr double MULTI_TAP_TIME = 0.3;
    static constexpr double MULTI_TAP_DISTANCE = 25;

    explicit TouchProcessor(Ref<Stage> stage) : stage(std::move(stage)) {}

    // In stage points. A Moved, Stationary or Ended change of an unknown touch is ignored.
    void enqueue(int id, TouchPhase phase, Point global);
    void advanceTime(double seconds);

    bool isLocked() const { return locked; }
    void setLocked(bool locked);

    // The touches that are down or hovering now.
    const std::vector<Touch>& touches() const { return current; }
    // Ends every touch: its target hears an Ended, cancelled touch at its last place.
    void cancelTouches();

protected:
    // One batch: all current touches, the changed one in its new phase and the others stationary; `extra`
    // is an object that must hear of it too (the one a hover left), or null. Dispatches a TouchEvent at
    // each target of a change.
    virtual void process(const std::vector<Touch>& touches, const Ref<DisplayObject>& extra);

    const Ref<Stage>& stageOf() const { return stage; }

private:
    struct Change {
        int id;
        TouchPhase phase;
        Point global;
    };

    void handle(const Change& change);
    Ref<DisplayObject> targetAt(Point global) const;

    Ref<Stage> stage;
    std::deque<Change> queue;
    std::vector<Touch> current;
    double elapsed = 0;
    double lastTapTime = -1;
    Point lastTapPlace;
    int lastTapCount = 0;
    bool locked = false;
};

}  // namespace zubrix
