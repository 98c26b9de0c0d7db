#pragma once

#include <cstdint>

namespace zubrix {

class WireReader;
class WireWriter;

// The arm parameters that the server set for one credit of a logged play.
struct CraneArmState {
    std::int8_t rouletteWinState = 0;
    std::int32_t fallTime = 0;
    // Logged from form version 3 on; 0 before.
    std::int32_t sideSpeed = 0;
    std::int32_t pushSpeed = 0;
    std::int32_t pushTime = 0;

    void read(WireReader& in, int version);
    void write(WireWriter& out, int version) const;
};

}  // namespace zubrix
