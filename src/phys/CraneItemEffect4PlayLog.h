#pragma once

#include <cstdint>
#include <optional>

#include "phys/CraneArmState.h"

namespace zubrix {

// One use of an in-crane item in a logged play.
struct CraneItemEffect4PlayLog {
    static constexpr std::int8_t EFFECT_ARM_POWER = 1;
    static constexpr std::int8_t EFFECT_QUAKE = 2;
    static constexpr std::int8_t EFFECT_BOMB = 3;

    std::int32_t itemId = 0;
    std::int8_t effectType = 0;
    // The arm power's parameters.
    std::optional<CraneArmState> armState;
    // The bomb's model id.
    std::int8_t bombModelId = 0;

    bool isArmPower() const { return armState.has_value(); }

    void read(WireReader& in, int version);
    void write(WireWriter& out, int version) const;
};

}  // namespace zubrix
