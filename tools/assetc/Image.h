#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zubrix::assetc {

// Pixels from the top row down, four bytes a pixel in the order R, G, B, A, alpha not premultiplied.
struct Image {
    static constexpr int BYTES_PER_PIXEL = 4;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(int width, int height)
        : width(width), height(height), rgba(static_cast<std::size_t>(width) * height * BYTES_PER_PIXEL) {}

    std::uint8_t* at(int x, int y) {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * BYTES_PER_PIXEL;
    }
    const std::uint8_t* at(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * BYTES_PER_PIXEL;
    }

    std::string encodePng() const;
};

}  // namespace zubrix::assetc
