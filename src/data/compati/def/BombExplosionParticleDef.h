/*
 * Groups the blast bodies of one pattern in a single list, which fields() hands to the reader or
 * writer; a null list and an empty one are written differently.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"
#include "data/compati/def/CraneItemEffectBombExpDef.h"
#include "platform/core/Object.h"

namespace zubrix {

// One blast pattern.
struct BombExplosionParticleDef : RecordOf<CompatibleDataIO::ID_BombExplosionParticleDef> {
    std::optional<std::vector<Ref<CraneItemEffectBombExpDef>>> exps;

    template <class Io> void fields(Io& io) { io("exps", exps); }
};

}  // namespace zubrix
