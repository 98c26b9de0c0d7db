/*
 * Copies the opacity row by row from the top, in the order that a one-byte-a-pixel view reads it
 * back.
 */
#include "platform/physics/AlphaPlane.h"

#include <cstddef>

namespace zubrix::physics {

AlphaPlane::AlphaPlane(const AlphaView& source) : width(source.width()), height(source.height()) {
    alpha.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) alpha.push_back(source.at(x, y));
}

}  // namespace zubrix::physics
