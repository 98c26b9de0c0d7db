#pragma once

#include "platform/core/Object.h"

namespace zubrix {

class WireReader;
class WireWriter;
struct CraneObjPosData;

// A start position as a play log holds it, in an order of its own and without the rotation speed.
class CraneObjPosDataWrapper {
public:
    CraneObjPosDataWrapper();
    explicit CraneObjPosDataWrapper(Ref<CraneObjPosData> record);

    const Ref<CraneObjPosData>& posData() const { return record; }
    void setPosData(Ref<CraneObjPosData> data) { record = std::move(data); }

    void read4PlayLog(WireReader& in, int version);
    void write4PlayLog(WireWriter& out, int version) const;

private:
    Ref<CraneObjPosData> record;
};

}  // namespace zubrix
