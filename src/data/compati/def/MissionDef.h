/*
 * Describes one mission as a kind code, a target number and display data. A single template hands
 * the members to an io object, so the same list serves whichever Io type is used.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// One mission.
struct MissionDef : RecordOf<CompatibleDataIO::ID_MissionDef> {
    // The codes run from 1 to 9 without a gap. The type member starts at 0, which matches none of
    // them, so a default-built mission has no valid kind.
    static constexpr std::int32_t TYPE_GET_PRIZE = 1;
    static constexpr std::int32_t TYPE_GET_OBSTACLE = 2;
    static constexpr std::int32_t TYPE_USE_ITEM = 3;
    static constexpr std::int32_t TYPE_USE_TICKET = 4;
    static constexpr std::int32_t TYPE_ROULETTE = 5;
    static constexpr std::int32_t TYPE_CREDIT = 6;
    static constexpr std::int32_t TYPE_LOGIN = 7;
    static constexpr std::int32_t TYPE_CLEAR_OTHER = 8;
    static constexpr std::int32_t TYPE_CONSUME_MONEY = 9;

    std::int32_t id = 0;
    std::int16_t type = 0;
    std::string nameKey;
    std::int32_t goal = 0;
    std::int8_t difficult = 0;
    // No value and an empty list are two different states here; test for a value before reading
    // entries.
    std::optional<std::vector<std::string>> options;
    std::int32_t priority = 0;

    template <class Io> void fields(Io& io) {
        io("id", id);
        io("type", type);
        io("nameKey", nameKey);
        io("goal", goal);
        io("difficult", difficult);
        io("options", options);
        io("priority", priority);
    }
};

}  // namespace zubrix
