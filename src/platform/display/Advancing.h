#pragma once

namespace zubrix {

// Something that a scheduler moves forward in time. A pure interface, so that a display object can be one
// as well; schedulers hold such things through the Object that they also are.
class Advancing {
public:
    virtual ~Advancing() = default;

    // `seconds` is never negative. May add or remove members of the scheduler that calls it.
    virtual void advanceTime(double seconds) = 0;
};

}  // namespace zubrix
