/*
 * Samples a timeline by binary search, which relies on the keys being in order of time.
 */
#include "platform/skeleton/Timeline.h"

#include <algorithm>

namespace zubrix::skeleton {

double Timeline::localTime(double animationTime, double duration) const {
    const double time = animationTime - delay;
    // With a duration of 2 and a delay of 0.5, time 0.2 becomes 1.7. One addition is enough
    // because the delay is below the duration.
    return time < 0 && duration > 0 ? time + duration : time;
}

std::array<double, 3> Timeline::valueAt(double time) const {
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](double at, const Key& key) { return at < key.time; });
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const Key& from = *(after - 1);
    // Here from.time <= time < after->time, so the divisor is above zero even where keys share a
    // time.
    const double share = after->curve.ease((time - from.time) / (after->time - from.time));
    std::array<double, 3> value{};
    for (std::size_t i = 0; i < value.size(); ++i)
        value[i] = from.value[i] + (after->value[i] - from.value[i]) * share;
    return value;
}

const Timeline::Key* Timeline::keyAt(double time) const {
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](double at, const Key& key) { return at < key.time; });
    return after == keys.begin() ? nullptr : &*(after - 1);
}

}  // namespace zubrix::skeleton
