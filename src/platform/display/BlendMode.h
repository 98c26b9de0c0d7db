#pragma once

#include <optional>
#include <string_view>

namespace zubrix {

// How a drawing meets what lies below it. All colours are premultiplied by their alpha.
enum class BlendMode {
    // Takes the parent's mode; the stage's is Normal.
    Auto,
    Normal,
    Add,
    Multiply,
    Screen,
    // Clears what lies below, where the drawing is opaque.
    Erase,
    // Replaces what lies below, alpha included.
    None,
};

// The names that layouts use: "auto", "normal", "add", "multiply", "screen", "erase", "none".
std::optional<BlendMode> blendModeNamed(std::string_view name);
std::string_view nameOf(BlendMode mode);

}  // namespace zubrix
