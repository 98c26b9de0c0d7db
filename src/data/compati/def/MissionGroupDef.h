/*
 * Pairs a mission group's id with its kind code and passes both by name to an io object.
 */
#pragma once

#include <cstdint>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// One mission group.
struct MissionGroupDef : RecordOf<CompatibleDataIO::ID_MissionGroupDef> {
    // A default-built group has type 0, which is none of these codes.
    static constexpr std::int32_t TYPE_DAILY = 1;
    static constexpr std::int32_t TYPE_WEEKLY = 2;
    static constexpr std::int32_t TYPE_EVENT = 3;
    static constexpr std::int32_t TYPE_NORMAL = 4;

    std::int32_t id = 0;
    std::int8_t type = 0;

    template <class Io> void fields(Io& io) {
        io("id", id);
        io("type", type);
    }
};

}  // namespace zubrix
