#pragma once

#include <cstdint>

namespace zubrix::physics {

// Which shapes meet. Groups and masks are bit sets; a negative mask is every bit but those clear in it.
struct Filter {
    std::int32_t collisionGroup = 1;
    std::int32_t collisionMask = -1;
    std::int32_t sensorGroup = 1;
    std::int32_t sensorMask = -1;

    // Two solid shapes collide when each one's group shares a bit with the other's mask.
    bool collides(const Filter& other) const {
        return (collisionGroup & other.collisionMask) != 0 && (other.collisionGroup & collisionMask) != 0;
    }

    // A sensor senses a shape by the sensor groups and masks alone, whatever the collision masks say.
    bool senses(const Filter& other) const {
        return (sensorGroup & other.sensorMask) != 0 && (other.sensorGroup & sensorMask) != 0;
    }

    friend bool operator==(const Filter&, const Filter&) = default;
};

}  // namespace zubrix::physics
