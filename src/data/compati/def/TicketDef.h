/*
 * Describes a kind of ticket: how it is shown, how many may be used and what it is barred from.
 * Its members reach an io object through one template.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// One kind of ticket.
struct TicketDef : RecordOf<CompatibleDataIO::ID_TicketDef> {
    // The type member starts at 0, outside these three codes, so it has to be set before the
    // ticket is used.
    static constexpr std::int32_t TYPE_NORMAL = 1;
    static constexpr std::int32_t TYPE_TUTORIAL = 2;
    static constexpr std::int32_t TYPE_FREE_UNTIL_GET_PRIZE = 3;

    std::int32_t id = 0;
    // TYPE_NORMAL, TYPE_TUTORIAL or TYPE_FREE_UNTIL_GET_PRIZE.
    std::int8_t type = 0;
    std::string name;
    std::string desc;
    std::string icon;
    std::int32_t priority = 0;
    std::int32_t winNum = 0;
    // With int8_t the bounds end at 127. A useMin of 2 with a useMax of 0 means two or more.
    std::int8_t useMin = 0;
    // 0: no upper bound.
    std::int8_t useMax = 0;
    bool isCantUseItem = false;
    // 0: the ticket pays the whole play.
    std::int32_t discount = 0;
    // May hold no value at all, which differs from an empty list.
    std::optional<std::vector<std::int32_t>> cantUseCraneIds;

    template <class Io> void fields(Io& io) {
        io("id", id);
        io("type", type);
        io("name", name);
        io("desc", desc);
        io("icon", icon);
        io("priority", priority);
        io("winNum", winNum);
        io("useMin", useMin);
        io("useMax", useMax);
        io("isCantUseItem", isCantUseItem);
        io("discount", discount);
        io("cantUseCraneIds", cantUseCraneIds);
    }
};

}  // namespace zubrix
