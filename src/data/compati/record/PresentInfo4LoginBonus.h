/*
 * Tells which login bonus applies, which entry of its table is due and what is granted, with a
 * message to go along.
 */
#pragma once

#include <cstdint>
#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// Today's login bonus.
struct PresentInfo4LoginBonus : RecordOf<CompatibleDataIO::ID_PresentInfo4LoginBonus> {
    std::int32_t loginBonusId = 0;
    // Today's entry in the bonus's prize table.
    std::int8_t prizeIdx = 0;
    // The grant is stored as three flat members, not as a nested record, so they must be set
    // together.
    std::int8_t item_type = 0;
    std::int32_t item_id = 0;
    std::int32_t item_num = 0;
    std::string message;

    template <class Io> void fields(Io& io) {
        io("loginBonusId", loginBonusId);
        io("prizeIdx", prizeIdx);
        io("item_type", item_type);
        io("item_id", item_id);
        io("item_num", item_num);
        io("message", message);
    }
};

}  // namespace zubrix
