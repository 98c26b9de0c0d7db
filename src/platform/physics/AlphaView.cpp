/*
 * Checks that a picture's layout fits its bytes, then finds pixels by a first byte and two steps,
 * copying nothing.
 */
#include "platform/physics/AlphaView.h"

#include <stdexcept>

namespace zubrix::physics {

AlphaView::AlphaView(int width, int height, ByteView bytes, int bytesPerPixel, int channel)
    : width_(width), height_(height), first(bytes.data() + channel), pixelStep(bytesPerPixel) {
    if (width < 0 || height < 0 || bytesPerPixel < 1 || channel < 0 || channel >= bytesPerPixel)
        throw std::invalid_argument("physics: an alpha view has a negative side or a bad pixel layout");
    rowStep = static_cast<std::ptrdiff_t>(width) * bytesPerPixel;
    if (static_cast<std::size_t>(rowStep) * static_cast<std::size_t>(height) > bytes.size())
        throw std::invalid_argument("physics: an alpha view has fewer bytes than pixels");
}

AlphaView AlphaView::region(int left, int top, int width, int height) const {
    // Subtracting the size, rather than adding it to the corner, cannot overflow once negatives
    // are ruled out: width 4 in a view of 10 allows left up to 6.
    if (left < 0 || top < 0 || width < 0 || height < 0 || left > width_ - width || top > height_ - height)
        throw std::invalid_argument("physics: a region reaches outside its picture");
    // The copy keeps the whole picture's row step, so each row of the part skips the pixels
    // outside it.
    AlphaView part = *this;
    part.width_ = width;
    part.height_ = height;
    part.first =
        first + static_cast<std::ptrdiff_t>(top) * rowStep + static_cast<std::ptrdiff_t>(left) * pixelStep;
    return part;
}

}  // namespace zubrix::physics
