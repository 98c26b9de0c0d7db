#pragma once

#include "platform/core/Object.h"

namespace zubrix {

class WireReader;
class WireWriter;
struct CraneObjPosDataSimple;

// A pose as a play log holds it: model id, position and rotation.
class CraneObjPosDataSimpleWrapper {
public:
    CraneObjPosDataSimpleWrapper();
    explicit CraneObjPosDataSimpleWrapper(Ref<CraneObjPosDataSimple> record);

    const Ref<CraneObjPosDataSimple>& posData() const { return record; }
    void setPosData(Ref<CraneObjPosDataSimple> data) { record = std::move(data); }

    void read4PlayLog(WireReader& in);
    void write4PlayLog(WireWriter& out) const;

private:
    Ref<CraneObjPosDataSimple> record;
};

}  // namespace zubrix
