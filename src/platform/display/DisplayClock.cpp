/*
 * Turns the real times given to frame() into steps of zero or more seconds, which add to the
 * elapsed time and then move the juggler.
 */
#include "platform/display/DisplayClock.h"

#include <algorithm>

#include "platform/display/Juggler.h"

namespace zubrix {

DisplayClock::DisplayClock() : juggler_(make<Juggler>()) {}

DisplayClock::~DisplayClock() = default;

void DisplayClock::frame(double now) {
    const auto last = std::exchange(lastFrameTime_, now);
    if (!last || suspended) return;
    advanceTime(std::max(now - *last, 0.0));
}

void DisplayClock::advanceTime(double seconds) {
    seconds = std::max(seconds, 0.0);
    elapsedTime_ += seconds;
    // Keeps the juggler alive until its call returns.
    const auto held = juggler_;
    held->advanceTime(seconds);
}

}  // namespace zubrix
