#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Bytes.h"

namespace zubrix {

// A picture in memory: rows from the top, four bytes a pixel in the order R, G, B, A, alpha not
// premultiplied. A decoded picture remembers the file that it came from until its pixels change, so that
// whoever must bring it back later can keep the small file instead of the pixels.
class Bitmap {
public:
    static constexpr int BYTES_PER_PIXEL = 4;
    static constexpr int MAX_SIDE = 8192;

    Bitmap() = default;
    // Throws for a side that is negative or above MAX_SIDE.
    Bitmap(int width, int height, std::uint32_t argb = 0);

    // PNG or JPEG. Throws for anything else, and for a picture that is damaged, cut short or too large.
    static Bitmap decode(ByteView bytes);
    // Readies the image libraries on this thread. Once it has run, decode() may also run on other threads,
    // until resetServices().
    static void prepareDecoding();
    static Bitmap load(const std::string& path);
    Bytes encodePng() const;
    void savePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return pixels.empty(); }

    // Writable pixels: from here on the picture is no longer its file's.
    std::uint8_t* data() {
        encoded_.reset();
        return pixels.data();
    }
    const std::uint8_t* data() const { return pixels.data(); }
    ByteView bytes() const { return pixels; }
    // The PNG or JPEG file that decodes to exactly these pixels; null when there is none.
    const std::shared_ptr<const Bytes>& encoded() const { return encoded_; }

    // As 0xAARRGGBB. Outside the picture, reading gives 0 and writing does nothing.
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t argb);

    // Equal pictures have equal pixels, whatever they were decoded from.
    friend bool operator==(const Bitmap& a, const Bitmap& b) {
        return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels == b.pixels;
    }

private:
    int width_ = 0;
    int height_ = 0;
    Bytes pixels;
    std::shared_ptr<const Bytes> encoded_;
};

}  // namespace zubrix
