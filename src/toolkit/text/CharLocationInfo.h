#pragma once

#include <cstdint>

namespace zubrix {

struct BitmapGlyph;

// One placed glyph of a laid-out text. The glyph belongs to the font that laid the text out, so a holder
// of records keeps that font alive.
struct CharLocationInfo {
    const BitmapGlyph* glyph = nullptr;
    // From the font's own size to the laid-out size.
    double scale = 1;
    // The glyph image's top left in the field, in points.
    double x = 0;
    double y = 0;
    // ARGB from markup, or the format's colour; drawing uses the red, green and blue bytes.
    std::uint32_t color = 0;
    // The character's index in the text, markup included, in UTF-16 units.
    std::size_t idx = 0;
    // The sum of the waits before the glyph.
    int waitCount = 0;
    bool visible = true;
};

}  // namespace zubrix
