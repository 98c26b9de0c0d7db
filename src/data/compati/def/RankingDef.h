/*
 * Names a ranking and bounds it with two time values, all passed by name to an io object.
 */
#pragma once

#include <cstdint>
#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// One ranking.
struct RankingDef : RecordOf<CompatibleDataIO::ID_RankingDef> {
    std::int32_t id = 0;
    std::string name;
    // Passed without f32: near 1.7e12 a 32-bit float moves in steps of 131072.
    double startMs = 0;
    double viewEndMs = 0;

    template <class Io> void fields(Io& io) {
        io("id", id);
        io("name", name);
        io("startMs", startMs);
        io("viewEndMs", viewEndMs);
    }
};

}  // namespace zubrix
