#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

namespace zubrix {

namespace physics {
class AlphaView;
class Body;
class World;
struct Filter;
}  // namespace physics

// The bodies traced from pictures, kept for the rest of the run under the picture's name, so that a second
// play with the same pictures traces nothing; and the pick of the body under a tap.
class TracedBodies {
public:
    // A new dynamic body with the opaque outline of the picture (alpha above 128), its origin at the
    // picture's centre, unscaled. The picture is traced only the first time that a name is asked for.
    static Ref<physics::Body> create(const std::string& name, const physics::AlphaView& picture);
    // Pictures traced so far in this run.
    static std::size_t traceCount();

    // The dynamic body nearest `point` by its origin, closer than `radius`, among those with a solid shape in
    // the circle that would collide with `filter` and that `eligible` accepts; none when there is none. The
    // first found wins a tie.
    static Ref<physics::Body> pickDynamicBodyInCircle(
        const physics::World& world, Point point, double radius, const physics::Filter* filter,
        const std::function<bool(const physics::Body&)>& eligible = nullptr);
};

}  // namespace zubrix
