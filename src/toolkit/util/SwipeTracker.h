#pragma once

#include <functional>
#include <optional>

#include "platform/core/Geometry.h"

namespace zubrix {

struct Touch;

// Follows the finger of a swipe over an area. A touch that begins starts a swipe from where it began; a
// finger that leaves the area (grown by the margin on every side, as it stood when the touch began) drops
// the swipe, and one that comes back starts it again from where it re-entered. A second touch that begins
// while a swipe is held leaves that swipe alone.
class SwipeTracker {
public:
    struct Swipe {
        Point start;
        Point end;
        // The system ended the touch: no finger lifted.
        bool cancelled = false;
    };

    // Takes the next report of the finger; `area` (in the touches' global space) is asked when a swipe
    // begins. Returns the swipe that this report ends.
    std::optional<Swipe> track(const Touch& touch, double margin, const std::function<Rectangle()>& area);

private:
    enum class State { Over, Down, Up };

    State state = State::Up;
    Point start;
    Rectangle bounds;
};

}  // namespace zubrix
