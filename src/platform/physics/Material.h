#pragma once

namespace zubrix::physics {

// How a body's surface meets others. Two shapes in contact rub with the square root of the product of
// their frictions. Elasticity counts from 0 to 1; values outside are clamped, since a negative one means
// nothing and one above 1 adds energy.
struct Material {
    double elasticity = 0;
    double friction = 1;
    // Only its absence matters: a contact in which one side has no static friction rubs with a force of at
    // most World::FRICTION_FORCE_CAP, so that a gripping body that is pressed hard slides instead of jamming.
    double staticFriction = 1;
    // Gives a body its mass while none is set.
    double density = 1;

    static constexpr Material sand() { return {0, 0.45, 0.6, 1.6}; }

    friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace zubrix::physics
