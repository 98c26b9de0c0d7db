/*
 * Makes dynamic bodies from picture outlines, tracing each name once and reusing its polygons, and
 * finds the dynamic body nearest to a point.
 */
#include "phys/TracedBodies.h"

#include <map>
#include <vector>

#include "platform/core/Services.h"
#include "platform/physics/AlphaView.h"
#include "platform/physics/Body.h"
#include "platform/physics/OutlineTracer.h"
#include "platform/physics/World.h"

namespace zubrix {

namespace {

struct Cache {
    std::map<std::string, std::vector<physics::Polygon>, std::less<>> outlines;
    std::size_t traces = 0;
};

Cache& cache() {
    return service<Cache>();
}

}  // namespace

Ref<physics::Body> TracedBodies::create(const std::string& name, const physics::AlphaView& picture) {
    auto& entry = cache();
    auto found = entry.outlines.find(name);
    // The name alone is the key: a different picture under a known name gets the first one's
    // outline. An empty outline is kept too and not traced again.
    if (found == entry.outlines.end()) {
        auto polygons = physics::traceOutline(picture);
        // Moves the origin to the middle of the picture: at 60 by 80, the corner (0, 0) becomes
        // (-30, -40).
        const Point centre{picture.width() / 2.0, picture.height() / 2.0};
        for (auto& polygon : polygons) {
            for (auto& point : polygon) point = point - centre;
        }
        ++entry.traces;
        found = entry.outlines.emplace(name, std::move(polygons)).first;
    }
    auto body = make<physics::Body>(physics::BodyType::Dynamic);
    body->addPolygons(found->second);
    return body;
}

std::size_t TracedBodies::traceCount() {
    return cache().traces;
}

Ref<physics::Body> TracedBodies::pickDynamicBodyInCircle(
    const physics::World& world, Point point, double radius, const physics::Filter* filter,
    const std::function<bool(const physics::Body&)>& eligible) {
    Ref<physics::Body> nearest;
    double nearestDistance = radius;
    for (const auto& body : world.bodiesInCircle(point, radius, filter)) {
        if (body->type() != physics::BodyType::Dynamic || (eligible && !eligible(*body))) continue;
        const double distance = (body->position() - point).length();
        // Distance is measured to the body's position, so one that overlaps the circle but is
        // centred on or beyond its edge is not picked. On a tie the first found stays.
        if (distance < nearestDistance) {
            nearest = body;
            nearestDistance = distance;
        }
    }
    return nearest;
}

}  // namespace zubrix
