/*
 * Gathers the settings of a quake in two groups, one for surface velocity and one for
 * displacement, after a gravity flag. An io object receives them in declaration order.
 */
#pragma once

#include <cstdint>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Float32.h"
#include "data/compati/Record.h"

namespace zubrix {

// The parameters of the quake item.
struct CraneItemEffectQuake : RecordOf<CompatibleDataIO::ID_CraneItemEffectQuake> {
    bool zeroGravity = false;
    double surfaceVelx = 0;
    double surfaceVelxByLoop = 0;
    double surfaceVely = 0;
    double surfaceVelyByLoop = 0;
    // This count and the interval below are shared by the x and y surface velocities.
    std::int32_t surfaceLoopNum = 0;
    double surfaceIntervalSec = 0;
    // Displacement has its own count, delta and time for each axis, so x and y can be set apart,
    // for example 3 loops in x and 0 in y.
    std::int32_t dispLoopCntx = 0;
    double dispDeltax = 0;
    double dispTimeSecx = 0;
    std::int32_t dispLoopCnty = 0;
    double dispDeltay = 0;
    double dispTimeSecy = 0;

    template <class Io> void fields(Io& io) {
        io("zeroGravity", zeroGravity);
        io("surfaceVelx", f32(surfaceVelx));
        io("surfaceVelxByLoop", f32(surfaceVelxByLoop));
        io("surfaceVely", f32(surfaceVely));
        io("surfaceVelyByLoop", f32(surfaceVelyByLoop));
        io("surfaceLoopNum", surfaceLoopNum);
        io("surfaceIntervalSec", f32(surfaceIntervalSec));
        io("dispLoopCntx", dispLoopCntx);
        io("dispDeltax", f32(dispDeltax));
        io("dispTimeSecx", f32(dispTimeSecx));
        io("dispLoopCnty", dispLoopCnty);
        io("dispDeltay", f32(dispDeltay));
        io("dispTimeSecy", f32(dispTimeSecy));
    }
};

}  // namespace zubrix
