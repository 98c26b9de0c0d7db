/*
 * Moves a start position between a shared record and a play log. The scale comes last, and just in
 * versions that carry it; for older ones, reading derives it from the object's type.
 */
#include "phys/CraneObjPosDataWrapper.h"

#include "data/compati/WireReader.h"
#include "data/compati/WireWriter.h"
#include "data/compati/record/CraneObjPosData.h"
#include "phys/CranePlayLogData.h"

namespace zubrix {

namespace {

constexpr double OLD_OBJECT_SCALE = 0.9;
constexpr std::int8_t TYPE_PRIZE = 1;
constexpr std::int8_t TYPE_OBSTACLE = 2;

}  // namespace

CraneObjPosDataWrapper::CraneObjPosDataWrapper() : record(std::make_shared<CraneObjPosData>()) {}

CraneObjPosDataWrapper::CraneObjPosDataWrapper(Ref<CraneObjPosData> record)
    : record(record ? std::move(record) : std::make_shared<CraneObjPosData>()) {}

void CraneObjPosDataWrapper::read4PlayLog(WireReader& in, int version) {
    auto& r = *record;
    r.mid = in.i8();
    r.x = in.f32();
    r.y = in.f32();
    r.rot = in.f32();
    r.type = in.i8();
    r.id = in.i32();
    r.appearTime = in.i32();
    if (version >= CranePlayLogData::VERSION_SCALES) {
        r.scale = in.f32();
    } else {
        // Needs the type read above: in an old log a prize or obstacle, type 1 or 2, gets 0.9 and
        // another type gets 1.
        r.scale = r.type == TYPE_PRIZE || r.type == TYPE_OBSTACLE ? OLD_OBJECT_SCALE : 1;
    }
}

void CraneObjPosDataWrapper::write4PlayLog(WireWriter& out, int version) const {
    const auto& r = *record;
    out.i8(r.mid);
    out.f32(r.x);
    out.f32(r.y);
    out.f32(r.rot);
    out.i8(r.type);
    out.i32(r.id);
    out.i32(r.appearTime);
    // The version must be the one the log will be read with, or the reader would take the scale
    // for the start of the next value.
    if (version >= CranePlayLogData::VERSION_SCALES) out.f32(r.scale);
}

}  // namespace zubrix
