#pragma once

#include <cstdint>
#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Float32.h"
#include "data/compati/Record.h"

namespace zubrix {

// The slope picture of a crane game and where it stands.
struct SlopeImageDef : RecordOf<CompatibleDataIO::ID_SlopeImageDef> {
    std::string imageName;
    double x = 0;
    double y = 0;
    double pivotX = 0;
    double pivotY = 0;

    template <class Io> void fields(Io& io) {
        io("imageName", imageName);
        io("x", f32(x));
        io("y", f32(y));
        io("pivotX", f32(pivotX));
        io("pivotY", f32(pivotY));
    }
};

}  // namespace zubrix
