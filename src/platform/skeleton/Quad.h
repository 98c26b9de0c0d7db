#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Geometry.h"
#include "platform/skeleton/BlendMode.h"
#include "platform/skeleton/Page.h"

namespace zubrix::skeleton {

// One picture to draw: a part of a page mapped onto four points of the model.
struct Quad {
    const Page* page = nullptr;
    // On the page, 0 to 1 across.
    Rectangle uv;
    // The picture's top left, top right, bottom right and bottom left, in the model's points.
    std::array<Point, 4> corners;
    // 0xRRGGBB, and the alpha that multiplies the picture's.
    std::uint32_t color = 0xFFFFFF;
    double alpha = 1;
    BlendMode blend = BlendMode::Normal;
};

}  // namespace zubrix::skeleton
