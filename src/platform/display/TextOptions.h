#pragma once

namespace zubrix {

// How a font fits a text into a field's area.
struct TextOptions {
    bool wordWrap = true;
    // Shrinks the text until it fits the field.
    bool autoScale = false;

    friend bool operator==(const TextOptions&, const TextOptions&) = default;
};

}  // namespace zubrix
