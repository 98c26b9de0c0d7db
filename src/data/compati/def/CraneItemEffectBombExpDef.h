/*
 * Holds the angle and the physical measures of one blast body, and passes them to the reader or
 * writer in wire order.
 */
#pragma once

#include <cstdint>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Float32.h"
#include "data/compati/Record.h"

namespace zubrix {

// One blast body of a bomb's explosion.
struct CraneItemEffectBombExpDef : RecordOf<CompatibleDataIO::ID_CraneItemEffectBombExpDef> {
    // Degrees, y growing downward.
    std::int32_t angle = 0;
    double yOffSet = 0;
    double time = 0;
    double velocity = 0;
    double mass = 0;
    double scale = 0;

    template <class Io> void fields(Io& io) {
        io("angle", angle);
        // The doubles from here on are written as singles, which makes the body 24 bytes: four for
        // the angle and five times four.
        io("yOffSet", f32(yOffSet));
        io("time", f32(time));
        io("velocity", f32(velocity));
        io("mass", f32(mass));
        io("scale", f32(scale));
    }
};

}  // namespace zubrix
