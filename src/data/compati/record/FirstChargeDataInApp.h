/*
 * Links a store item to its bonus and to a second charge item id, three integers that an io object
 * takes by name.
 */
#pragma once

#include <cstdint>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// The first-purchase bonus of a store item.
struct FirstChargeDataInApp : RecordOf<CompatibleDataIO::ID_FirstChargeDataInApp> {
    std::int32_t itemId = 0;
    std::int32_t freeBonus = 0;
    // A separate id from itemId; 0 until it is set.
    std::int32_t equivalentPriceChargeItemId = 0;

    template <class Io> void fields(Io& io) {
        io("itemId", itemId);
        io("freeBonus", freeBonus);
        io("equivalentPriceChargeItemId", equivalentPriceChargeItemId);
    }
};

}  // namespace zubrix
