#pragma once

#include <cstdint>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// The push filter bit of one service category.
struct PushCategoryBitDef : RecordOf<CompatibleDataIO::ID_PushCategoryBitDef> {
    std::int32_t id = 0;
    std::int32_t bit = 0;

    template <class Io> void fields(Io& io) {
        io("id", id);
        io("bit", bit);
    }
};

}  // namespace zubrix
