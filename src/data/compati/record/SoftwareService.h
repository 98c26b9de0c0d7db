#pragma once

#include <cstdint>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// The terms on which a service is played.
struct SoftwareService : RecordOf<CompatibleDataIO::ID_SoftwareService> {
    std::int32_t z2d_service_id = 0;
    // Coins per credit before any discount.
    std::int32_t price = 0;
    // 0 for none.
    std::int32_t discountId = 0;
    std::int32_t crane_game_def_id = 0;

    template <class Io> void fields(Io& io) {
        io("z2d_service_id", z2d_service_id);
        io("price", price);
        io("discountId", discountId);
        io("crane_game_def_id", crane_game_def_id);
    }
};

}  // namespace zubrix
