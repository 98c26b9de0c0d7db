#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "phys/CraneArmState.h"
#include "phys/CraneItemEffect4PlayLog.h"
#include "platform/core/Object.h"

namespace zubrix {

struct CraneObjPosDataSimple;

// One timed event of a logged credit; which payload it carries follows its type.
struct PlayLogAction {
    static constexpr std::int8_t ACTION_START = 1;
    static constexpr std::int8_t ACTION_RESUME = 2;
    static constexpr std::int8_t ACTION_OBJ_MOVE = 3;
    static constexpr std::int8_t ACTION_CRANE_DOWN = 4;
    static constexpr std::int8_t ACTION_1PLAY_END = 5;
    static constexpr std::int8_t ACTION_CONTINUE = 6;
    static constexpr std::int8_t ACTION_POS_RESET = 7;
    static constexpr std::int8_t ACTION_USE_ITEM = 8;
    static constexpr std::int8_t ACTION_USE_ITEM_END = 9;
    static constexpr std::int8_t ACTION_FIRST_CRANE_ARM = 10;
    static constexpr std::int8_t ACTION_GET_OBJ = 11;
    static constexpr std::int8_t ACTION_OBJ_MOVE2 = 12;
    // Where the objects of a goal action are put, whatever the log holds.
    static constexpr double GOT_X = 80;
    static constexpr double GOT_Y = 750;

    // Milliseconds from the start of the first credit.
    std::int32_t timeMs = 0;
    std::int8_t type = 0;
    std::int32_t objMoveSequence = 0;
    std::vector<Ref<CraneObjPosDataSimple>> posDatas;
    std::optional<CraneArmState> armState;
    std::optional<CraneItemEffect4PlayLog> itemEffect;

    void read(WireReader& in, int version);
    void write(WireWriter& out, int version) const;
};

}  // namespace zubrix
