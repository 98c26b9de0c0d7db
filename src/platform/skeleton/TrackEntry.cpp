/*
 * Keeps the times of a track entry within bounds: a fade length that is negative or not finite
 * becomes 0.
 */
#include "platform/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zubrix::skeleton {

TrackEntry::TrackEntry(Ref<const Animation> animation, int track, bool loop, double delay)
    : animation_(std::move(animation)), track_(track), loop_(loop), delay_(delay) {}

void TrackEntry::setMixDuration(double seconds) {
    mixDuration_ = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0;
}

// With a duration of 2, a time of 5 shows 1 in a loop and 2 otherwise.
double TrackEntry::animationTime() const {
    const double duration = animation_->duration;
    const double time = std::max(time_, 0.0);
    if (duration <= 0) return 0;
    return loop_ ? std::fmod(time, duration) : std::min(time, duration);
}

}  // namespace zubrix::skeleton
