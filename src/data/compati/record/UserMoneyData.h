#pragma once

#include <cstdint>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// The player's balances.
struct UserMoneyData : RecordOf<CompatibleDataIO::ID_UserMoneyData> {
    // Paid coins, spent first.
    std::int32_t coin = 0;
    std::int32_t free_coin = 0;

    template <class Io> void fields(Io& io) {
        io("coin", coin);
        io("free_coin", free_coin);
    }
};

}  // namespace zubrix
