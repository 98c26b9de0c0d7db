#pragma once

#include <cstdint>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// Holds nothing; its identifier stays taken.
struct SequenceTable : RecordOf<CompatibleDataIO::ID_SequenceTable> {
    // The body is empty.
    template <class Io> void fields(Io&) {}
};

}  // namespace zubrix
