#pragma once

#include "platform/core/Geometry.h"

namespace zubrix {

// Where a painter draws: a framebuffer (0: the window's) of `width` x `height` pixels, of which `viewport`
// shows the area `view` of stage points.
struct PaintTarget {
    unsigned framebuffer = 0;
    int width = 0;
    int height = 0;
    Rectangle viewport;
    Rectangle view;
    // Texture targets keep the top row first, so that they read like pictures.
    bool topRowFirst = false;

    friend bool operator==(const PaintTarget&, const PaintTarget&) = default;
};

}  // namespace zubrix
