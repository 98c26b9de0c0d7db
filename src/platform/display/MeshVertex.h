#pragma once

#include <array>
#include <cstdint>

namespace zubrix {

// A corner of a quad, as meshes hand it to the painter: position in the mesh's space, coordinates in its
// texture's GL texture, straight (not premultiplied) colour 0xRRGGBB and alpha.
struct MeshVertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    std::uint32_t color = 0xFFFFFF;
    float alpha = 1;
};

// The order of a quad's corners, as fractions of its width and height: top left, top right, bottom left,
// bottom right.
inline constexpr std::array<std::array<double, 2>, 4> QUAD_CORNERS{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};

}  // namespace zubrix
