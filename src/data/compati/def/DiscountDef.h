/*
 * Pairs a list of borders with a list of prices for one crane game definition, and visits the
 * members in wire order.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// One price discount.
struct DiscountDef : RecordOf<CompatibleDataIO::ID_DiscountDef> {
    std::int32_t id = 0;
    std::string name;
    // Each list has its own count and can be null by itself, so compare both lengths before
    // indexing one by the other.
    std::optional<std::vector<std::int32_t>> discountBoders;
    // Parallel to discountBoders.
    std::optional<std::vector<std::int32_t>> discountPrices;
    std::int32_t craneGameDefId = 0;

    template <class Io> void fields(Io& io) {
        io("id", id);
        io("name", name);
        io("discountBoders", discountBoders);
        io("discountPrices", discountPrices);
        io("craneGameDefId", craneGameDefId);
    }
};

}  // namespace zubrix
