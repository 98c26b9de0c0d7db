#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "phys/CraneConstants.h"
#include "platform/core/Object.h"

namespace zubrix {

namespace physics {
class Body;
}  // namespace physics

class FieldObject;
class BombObject;

// What the simulation and the scene know of a body of the crane world, kept as its user data.
struct BodyInfo {
    // Set for the bodies that the server names: prizes, obstacles, the bomb and the crane's arms and core.
    std::optional<std::int32_t> modelId;
    std::int32_t prizeType = PrizeType::NONE;
    std::optional<std::int32_t> prizeId;
    std::optional<std::string> prizeName;
    bool isPrize = false;
    bool isBomb = false;
    bool isCraneBody = false;
    // The inner sensor of a prize or obstacle, which a tap never picks.
    bool isSensorCopy = false;
    // The prize or obstacle that owns the body; empty for every other body.
    Weak<FieldObject> fieldObject;
    Weak<BombObject> bomb;
};

// The info that the body carries, none for a body without one.
const BodyInfo* infoOf(const physics::Body& body);

}  // namespace zubrix
