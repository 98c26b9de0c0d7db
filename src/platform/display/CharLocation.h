#pragma once

#include <cstddef>
#include <cstdint>

namespace zubrix {

struct BitmapGlyph;

// Where a glyph goes in a text field's area, in the field's points; `scale` takes the font's size to the
// format's. `index` counts UTF-16 units of the text.
struct CharLocation {
    const BitmapGlyph* glyph = nullptr;
    double x = 0;
    double y = 0;
    double scale = 1;
    std::size_t index = 0;
    std::uint32_t color = 0xFFFFFF;
};

}  // namespace zubrix
