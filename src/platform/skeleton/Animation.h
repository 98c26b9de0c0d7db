#pragma once

#include <string>
#include <vector>

#include "platform/skeleton/Event.h"
#include "platform/skeleton/Timeline.h"

namespace zubrix::skeleton {

class Skeleton;

struct Animation {
    std::string name;
    // Seconds; at least the time of the last key.
    double duration = 0;
    std::vector<Timeline> timelines;
    // In order of time.
    std::vector<Event> events;

    // Poses the skeleton, which must be made from the data that holds this animation, as the animation
    // has it at `time`, moving each keyed value `alpha` of the way from where it stands (1: all the way).
    // What the animation does not key stays as it is. Bones need Skeleton::updateWorldTransform() after.
    void apply(Skeleton& skeleton, double time, double alpha = 1) const;
};

}  // namespace zubrix::skeleton
