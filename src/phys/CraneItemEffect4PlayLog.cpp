/*
 * Reads and writes one item use, whose type byte decides what follows it: arm parameters, a bomb's
 * model id or nothing.
 */
#include "phys/CraneItemEffect4PlayLog.h"

#include "data/compati/WireReader.h"
#include "data/compati/WireWriter.h"

namespace zubrix {

void CraneItemEffect4PlayLog::read(WireReader& in, int version) {
    itemId = in.i32();
    effectType = in.i8();
    // Cleared so that a reused record does not still report isArmPower().
    armState.reset();
    if (effectType == EFFECT_ARM_POWER) {
        armState.emplace().read(in, version);
    } else if (effectType == EFFECT_BOMB) {
        bombModelId = in.i8();
    }
}

void CraneItemEffect4PlayLog::write(WireWriter& out, int version) const {
    out.i32(itemId);
    out.i8(effectType);
    // A missing state is written with its defaults, since the reader expects the fields from the
    // type alone.
    if (effectType == EFFECT_ARM_POWER) {
        (armState ? *armState : CraneArmState{}).write(out, version);
    } else if (effectType == EFFECT_BOMB) {
        out.i8(bombModelId);
    }
}

}  // namespace zubrix
