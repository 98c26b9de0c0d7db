/*
 * Turns a stream of touch reports into finished swipes. State carries over between calls: Began
 * fixes the bounds and the start, Moved drops or restarts the swipe at those bounds, and Ended
 * returns it only while it is held.
 */
#include "toolkit/util/SwipeTracker.h"

#include "platform/display/Touch.h"

namespace zubrix {

std::optional<SwipeTracker::Swipe> SwipeTracker::track(const Touch& touch, double margin,
                                                       const std::function<Rectangle()>& area) {
    switch (touch.phase) {
        case TouchPhase::Hover: state = State::Over; break;
        case TouchPhase::Began:
            if (state == State::Down) break;
            bounds = area();
            bounds.x -= margin;
            bounds.y -= margin;
            // Twice the margin, as the origin has moved back by one: x 10 and width 100 with
            // margin 5 become 5 and 110.
            bounds.width += 2 * margin;
            bounds.height += 2 * margin;
            start = touch.global;
            state = State::Down;
            break;
        case TouchPhase::Moved: {
            const bool inside = bounds.contains(touch.global);
            if (state == State::Down && !inside) {
                state = State::Up;
            } else if (state == State::Up && inside) {
                // The earlier start is forgotten, so the swipe is measured from the re-entry
                // point.
                start = touch.global;
                state = State::Down;
            }
            break;
        }
        case TouchPhase::Ended:
            if (state != State::Down) break;
            state = State::Up;
            return Swipe{start, touch.global, touch.cancelled};
        case TouchPhase::Stationary: break;
    }
    return std::nullopt;
}

}  // namespace zubrix
