#pragma once

// What stands behind the physics interface: Chipmunk's objects and the state that our own rules keep.
// Only the sources in this folder include it.

#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>

#include "platform/physics/Body.h"
#include "platform/physics/Joint.h"
#include "platform/physics/World.h"

namespace zubrix::physics {

inline cpVect toCp(Point point) {
    return cpv(point.x, point.y);
}

inline Point fromCp(cpVect vector) {
    return {vector.x, vector.y};
}

inline bool isFinite(Point point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// Throws std::invalid_argument naming what was wrong.
void requireFinite(double value, const char* what);
void requireFinite(Point value, const char* what);

struct Body::Native {
    Body& self;
    cpBody* body = nullptr;
    std::vector<cpShape*> shapes;
    std::vector<Polygon> polygons;
    std::vector<bool> sensors;
    Material material;
    Filter filter;
    Point surfaceVelocity;
    std::optional<double> mass;
    std::optional<double> gravityMass;
    bool rotationLocked = false;
    // Torque of the angular impulses given for the coming step.
    double pendingTorque = 0;
    // Of all shapes together, in the body's frame; the moment is for a mass of 1 about the centroid.
    double area = 0;
    cpVect centroid = cpvzero;
    double unitMoment = 1;

    explicit Native(Body& self) : self(self) {}
    ~Native();

    double effectiveMass() const;
    void applyMassProperties();
    void applyShapeProperties(cpShape* shape, bool sensor) const;
    void makeShape(const Polygon& hull, bool sensor);
    void rebuildShapes();
    void measureShapes();
    // Moving a static body needs its shapes indexed anew.
    void afterMove();
    bool isActive() const;
};

struct Joint::Native {
    Kind kind;
    Ref<Body> first;
    Ref<Body> second;
    cpConstraint* pivot = nullptr;
    cpConstraint* gear = nullptr;
    World* world = nullptr;
    double maxForce = INFINITY;
    double errorBias = 0;

    ~Native();
};

struct PairKey {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    Contact contact = Contact::Collision;

    // The checker takes the defaulted comparison for a comparison with 0.
    friend auto operator<=>(const PairKey&, const PairKey&) = default;  // NOLINT(modernize-use-nullptr)
};

struct PairKeyHash {
    std::size_t operator()(const PairKey& key) const {
        return std::hash<std::uint64_t>()(key.low * 0x9E3779B97F4A7C15ull ^ (key.high << 1) ^
                                          static_cast<std::uint64_t>(key.contact));
    }
};

struct Pair {
    Ref<Body> low;
    Ref<Body> high;
    std::uint64_t firstStep = 0;
    std::uint64_t lastStep = 0;
};

struct PairEvent {
    PairKey key;
    Ref<Body> low;
    Ref<Body> high;
};

struct ListenerSlot {
    ListenerId id;
    Weak<const Object> owner;
    Phase phase;
    Contact contact;
    Tag first;
    Tag second;
    World::ContactHandler handler;
    bool connected = true;
};

struct World::Native {
    World& self;
    cpSpace* space = nullptr;
    std::vector<Ref<Body>> bodies;
    std::vector<Ref<Joint>> joints;
    Point gravity;
    double linearDrag = 0;
    double angularDrag = 0;
    // Per substep.
    double linearDamping = 1;
    double angularDamping = 1;
    std::uint64_t steps = 0;
    bool stepping = false;
    std::unordered_map<PairKey, Pair, PairKeyHash> pairs;
    std::vector<PairEvent> pendingEnds;
    std::vector<Ref<ListenerSlot>> listeners;
    std::uint64_t lastListenerId = 0;

    explicit Native(World& self) : self(self) {}

    void observe(Body& a, Body& b, Contact contact);
    void syncJoint(Joint& joint);
    void syncJointsOf(const Body& body);
    void endPairsOf(const Body& body);
    void detach(Body& body);
    void teardown();
    void dispatch(Phase phase, const std::vector<PairEvent>& events);
};

}  // namespace zubrix::physics
