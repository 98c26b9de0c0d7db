#pragma once

#include <memory>

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

namespace zubrix::physics {

class Body;
class World;

// Joins two bodies at an anchor point. A pivot holds the point together and lets the bodies turn; a weld
// also holds the angle between them that they had when it was made. The two bodies never collide.
//
// A joint acts while it and both its bodies are in the same world; a weld holds the angle only while one of
// its bodies may turn, which is when a dynamic body's rotation is not locked.
class Joint {
public:
    // A weld is never unlimited: a stiff weld stores a pressing impulse that flings its bodies apart once
    // its limit is lowered. Setting an infinite force on a weld gives this.
    static constexpr double WELD_UNLIMITED_FORCE = 100000;
    // The fraction of a joint's error that is left after one second.
    static const double DEFAULT_ERROR_BIAS;

    enum class Kind { Pivot, Weld };

    // The anchor is in world coordinates, with the bodies where they are now. Throws for one body twice.
    static Ref<Joint> pivot(Ref<Body> first, Ref<Body> second, Point anchor);
    static Ref<Joint> weld(Ref<Body> first, Ref<Body> second, Point anchor);

    Joint(const Joint&) = delete;
    Joint& operator=(const Joint&) = delete;
    ~Joint();

    Kind kind() const;
    const Ref<Body>& first() const;
    const Ref<Body>& second() const;
    World* world() const;
    // Whether it holds its bodies in the next step.
    bool isActive() const;

    // Greatest force (and, for a weld's angle, torque) with which it holds. Pivots start unlimited.
    double maxForce() const;
    void setMaxForce(double force);
    // From 0 to 1.
    double errorBias() const;
    void setErrorBias(double bias);

    struct Native;
    Native& native() const { return *native_; }

private:
    friend class World;

    Joint(Kind kind, Ref<Body> first, Ref<Body> second, Point anchor);

    std::unique_ptr<Native> native_;
};

}  // namespace zubrix::physics
