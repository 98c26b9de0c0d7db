#pragma once

#include <cstdint>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Float32.h"
#include "data/compati/Record.h"

namespace zubrix {

// The pose of one body in a position upload.
struct CraneObjPosDataSimple : RecordOf<CompatibleDataIO::ID_CraneObjPosDataSimple> {
    std::int8_t mid = 0;
    double x = 0;
    double y = 0;
    double rot = 0;
    double rotVel = 0;

    template <class Io> void fields(Io& io) {
        io("mid", mid);
        io("x", f32(x));
        io("y", f32(y));
        io("rot", f32(rot));
        io("rotVel", f32(rotVel));
    }
};

}  // namespace zubrix
