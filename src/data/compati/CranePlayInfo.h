#pragma once

#include <cstdint>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// The states of a play as the server reports them. As a record its body is empty.
struct CranePlayInfo : RecordOf<CompatibleDataIO::ID_CranePlayInfo> {
    // The opening, before the player confirms the first credit.
    static constexpr std::int32_t STATE_PRE_START = 1;
    static constexpr std::int32_t STATE_WAIT_POS_FIX = 2;
    static constexpr std::int32_t STATE_WAIT_CHARGE_INIT = 3;
    static constexpr std::int32_t STATE_PLAYING = 4;
    static constexpr std::int32_t STATE_WAIT_CONTINUE = 5;
    static constexpr std::int32_t STATE_WAIT_CHARGE = 6;
    static constexpr std::int32_t STATE_FINISH = 7;

    template <class Io> void fields(Io&) {}
};

}  // namespace zubrix
