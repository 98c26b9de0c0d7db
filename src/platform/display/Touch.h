#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

namespace zubrix {

class DisplayObject;

enum class TouchPhase {
    // A pointer over the stage with nothing pressed (the mouse only).
    Hover,
    Began,
    Moved,
    // Held, while another touch changed.
    Stationary,
    Ended,
};

// One finger or the mouse, in stage points. A touch keeps the target it began on until it ends.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Hover;
    Point global;
    Point previousGlobal;
    Ref<DisplayObject> target;
    // Counts quick taps at one place: 2 on the second tap of a double tap.
    int tapCount = 0;
    // Ended by the system rather than by the finger (the touch processor was replaced): nothing that the
    // touch was pressing may act on it.
    bool cancelled = false;

    Point location(const DisplayObject& space) const;
    Point previousLocation(const DisplayObject& space) const;
    Point movement(const DisplayObject& space) const { return location(space) - previousLocation(space); }
    // Whether the target is `object` or lies below it.
    bool isTouching(const DisplayObject& object) const;
};

}  // namespace zubrix
