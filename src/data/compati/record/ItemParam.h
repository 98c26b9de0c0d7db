#pragma once

#include <cstdint>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// One grant to the user: what kind, which one, how many.
struct ItemParam : RecordOf<CompatibleDataIO::ID_ItemParam> {
    static constexpr std::int32_t TYPE_NONE = 0;
    static constexpr std::int32_t TYPE_RM = 1;
    static constexpr std::int32_t TYPE_FREE = 2;
    static constexpr std::int32_t TYPE_TICKET = 3;
    static constexpr std::int32_t TYPE_IN_CRANE = 4;
    static constexpr std::int32_t TYPE_MESSAGE = 100;

    // 0 nothing, 1 paid coins, 2 free coins, 3 tickets, 4 in-crane items, 100 a message only
    std::int32_t kind = 0;
    // A ticket definition for kind 3, a crane item definition for kind 4.
    std::int32_t id = 0;
    // Coins for kinds 1 and 2, a count for kinds 3 and 4.
    std::int32_t num = 0;

    template <class Io> void fields(Io& io) {
        io("kind", kind);
        io("id", id);
        io("num", num);
    }
};

}  // namespace zubrix
