/*
 * Ties two bodies together with Chipmunk constraints: a pivot that holds a shared point and, for a
 * weld, a gear that also holds the relative angle. A joint is built outside any world, and its
 * constraints enter a space only once World syncs it. The setters write a limit to the native
 * state and to the constraints together, so that the getters report what Chipmunk was given.
 */
#include <cmath>
#include <stdexcept>

#include "platform/physics/chipmunk/Native.h"

namespace zubrix::physics {

const double Joint::DEFAULT_ERROR_BIAS = std::pow(0.7, 1 / World::STEP_SECONDS);

Joint::Native::~Native() {
    if (pivot) cpConstraintFree(pivot);
    if (gear) cpConstraintFree(gear);
}

Ref<Joint> Joint::pivot(Ref<Body> first, Ref<Body> second, Point anchor) {
    return Ref<Joint>(new Joint(Kind::Pivot, std::move(first), std::move(second), anchor));
}

Ref<Joint> Joint::weld(Ref<Body> first, Ref<Body> second, Point anchor) {
    return Ref<Joint>(new Joint(Kind::Weld, std::move(first), std::move(second), anchor));
}

Joint::Joint(Kind kind, Ref<Body> first, Ref<Body> second, Point anchor)
    : native_(std::make_unique<Native>()) {
    if (!first || !second || first == second)
        throw std::invalid_argument("physics: a joint needs two bodies");
    requireFinite(anchor, "an anchor");
    cpBody* a = first->native().body;
    cpBody* b = second->native().body;
    native_->kind = kind;
    // The world anchor is fixed in each body's own frame, from where the bodies stand now.
    native_->pivot =
        cpPivotJointNew2(a, b, cpBodyWorldToLocal(a, toCp(anchor)), cpBodyWorldToLocal(b, toCp(anchor)));
    cpConstraintSetCollideBodies(native_->pivot, cpFalse);
    if (kind == Kind::Weld) {
        // The gear holds b's angle minus a's as it is now: angles of 0.5 and 2.0 give a phase of
        // 1.5.
        native_->gear = cpGearJointNew(a, b, cpBodyGetAngle(b) - cpBodyGetAngle(a), 1);
        cpConstraintSetCollideBodies(native_->gear, cpFalse);
    }
    native_->first = std::move(first);
    native_->second = std::move(second);
    // Comes last because the setters read the kind and both constraints.
    setMaxForce(INFINITY);
    setErrorBias(DEFAULT_ERROR_BIAS);
}

Joint::~Joint() = default;

Joint::Kind Joint::kind() const {
    return native_->kind;
}

const Ref<Body>& Joint::first() const {
    return native_->first;
}

const Ref<Body>& Joint::second() const {
    return native_->second;
}

World* Joint::world() const {
    return native_->world;
}

bool Joint::isActive() const {
    const Native& joint = *native_;
    return joint.world && joint.first->world() == joint.world && joint.second->world() == joint.world &&
           (joint.first->type() == BodyType::Dynamic || joint.second->type() == BodyType::Dynamic);
}

double Joint::maxForce() const {
    return native_->maxForce;
}

void Joint::setMaxForce(double force) {
    if (std::isnan(force) || force <= 0)
        throw std::invalid_argument("physics: a joint's force must be positive");
    // The finite limit is also what maxForce() then returns.
    if (native_->kind == Kind::Weld && std::isinf(force)) force = WELD_UNLIMITED_FORCE;
    native_->maxForce = force;
    cpConstraintSetMaxForce(native_->pivot, force);
    if (native_->gear) cpConstraintSetMaxForce(native_->gear, force);
}

double Joint::errorBias() const {
    return native_->errorBias;
}

void Joint::setErrorBias(double bias) {
    // Negated so that NaN, which fails both comparisons, is refused too.
    if (!(bias >= 0 && bias <= 1)) throw std::invalid_argument("physics: an error bias lies from 0 to 1");
    native_->errorBias = bias;
    cpConstraintSetErrorBias(native_->pivot, bias);
    if (native_->gear) cpConstraintSetErrorBias(native_->gear, bias);
}

}  // namespace zubrix::physics
