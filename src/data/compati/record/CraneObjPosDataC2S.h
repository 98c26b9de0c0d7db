/*
 * Groups the poses of several bodies under one sequence number and play number, as one element of
 * a larger upload.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"
#include "data/compati/record/CraneObjPosDataSimple.h"
#include "platform/core/Object.h"

namespace zubrix {

// One snapshot of the moving bodies.
struct CraneObjPosDataC2S : RecordOf<CompatibleDataIO::ID_CraneObjPosDataC2S> {
    // Never empty.
    std::optional<std::vector<Ref<CraneObjPosDataSimple>>> posDatas;
    std::int32_t sequence = 0;
    // At least 1.
    std::int32_t playNum = 0;

    // A default-built snapshot has no list and a playNum of 0, so both must be filled before it is
    // passed here.
    template <class Io> void fields(Io& io) {
        io("posDatas", posDatas);
        io("sequence", sequence);
        io("playNum", playNum);
    }
};

}  // namespace zubrix
