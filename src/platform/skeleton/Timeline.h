#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/skeleton/Curve.h"

namespace zubrix::skeleton {

// The keys of one property of one bone or slot over an animation's time.
struct Timeline {
    enum class Property {
        Move,    // dx, dy: added to the setup position
        Rotate,  // degrees: added to the setup rotation
        Scale,   // sx, sy: multiply the setup scale
        Alpha,   // replaces the slot's
        Color,   // red, green and blue, 0 to 255: replace the slot's
        Show,    // the attachment, or none
    };

    struct Key {
        double time = 0;
        // As many as the property has; unused for Show.
        std::array<double, 3> value{};
        // For Show only.
        std::optional<std::string> attachment;
        // The way to this key from the one before.
        Curve curve;
    };

    Property property = Property::Move;
    // The bone's index for Move, Rotate and Scale; the slot's for the others.
    int target = 0;
    // How much later than the animation this timeline runs, from 0 to below the animation's duration;
    // it wraps round the duration.
    double delay = 0;
    // In order of time, at least one.
    std::vector<Key> keys;

    // The timeline's own time at the animation's time (0 to duration).
    double localTime(double animationTime, double duration) const;
    // The first key's value holds before it, the last key's after it.
    std::array<double, 3> valueAt(double time) const;
    // The last key at or before `time`; null before the first.
    const Key* keyAt(double time) const;
};

}  // namespace zubrix::skeleton
