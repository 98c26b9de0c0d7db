/*
 * Wraps a Chipmunk body and its polygon shapes, and keeps its own record of hulls, sensor flags,
 * material and masses from which the engine's values are derived. Changes of geometry go through
 * hullOf, then the shapes, then measureShapes, which ends by writing mass, moment and centre of
 * gravity to the engine. Setters check their input before storing it, so a rejected value leaves
 * the body unchanged. During a step the engine calls back into integrateVelocity, which finds the
 * wrapper and the world through user data pointers. The native side exists only after init.
 */
#include <algorithm>
#include <stdexcept>

#include "platform/core/Services.h"
#include "platform/physics/chipmunk/Native.h"

namespace zubrix::physics {
namespace {

// The counter behind Body's serials: it holds the last one given, so the first body gets 1.
struct Serials {
    std::uint64_t last = 0;
};

// Chipmunk's own integration less gravity and damping, which World::Native applies per body: gravity
// pulls the gravity mass, the drags are the world's, and the pending torque spreads an angular impulse over
// the step. Written to the structure directly, because the setters would wake the body and so keep it from
// ever falling asleep.
void integrateVelocity(cpBody* body, cpVect gravity, cpFloat, cpFloat dt) {
    // A kinematic body keeps exactly the velocity it was given: no gravity, drag or torque reaches
    // it.
    if (cpBodyGetType(body) != CP_BODY_TYPE_DYNAMIC) return;
    const auto& self = static_cast<Body*>(body->userData)->native();
    const auto& world = *static_cast<World::Native*>(cpSpaceGetUserData(body->space));
    // A body of mass 2 with a gravity mass of 1 gets 1 * 0.5 and falls with half the acceleration;
    // without a gravity mass the factor is 1, whatever the mass.
    const double pull = self.gravityMass ? *self.gravityMass * body->m_inv : 1;
    body->v = cpvadd(cpvmult(body->v, world.linearDamping), cpvmult(gravity, pull * dt));
    // A locked body has an infinite moment, so i_inv is 0 and the torque turns nothing.
    body->w = body->w * world.angularDamping + self.pendingTorque * body->i_inv * dt;
    // Chipmunk aborts on a body that is not finite; a body that lost its footing stops instead.
    if (!std::isfinite(body->v.x) || !std::isfinite(body->v.y)) body->v = cpvzero;
    if (!std::isfinite(body->w)) body->w = 0;
}

cpBodyType typeOf(BodyType type) {
    switch (type) {
        case BodyType::Static: return CP_BODY_TYPE_STATIC;
        case BodyType::Kinematic: return CP_BODY_TYPE_KINEMATIC;
        case BodyType::Dynamic: break;
    }
    return CP_BODY_TYPE_DYNAMIC;
}

// Positive when the way from origin through a to b bends clockwise on the screen, 0 when the three
// are in line: (0,0), (1,0), (0,1) gives 1.
double turn(Point origin, Point a, Point b) {
    return (a.x - origin.x) * (b.y - origin.y) - (a.y - origin.y) * (b.x - origin.x);
}

// The convex hull by the monotone chain, wound as Chipmunk winds (counter-clockwise with y up, which is
// clockwise on the screen) and without collinear corners. It is built here because the engine's own hull
// has read past its input on outlines of the tracer.
Polygon hullOf(const Polygon& points) {
    // Has to come before the sort: a NaN would break the ordering that std::sort relies on.
    for (const Point& point : points) requireFinite(point, "a polygon's point");
    Polygon sorted = points;
    std::sort(sorted.begin(), sorted.end(),
              [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Equal points are neighbours after the sort. If fewer than three distinct ones remain, the
    // hull stays empty and the check at the end throws.
    sorted.erase(
        std::unique(sorted.begin(), sorted.end(), [](Point a, Point b) { return a.x == b.x && a.y == b.y; }),
        sorted.end());
    Polygon hull;
    if (sorted.size() >= 3) {
        hull.resize(2 * sorted.size());
        std::size_t count = 0;
        for (const Point& point : sorted) {
            while (count >= 2 && turn(hull[count - 2], hull[count - 1], point) <= 0) --count;
            hull[count++] = point;
        }
        // The way back starts at the last point but one, as the last is already in the hull;
        // `lower` keeps the first chain from being popped. For the corners of a unit square this
        // writes (0,0), (1,0), (1,1), (0,1), (0,0).
        for (std::size_t i = sorted.size() - 1, lower = count + 1; i-- > 0;) {
            while (count >= lower && turn(hull[count - 2], hull[count - 1], sorted[i]) <= 0) --count;
            hull[count++] = sorted[i];
        }
        // The way back ends on the starting point, so the final entry repeats the first and is
        // dropped: five written, four kept.
        hull.resize(count - 1);
    }
    if (hull.size() < 3 || signedArea(hull) <= 1e-9)
        throw std::invalid_argument("physics: a polygon encloses no area");
    return hull;
}

}  // namespace

void requireFinite(double value, const char* what) {
    if (!std::isfinite(value))
        throw std::invalid_argument(std::string("physics: ") + what + " is not finite");
}

void requireFinite(Point value, const char* what) {
    requireFinite(value.x, what);
    requireFinite(value.y, what);
}

// Freeing does not take anything out of a space, so the body and its shapes must have left theirs
// before this runs.
Body::Native::~Native() {
    for (cpShape* shape : shapes) cpShapeFree(shape);
    if (body) cpBodyFree(body);
}

// A mass set by hand wins; otherwise an area of 100 at density 1.6 gives 160, and a body without
// shapes counts as 1.
double Body::Native::effectiveMass() const {
    if (mass) return *mass;
    return area > 0 ? material.density * area : 1;
}

// Must run after each change to the mass, the shapes, the type or the rotation lock. The engine
// refuses a mass or moment for static and kinematic bodies, which is why only dynamic ones get
// them.
void Body::Native::applyMassProperties() {
    const cpVect origin = cpBodyGetPosition(body);
    if (cpBodyGetType(body) == CP_BODY_TYPE_DYNAMIC) {
        const double m = effectiveMass();
        cpBodySetMass(body, m);
        cpBodySetMoment(body, rotationLocked ? INFINITY : m * unitMoment);
    }
    // Chipmunk places a body by its centre of gravity, so moving that alone would shift the
    // origin. The origin is read first and put back afterwards, and the shapes stay where they
    // are.
    cpBodySetCenterOfGravity(body, centroid);
    cpBodySetPosition(body, origin);
}

void Body::Native::applyShapeProperties(cpShape* shape, bool sensor) const {
    cpShapeSetSensor(shape, sensor);
    // Only the engine sees the clamped value; material() still returns what was set, such as 1.5.
    cpShapeSetElasticity(shape, std::clamp(material.elasticity, 0.0, 1.0));
    cpShapeSetFriction(shape, material.friction);
    cpShapeSetSurfaceVelocity(shape, toCp(surfaceVelocity));
    // Chipmunk has one filter a shape; this one lets through every pair that either of ours might pass, and
    // the pre-solve callback decides.
    const auto categories =
        static_cast<cpBitmask>(static_cast<std::uint32_t>(filter.collisionGroup | filter.sensorGroup));
    const auto mask =
        static_cast<cpBitmask>(static_cast<std::uint32_t>(filter.collisionMask | filter.sensorMask));
    cpShapeSetFilter(shape, cpShapeFilterNew(CP_NO_GROUP, categories, mask));
}

// Appends to `shapes` only. Callers add the hull and the flag to `polygons` and `sensors`
// themselves, and the three lists must stay parallel, because they are matched by index elsewhere.
void Body::Native::makeShape(const Polygon& hull, bool sensor) {
    std::vector<cpVect> vertices;
    for (const Point& point : hull) vertices.push_back(toCp(point));
    cpShape* shape = cpPolyShapeNew(body, static_cast<int>(vertices.size()), vertices.data(),
                                    cpTransformIdentity, POLYGON_RADIUS);
    applyShapeProperties(shape, sensor);
    shapes.push_back(shape);
    if (cpSpace* space = cpBodyGetSpace(body)) cpSpaceAddShape(space, shape);
}

void Body::Native::rebuildShapes() {
    cpSpace* space = cpBodyGetSpace(body);
    // The list is emptied up front, so that makeShape fills it again from index 0. A shape leaves
    // the space before it is freed, or the space would keep a dangling pointer.
    for (cpShape* shape : std::exchange(shapes, {})) {
        if (space) cpSpaceRemoveShape(space, shape);
        cpShapeFree(shape);
    }
    for (std::size_t i = 0; i < polygons.size(); ++i) makeShape(polygons[i], sensors[i]);
    measureShapes();
}

void Body::Native::measureShapes() {
    area = 0;
    cpVect weighted = cpvzero;
    std::vector<std::vector<cpVect>> all;
    std::vector<double> areas;
    for (const Polygon& polygon : polygons) {
        std::vector<cpVect> vertices;
        for (const Point& point : polygon) vertices.push_back(toCp(point));
        const int count = static_cast<int>(vertices.size());
        const double a = cpAreaForPoly(count, vertices.data(), POLYGON_RADIUS);
        area += a;
        // Each centroid counts by its area: areas 30 and 10 centred at x = 0 and x = 8 give (0 +
        // 80) / 40 = 2.
        weighted = cpvadd(weighted, cpvmult(cpCentroidForPoly(count, vertices.data()), a));
        areas.push_back(a);
        all.push_back(std::move(vertices));
    }
    centroid = area > 0 ? cpvmult(weighted, 1 / area) : cpvzero;
    unitMoment = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int count = static_cast<int>(all[i].size());
        // Every polygon gets its share of a total mass of 1, 0.75 and 0.25 for areas of 30 and 10,
        // and is shifted so that the moment is taken about the common centroid. Multiplying by the
        // real mass then gives the real moment.
        unitMoment +=
            cpMomentForPoly(areas[i] / area, count, all[i].data(), cpvneg(centroid), POLYGON_RADIUS);
    }
    // A body without shapes turns like a disc of radius 1.
    if (!(unitMoment > 0)) unitMoment = 0.5;
    applyMassProperties();
}

void Body::Native::afterMove() {
    cpSpace* space = cpBodyGetSpace(body);
    // The engine refreshes the bounds of moving shapes in each step, but those of static ones only
    // on request; without this, collisions would still be found at the old place.
    if (space && cpBodyGetType(body) == CP_BODY_TYPE_STATIC) cpSpaceReindexShapesForBody(space, body);
}

bool Body::Native::isActive() const {
    if (!self.world_) return false;
    if (self.type_ == BodyType::Kinematic) return true;
    return self.type_ == BodyType::Dynamic && !cpBodyIsSleeping(body);
}

Body::Body(BodyType type) : type_(type) {}

Body::~Body() = default;

void Body::init() {
    Object::init();
    serial_ = ++service<Serials>().last;
    native_ = std::make_unique<Native>(*this);
    // Mass and moment are provisional: measureShapes below replaces them, with 1 and 0.5 for a
    // dynamic body that has no shapes yet.
    native_->body = cpBodyNew(1, 1);
    cpBodySetUserData(native_->body, this);
    cpBodySetVelocityUpdateFunc(native_->body, integrateVelocity);
    cpBodySetType(native_->body, typeOf(type_));
    native_->measureShapes();
}

void Body::setType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    // Chipmunk discards mass and moment here: they become infinite for a static or kinematic body
    // and start from zero for a dynamic one, so they have to be applied again right after.
    cpBodySetType(native_->body, typeOf(type));
    native_->applyMassProperties();
}

bool Body::isSleeping() const {
    return world_ && type_ == BodyType::Dynamic && cpBodyIsSleeping(native_->body);
}

void Body::addPolygon(const Polygon& points, bool sensor) {
    Polygon hull = hullOf(points);
    native_->makeShape(hull, sensor);
    native_->polygons.push_back(std::move(hull));
    native_->sensors.push_back(sensor);
    native_->measureShapes();
}

void Body::addPolygons(const std::vector<Polygon>& polygons) {
    std::vector<Polygon> hulls;
    // All hulls are built before the first shape is made, so one bad polygon throws without
    // leaving half of the list on the body.
    for (const Polygon& points : polygons) hulls.push_back(hullOf(points));
    for (Polygon& hull : hulls) {
        native_->makeShape(hull, false);
        native_->polygons.push_back(std::move(hull));
        native_->sensors.push_back(false);
    }
    native_->measureShapes();
}

std::size_t Body::shapeCount() const {
    return native_->polygons.size();
}

const Polygon& Body::polygon(std::size_t index) const {
    return native_->polygons.at(index);
}

bool Body::isSensor(std::size_t index) const {
    return native_->sensors.at(index);
}

void Body::setSensor(std::size_t index, bool sensor) {
    // A bad index throws here, which also covers the unchecked access on the next line.
    native_->sensors.at(index) = sensor;
    native_->applyShapeProperties(native_->shapes[index], sensor);
}

void Body::scaleShapes(double x, double y) {
    requireFinite(Point{x, y}, "a scale");
    std::vector<Polygon> scaled;
    for (const Polygon& polygon : native_->polygons) {
        Polygon points = polygon;
        for (Point& point : points) point = {point.x * x, point.y * y};
        // Building the hull anew restores the winding that a negative factor reverses. A factor of
        // 0 leaves no area and throws while the old polygons are still in place.
        scaled.push_back(hullOf(points));
    }
    native_->polygons = std::move(scaled);
    native_->rebuildShapes();
}

// Moves the shapes relative to the body's origin, so position() stays and centroid() follows. A
// shift keeps hulls convex and their winding, so they need no rebuilding by hullOf.
void Body::translateShapes(Point offset) {
    requireFinite(offset, "an offset");
    for (Polygon& polygon : native_->polygons) {
        for (Point& point : polygon) point = point + offset;
    }
    native_->rebuildShapes();
}

const Material& Body::material() const {
    return native_->material;
}

void Body::setMaterial(const Material& material) {
    requireFinite(material.elasticity, "an elasticity");
    requireFinite(material.friction, "a friction");
    requireFinite(material.staticFriction, "a static friction");
    requireFinite(material.density, "a density");
    // Relies on the finite checks above, since a NaN would pass each of these comparisons.
    if (material.friction < 0 || material.staticFriction < 0 || material.density <= 0)
        throw std::invalid_argument("physics: a material has a negative friction or no density");
    native_->material = material;
    for (std::size_t i = 0; i < native_->shapes.size(); ++i)
        native_->applyShapeProperties(native_->shapes[i], native_->sensors[i]);
    // Density matters only while no mass is set by hand.
    if (!native_->mass) native_->applyMassProperties();
}

const Filter& Body::filter() const {
    return native_->filter;
}

void Body::setFilter(const Filter& filter) {
    native_->filter = filter;
    for (std::size_t i = 0; i < native_->shapes.size(); ++i)
        native_->applyShapeProperties(native_->shapes[i], native_->sensors[i]);
}

Point Body::surfaceVelocity() const {
    return native_->surfaceVelocity;
}

void Body::setSurfaceVelocity(Point velocity) {
    requireFinite(velocity, "a surface velocity");
    native_->surfaceVelocity = velocity;
    for (std::size_t i = 0; i < native_->shapes.size(); ++i)
        native_->applyShapeProperties(native_->shapes[i], native_->sensors[i]);
    if (!world_) return;
    // A static body never sleeps itself, but what rests on it may; those bodies are woken so that
    // they feel the new surface velocity. The null filter means through any of its shapes.
    if (type_ == BodyType::Static)
        cpBodyActivateStatic(native_->body, nullptr);
    else
        cpBodyActivate(native_->body);
}

Point Body::position() const {
    return fromCp(cpBodyGetPosition(native_->body));
}

void Body::setPosition(Point position) {
    requireFinite(position, "a position");
    cpBodySetPosition(native_->body, toCp(position));
    native_->afterMove();
}

double Body::rotation() const {
    return cpBodyGetAngle(native_->body);
}

// The engine turns a body about its centre of gravity, so position() changes too when the centroid
// is not at the origin: with the centroid at (10,0), half a turn takes the origin from (0,0) to
// (20,0).
void Body::setRotation(double radians) {
    requireFinite(radians, "a rotation");
    cpBodySetAngle(native_->body, radians);
    native_->afterMove();
}

Point Body::centroid() const {
    return fromCp(cpBodyLocalToWorld(native_->body, native_->centroid));
}

Point Body::velocity() const {
    return fromCp(cpBodyGetVelocity(native_->body));
}

void Body::setVelocity(Point velocity) {
    requireFinite(velocity, "a velocity");
    if (type_ != BodyType::Static) cpBodySetVelocity(native_->body, toCp(velocity));
}

double Body::angularVelocity() const {
    return cpBodyGetAngularVelocity(native_->body);
}

void Body::setAngularVelocity(double radiansPerSecond) {
    requireFinite(radiansPerSecond, "an angular velocity");
    if (type_ != BodyType::Static) cpBodySetAngularVelocity(native_->body, radiansPerSecond);
}

void Body::applyImpulse(Point impulse) {
    requireFinite(impulse, "an impulse");
    if (type_ == BodyType::Dynamic)
        cpBodyApplyImpulseAtLocalPoint(native_->body, toCp(impulse), native_->centroid);
}

void Body::applyAngularImpulse(double impulse) {
    requireFinite(impulse, "an angular impulse");
    if (type_ != BodyType::Dynamic) return;
    // Impulses add up as a torque over one step: 0.032 becomes 2, and 2 acting for 0.016 seconds
    // is 0.032 again.
    native_->pendingTorque += impulse / World::STEP_SECONDS;
    // A sleeping body is not integrated, so the torque would have no effect until something else
    // woke it.
    cpBodyActivate(native_->body);
}

double Body::mass() const {
    return native_->effectiveMass();
}

void Body::setMass(double mass) {
    requireFinite(mass, "a mass");
    if (mass <= 0) throw std::invalid_argument("physics: a mass must be positive");
    native_->mass = mass;
    native_->applyMassProperties();
}

double Body::gravityMass() const {
    return native_->gravityMass.value_or(mass());
}

void Body::setGravityMass(double mass) {
    requireFinite(mass, "a gravity mass");
    // Zero makes the body weightless and a negative value drives it against gravity; inertia and
    // collisions still use mass().
    native_->gravityMass = mass;
    if (world_ && type_ == BodyType::Dynamic) cpBodyActivate(native_->body);
}

// Computed from the record instead of read from the engine, so a static or kinematic body reports
// the moment it would have as a dynamic one.
double Body::moment() const {
    return native_->rotationLocked ? INFINITY : mass() * native_->unitMoment;
}

bool Body::isRotationLocked() const {
    return native_->rotationLocked;
}

void Body::setRotationLocked(bool locked) {
    if (std::exchange(native_->rotationLocked, locked) == locked) return;
    // With an infinite moment no contact could stop a spin that is already there, so it is
    // cleared.
    if (locked) cpBodySetAngularVelocity(native_->body, 0);
    native_->applyMassProperties();
}

// The twin is a new body with a serial of its own, and it is not added to a world here.
Ref<Body> Body::copy() const {
    auto twin = make<Body>(type_);
    Native& from = *native_;
    Native& to = twin->native();
    to.material = from.material;
    to.filter = from.filter;
    to.surfaceVelocity = from.surfaceVelocity;
    to.polygons = from.polygons;
    to.sensors = from.sensors;
    to.mass = from.mass;
    to.gravityMass = from.gravityMass;
    to.rotationLocked = from.rotationLocked;
    to.rebuildShapes();
    twin->setSurfaceVelocity(from.surfaceVelocity);
    twin->tags_ = tags_;
    // Rotation goes before position: turning may move the origin, and setPosition then puts it
    // exactly where this body's is.
    twin->setRotation(rotation());
    twin->setPosition(position());
    twin->setVelocity(velocity());
    twin->setAngularVelocity(angularVelocity());
    return twin;
}

}  // namespace zubrix::physics
