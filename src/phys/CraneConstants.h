#pragma once

#include <cstdint>

#include "platform/physics/Tags.h"

namespace zubrix {

// Collision groups of the crane world's bodies; two solid shapes meet when each group meets the other's mask.
struct CollisionGroup {
    static constexpr std::int32_t BORDER = 1;
    static constexpr std::int32_t PRIZE = 2;
    static constexpr std::int32_t CRANE_CORE = 4;
    static constexpr std::int32_t CRANE_ARM = 8;
    static constexpr std::int32_t CRANE_ARM_LIMIT = 16;
    static constexpr std::int32_t CRANE_BAR = 32;
    static constexpr std::int32_t FLOOR = 64;
    static constexpr std::int32_t BOMB_ITEM = 1024;
};

// What an object of the field is to the scene and the goal.
struct PrizeType {
    static constexpr std::int32_t NONE = -1;
    static constexpr std::int32_t MAIN = 0;
    static constexpr std::int32_t SUB = 1;
    static constexpr std::int32_t OBSTACLE = 2;
    static constexpr std::int32_t BOMB = 3;
};

// The tags by which the contact listeners tell the world's bodies apart.
struct CallbackType {
    using Tag = physics::Tag;
    static constexpr Tag NORMAL_COLLISION{0};
    static constexpr Tag PRIZE{1};
    static constexpr Tag FLOOR_COLLISION{2};
    static constexpr Tag REGION_LEFT{3};
    static constexpr Tag REGION_RIGHT{4};
    static constexpr Tag REGION_UP{5};
    static constexpr Tag REGION_LEFT_BRAKE{6};
    static constexpr Tag REGION_UP_BRAKE{7};
    static constexpr Tag REGION_GET{8};
    static constexpr Tag CRANE_ARM{9};
    static constexpr Tag CRANE_BODY{10};
    static constexpr Tag CB_SENSOR_TOP{11};
    static constexpr Tag CB_SENSOR_MID{12};
    static constexpr Tag CB_SENSOR_BTM{13};
    static constexpr Tag CB_SENSOR_LEFT{14};
    static constexpr Tag CB_SENSOR_RIGHT{15};
    static constexpr Tag CB_SENSOR_REGION{16};
    static constexpr Tag CB_SENSOR_LIMIT_CENTER{17};
    static constexpr Tag CB_SENSOR_LIMIT_ARM{18};
};

}  // namespace zubrix
