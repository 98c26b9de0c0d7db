#pragma once

#include <cstdint>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"
#include "data/compati/record/ItemParam.h"
#include "platform/core/Object.h"

namespace zubrix {

// The state of one mission.
struct MissionProgress : RecordOf<CompatibleDataIO::ID_MissionProgress> {
    std::int32_t missionId = 0;
    // The count reached; -1 when cleared.
    std::int32_t progress = 0;
    Ref<ItemParam> prize;

    template <class Io> void fields(Io& io) {
        io("missionId", missionId);
        io("progress", progress);
        io("prize", prize);
    }
};

}  // namespace zubrix
