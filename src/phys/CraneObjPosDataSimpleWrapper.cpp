/*
 * Moves a pose between a shared record and a play log, as a byte for the model id and three
 * floats, in the same order both ways.
 */
#include "phys/CraneObjPosDataSimpleWrapper.h"

#include "data/compati/WireReader.h"
#include "data/compati/WireWriter.h"
#include "data/compati/record/CraneObjPosDataSimple.h"

namespace zubrix {

CraneObjPosDataSimpleWrapper::CraneObjPosDataSimpleWrapper()
    : record(std::make_shared<CraneObjPosDataSimple>()) {}

// A null record is replaced by a fresh one, because reading and writing dereference it without a
// check.
CraneObjPosDataSimpleWrapper::CraneObjPosDataSimpleWrapper(Ref<CraneObjPosDataSimple> record)
    : record(record ? std::move(record) : std::make_shared<CraneObjPosDataSimple>()) {}

void CraneObjPosDataSimpleWrapper::read4PlayLog(WireReader& in) {
    auto& r = *record;
    r.mid = in.i8();
    r.x = in.f32();
    r.y = in.f32();
    r.rot = in.f32();
}

void CraneObjPosDataSimpleWrapper::write4PlayLog(WireWriter& out) const {
    const auto& r = *record;
    out.i8(r.mid);
    out.f32(r.x);
    out.f32(r.y);
    out.f32(r.rot);
}

}  // namespace zubrix
