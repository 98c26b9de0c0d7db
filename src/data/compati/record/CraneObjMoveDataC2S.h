#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"
#include "data/compati/record/CraneObjPosDataC2S.h"
#include "platform/core/Object.h"

namespace zubrix {

// The snapshots gathered since the last upload, in the order taken.
struct CraneObjMoveDataC2S : RecordOf<CompatibleDataIO::ID_CraneObjMoveDataC2S> {
    std::optional<std::vector<Ref<CraneObjPosDataC2S>>> posDatas;

    template <class Io> void fields(Io& io) { io("posDatas", posDatas); }
};

}  // namespace zubrix
