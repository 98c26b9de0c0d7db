#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/Bytes.h"

namespace zubrix::physics {

// The opacity of a picture's pixels, read in place: rows from the top, one alpha byte in every pixel.
class AlphaView {
public:
    AlphaView() = default;
    // One byte a pixel.
    AlphaView(int width, int height, ByteView bytes) : AlphaView(width, height, bytes, 1, 0) {}
    // Pixels of `bytesPerPixel` bytes whose alpha is byte `channel`: (4, 3) for RGBA. Throws
    // std::invalid_argument for a negative side or too few bytes.
    AlphaView(int width, int height, ByteView bytes, int bytesPerPixel, int channel);

    // The pixels of a rectangle inside this view, such as one picture of an atlas. Throws when it reaches
    // outside.
    AlphaView region(int left, int top, int width, int height) const;

    int width() const { return width_; }
    int height() const { return height_; }
    // 0 outside the view.
    std::uint8_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
        return first[static_cast<std::ptrdiff_t>(y) * rowStep + static_cast<std::ptrdiff_t>(x) * pixelStep];
    }

private:
    int width_ = 0;
    int height_ = 0;
    const std::uint8_t* first = nullptr;
    std::ptrdiff_t pixelStep = 1;
    std::ptrdiff_t rowStep = 0;
};

}  // namespace zubrix::physics
