/*
 * Converts one logged action to and from its wire form: time, type, then the payload that the type
 * calls for. Both directions choose the payload through the same two predicates, so a new type
 * with positions or an arm state must be added there to keep them in step.
 */
#include "phys/PlayLogAction.h"

#include "data/compati/DecodeError.h"
#include "data/compati/WireReader.h"
#include "data/compati/WireWriter.h"
#include "data/compati/record/CraneObjPosDataSimple.h"
#include "phys/CraneObjPosDataSimpleWrapper.h"
#include "phys/CranePlayLogData.h"

namespace zubrix {

namespace {

constexpr std::size_t SHORT_RECORD_SIZE = 13;

bool hasPositions(std::int8_t type) {
    return type == PlayLogAction::ACTION_OBJ_MOVE || type == PlayLogAction::ACTION_POS_RESET ||
           type == PlayLogAction::ACTION_GET_OBJ || type == PlayLogAction::ACTION_OBJ_MOVE2;
}

bool hasArmState(std::int8_t type) {
    return type == PlayLogAction::ACTION_CONTINUE || type == PlayLogAction::ACTION_FIRST_CRANE_ARM;
}

}  // namespace

void PlayLogAction::read(WireReader& in, int version) {
    timeMs = in.i32();
    type = in.i8();
    // Clears payloads left from an earlier read into the same action. The move sequence is not
    // reset and counts only for ACTION_OBJ_MOVE2.
    posDatas.clear();
    armState.reset();
    itemEffect.reset();
    if (type == ACTION_OBJ_MOVE2) objMoveSequence = in.i32();
    if (hasPositions(type)) {
        const auto count = CranePlayLogData::readCount8(in, SHORT_RECORD_SIZE);
        for (std::size_t i = 0; i < count; ++i) {
            CraneObjPosDataSimpleWrapper wrapper;
            wrapper.read4PlayLog(in);
            // The logged position is still read, to move the reader past it, and then replaced.
            if (type == ACTION_GET_OBJ) {
                wrapper.posData()->x = GOT_X;
                wrapper.posData()->y = GOT_Y;
            }
            posDatas.push_back(wrapper.posData());
        }
    }
    if (hasArmState(type)) armState.emplace().read(in, version);
    if (type == ACTION_USE_ITEM) itemEffect.emplace().read(in, version);
}

void PlayLogAction::write(WireWriter& out, int version) const {
    out.i32(timeMs);
    out.i8(type);
    if (type == ACTION_OBJ_MOVE2) out.i32(objMoveSequence);
    if (hasPositions(type)) {
        CranePlayLogData::writeCount8(out, posDatas.size());
        for (const auto& record : posDatas) CraneObjPosDataSimpleWrapper(record).write4PlayLog(out);
    }
    // A missing payload is written as a default one, because the reader expects it from the type
    // alone and would otherwise lose its place.
    if (hasArmState(type)) (armState ? *armState : CraneArmState{}).write(out, version);
    if (type == ACTION_USE_ITEM) (itemEffect ? *itemEffect : CraneItemEffect4PlayLog{}).write(out, version);
}

}  // namespace zubrix
