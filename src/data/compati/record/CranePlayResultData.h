#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// What reached the goal after a drop or an item's effect.
struct CranePlayResultData : RecordOf<CompatibleDataIO::ID_CranePlayResultData> {
    std::int32_t playId = 0;
    // In the order of arrival; null, never empty, when nothing arrived.
    std::optional<std::vector<std::int32_t>> modelIds;

    template <class Io> void fields(Io& io) {
        io("playId", playId);
        io("modelIds", modelIds);
    }
};

}  // namespace zubrix
