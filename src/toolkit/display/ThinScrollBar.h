#pragma once

#include <cstdint>

#include "platform/core/Object.h"

namespace zubrix {

class ScrollBar;

// The narrow scroll bar of the game's lists: a square thumb of 5 points, a little see-through, which
// stretches along the bar to the share of the content in view and takes no touches.
class ThinScrollBar {
public:
    static constexpr double THUMB_SIZE = 5;
    static constexpr double THUMB_ALPHA = 0.8;
    static constexpr std::uint32_t ORANGE = 0xFF5722;

    ThinScrollBar() = delete;

    static Ref<ScrollBar> vertical(std::uint32_t color = ORANGE);
};

}  // namespace zubrix
