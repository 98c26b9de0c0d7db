/*
 * Holds one product's numbers and texts, which fields() passes to the reader or writer in wire
 * order.
 */
#pragma once

#include <cstdint>
#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// One coin product.
struct ChargeItemDef : RecordOf<CompatibleDataIO::ID_ChargeItemDef> {
    std::int32_t rm = 0;
    std::int32_t free = 0;
    std::int32_t price = 0;
    std::string product_id;
    std::int32_t id = 0;
    std::string name;
    bool isCampaign = false;
    std::string icon;
    std::int8_t onlyFirstType = 0;

    // Names stay off the wire, so order is the layout: swapping rm and free would still compile
    // but exchange their values in existing data.
    template <class Io> void fields(Io& io) {
        io("rm", rm);
        io("free", free);
        io("price", price);
        io("product_id", product_id);
        io("id", id);
        io("name", name);
        io("isCampaign", isCampaign);
        io("icon", icon);
        io("onlyFirstType", onlyFirstType);
    }
};

}  // namespace zubrix
