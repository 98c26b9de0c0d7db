/*
 * Reads and writes the arm parameters of a play log in one field order, which both methods must
 * share because the values are written without names.
 */
#include "phys/CraneArmState.h"

#include "data/compati/WireReader.h"
#include "data/compati/WireWriter.h"
#include "phys/CranePlayLogData.h"

namespace zubrix {

void CraneArmState::read(WireReader& in, int version) {
    rouletteWinState = in.i8();
    fallTime = in.i32();
    // Read from an older log, this would swallow pushSpeed and shift what follows.
    if (version >= CranePlayLogData::VERSION_SCALES) sideSpeed = in.i32();
    pushSpeed = in.i32();
    pushTime = in.i32();
}

void CraneArmState::write(WireWriter& out, int version) const {
    out.i8(rouletteWinState);
    out.i32(fallTime);
    if (version >= CranePlayLogData::VERSION_SCALES) out.i32(sideSpeed);
    out.i32(pushSpeed);
    out.i32(pushTime);
}

}  // namespace zubrix
