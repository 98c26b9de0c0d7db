#pragma once

#include "platform/core/Bytes.h"
#include "platform/physics/AlphaView.h"

namespace zubrix::physics {

// A copy of a picture's opacity alone, one byte a pixel: what tracing outlines reads, at a quarter of the
// memory of the RGBA picture, which can then go.
class AlphaPlane {
public:
    AlphaPlane() = default;
    explicit AlphaPlane(const AlphaView& source);

    bool isEmpty() const { return alpha.empty(); }
    // Valid while the plane lives.
    AlphaView view() const { return AlphaView(width, height, alpha); }

private:
    int width = 0;
    int height = 0;
    Bytes alpha;
};

}  // namespace zubrix::physics
