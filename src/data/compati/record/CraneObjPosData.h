#pragma once

#include <cstdint>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Float32.h"
#include "data/compati/Record.h"

namespace zubrix {

// Where one object of the playfield stands.
struct CraneObjPosData : RecordOf<CompatibleDataIO::ID_CraneObjPosData> {
    // OBJ_TYPE_CRANE, OBJ_TYPE_PRIZE or OBJ_TYPE_OBSTACLE of ZubrixConstants.
    std::int8_t type = 0;
    // A crane part, an obstacle kind, or a prize.
    std::int32_t id = 0;
    // Simulation steps before the object appears.
    std::int32_t appearTime = 0;
    double scale = 0;
    // The body's model id in uploads, results and gotPrizeStates.
    std::int8_t mid = 0;
    double x = 0;
    double y = 0;
    double rot = 0;
    double rotVel = 0;

    template <class Io> void fields(Io& io) {
        io("type", type);
        io("id", id);
        io("appearTime", appearTime);
        io("scale", f32(scale));
        io("mid", mid);
        io("x", f32(x));
        io("y", f32(y));
        io("rot", f32(rot));
        io("rotVel", f32(rotVel));
    }
};

}  // namespace zubrix
