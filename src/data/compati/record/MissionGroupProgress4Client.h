#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"
#include "data/compati/record/MissionProgress.h"
#include "platform/core/Object.h"

namespace zubrix {

// The missions of one group.
struct MissionGroupProgress4Client : RecordOf<CompatibleDataIO::ID_MissionGroupProgress4Client> {
    // As restLimit of TicketDetail; -1 shows nothing.
    std::int32_t restLimit = 0;
    std::optional<std::vector<Ref<MissionProgress>>> progresses;

    template <class Io> void fields(Io& io) {
        io("restLimit", restLimit);
        io("progresses", progresses);
    }
};

}  // namespace zubrix
