#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"
#include "data/compati/def/CraneItemEffectBombExpDef.h"
#include "platform/core/Object.h"

namespace zubrix {

// The parameters of the bomb item.
struct CraneItemEffectBomb : RecordOf<CompatibleDataIO::ID_CraneItemEffectBomb> {
    std::int8_t modelId = 0;
    // Null means the setting file's default pattern.
    std::optional<std::vector<Ref<CraneItemEffectBombExpDef>>> exps;
    std::int8_t ctrlSec = 0;

    template <class Io> void fields(Io& io) {
        io("modelId", modelId);
        io("exps", exps);
        io("ctrlSec", ctrlSec);
    }
};

}  // namespace zubrix
