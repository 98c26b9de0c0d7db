#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/physics/Filter.h"
#include "platform/physics/Material.h"
#include "platform/physics/Polygon.h"
#include "platform/physics/Tags.h"

namespace zubrix::physics {

class World;

enum class BodyType { Static, Dynamic, Kinematic };

// A rigid body made of convex polygons. It is a shared handle: it exists before it enters a world and after
// it leaves one, and keeps its last pose, velocity and shapes meanwhile.
//
// The position is the body's origin, in which its polygons are given; the body turns about the centroid of
// its shapes. Everything may be changed between two steps of its world, also from a contact listener.
// Values that are not finite, and masses that are not positive, throw std::invalid_argument.
class Body : public Object {
public:
    // Polygons are rounded by this much, which keeps stacked contacts steady.
    static constexpr double POLYGON_RADIUS = 0.5;

    explicit Body(BodyType type = BodyType::Dynamic);
    ~Body() override;

    BodyType type() const { return type_; }
    void setType(BodyType type);

    // The world that the body is in, or null.
    World* world() const { return world_; }
    // Only a dynamic body in a world sleeps; a new one, and one whose world never stepped, is awake.
    bool isSleeping() const;

    // A shape is the convex hull of its points. Throws for points that enclose no area.
    void addPolygon(const Polygon& points, bool sensor = false);
    void addPolygons(const std::vector<Polygon>& polygons);
    std::size_t shapeCount() const;
    // The hull of shape `index`, in the body's frame.
    const Polygon& polygon(std::size_t index) const;
    bool isSensor(std::size_t index) const;
    void setSensor(std::size_t index, bool sensor);
    // About the body's origin.
    void scaleShapes(double x, double y);
    void translateShapes(Point offset);

    // For every shape, also those added later.
    const Material& material() const;
    void setMaterial(const Material& material);
    const Filter& filter() const;
    void setFilter(const Filter& filter);

    // The speed of the surface along each contact, as of a conveyor belt, in world coordinates. Setting it
    // wakes whatever rests on the body.
    Point surfaceVelocity() const;
    void setSurfaceVelocity(Point velocity);

    Point position() const;
    void setPosition(Point position);
    // Turns the body about its centroid, so the origin moves unless it is the centroid: to place a body at
    // an origin and an angle, set the rotation first.
    double rotation() const;
    void setRotation(double radians);
    // In world coordinates.
    Point centroid() const;

    // A static body has none, and ignores what it is given.
    Point velocity() const;
    void setVelocity(Point velocity);
    double angularVelocity() const;
    void setAngularVelocity(double radiansPerSecond);
    // At the centroid, at once. Only a dynamic body responds.
    void applyImpulse(Point impulse);
    // Spread over the next step, as a torque of impulse / World::STEP_SECONDS through its substeps, so that
    // the contacts and joints can answer it; given at once, it would break through what holds the body.
    void applyAngularImpulse(double impulse);

    // Until set, the density times the area of the shapes (1 without shapes). Kept for every type, and
    // acting while the body is dynamic.
    double mass() const;
    void setMass(double mass);
    // The mass that gravity pulls; it follows the mass until set. 0 leaves the body weightless.
    double gravityMass() const;
    void setGravityMass(double mass);
    // Follows the mass and the shapes; infinite while the rotation is locked.
    double moment() const;
    bool isRotationLocked() const;
    void setRotationLocked(bool locked);

    const Tags& tags() const { return tags_; }
    void addTag(Tag tag) { tags_.add(tag); }
    void removeTag(Tag tag) { tags_.remove(tag); }
    bool hasTag(Tag tag) const { return tags_.has(tag); }

    // Whatever the game keeps with the body. It should not hold the body's owner strongly.
    std::any& userData() { return userData_; }
    const std::any& userData() const { return userData_; }

    // A new body outside any world with the same type, shapes, materials, filter, masses, locks, tags, pose
    // and velocities; not the user data.
    Ref<Body> copy() const;

    // Tells bodies apart in a stable order: later bodies have greater serials.
    std::uint64_t serial() const { return serial_; }

    struct Native;
    Native& native() const { return *native_; }

protected:
    void init() override;

private:
    friend class World;

    BodyType type_;
    World* world_ = nullptr;
    Tags tags_;
    std::any userData_;
    std::uint64_t serial_ = 0;
    std::unique_ptr<Native> native_;
};

}  // namespace zubrix::physics
