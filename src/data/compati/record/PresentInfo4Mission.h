/*
 * Identifies a mission and its group, then states the grant and a message, all handed to an io
 * object by name.
 */
#pragma once

#include <cstdint>
#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// A mission prize.
struct PresentInfo4Mission : RecordOf<CompatibleDataIO::ID_PresentInfo4Mission> {
    std::int32_t missionId = 0;
    std::int32_t groupId = 0;
    // Only an int8_t, so a kind code above 127 does not fit; id and number have 32 bits.
    std::int8_t item_type = 0;
    std::int32_t item_id = 0;
    std::int32_t item_num = 0;
    std::string message;

    template <class Io> void fields(Io& io) {
        io("missionId", missionId);
        io("groupId", groupId);
        io("item_type", item_type);
        io("item_id", item_id);
        io("item_num", item_num);
        io("message", message);
    }
};

}  // namespace zubrix
