/*
 * Bundles the outcome of one use of the item, made of a win state, a time, a number and a flag,
 * for an io object to go through by name.
 */
#pragma once

#include <cstdint>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// The server's result of the arm-power item.
struct CraneItemEffectArmPower : RecordOf<CompatibleDataIO::ID_CraneItemEffectArmPower> {
    std::int8_t rouletteWinState = 0;
    std::int32_t prizeFallTime = 0;
    // An int8_t, so 127 is the largest number it can carry.
    std::int8_t winNum = 0;
    bool isGreatWin = false;

    template <class Io> void fields(Io& io) {
        io("rouletteWinState", rouletteWinState);
        io("prizeFallTime", prizeFallTime);
        io("winNum", winNum);
        io("isGreatWin", isGreatWin);
    }
};

}  // namespace zubrix
