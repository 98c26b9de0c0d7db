#pragma once

#include <map>

#include "platform/core/Object.h"

namespace zubrix {

class Texture;

// One character of a bitmap font, in the font's own points.
struct BitmapGlyph {
    char32_t id = 0;
    // Null for a glyph that shows nothing, such as a space.
    Ref<Texture> texture;
    double xOffset = 0;
    double yOffset = 0;
    double xAdvance = 0;
    // Extra advance when this glyph follows the key.
    std::map<char32_t, double> kernings;

    double width() const;
    double height() const;
    double kerning(char32_t previous) const {
        const auto found = kernings.find(previous);
        return found == kernings.end() ? 0 : found->second;
    }
};

}  // namespace zubrix
