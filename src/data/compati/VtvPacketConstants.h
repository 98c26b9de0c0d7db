#pragma once

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// The holder of an earlier protocol's constants, none of which the client uses. Its identifier stays
// taken; its body is empty.
struct VtvPacketConstants : RecordOf<CompatibleDataIO::ID_VtvPacketConstants> {
    template <class Io> void fields(Io&) {}
};

}  // namespace zubrix
