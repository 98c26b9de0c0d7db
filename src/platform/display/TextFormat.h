#pragma once

#include <cstdint>
#include <string>

namespace zubrix {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Center, Bottom };

// How a text field asks its font to set a text.
struct TextFormat {
    // A name in the font registry.
    std::string font;
    // Points; the font scales its glyphs from its own size.
    double size = 12;
    std::uint32_t color = 0xFFFFFF;
    bool bold = false;
    HorizontalAlign horizontalAlign = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Center;
    // Extra points between lines.
    double leading = 0;
    double letterSpacing = 0;
    bool kerning = true;

    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

}  // namespace zubrix
