/*
 * Works out an attachment's drawn size, each side by itself, and its matrix onto the bone.
 */
#include "platform/skeleton/Attachment.h"

#include <numbers>

namespace zubrix::skeleton {

double Attachment::shownWidth() const {
    return width ? *width : region ? region->untrimmedWidth() : 0;
}

double Attachment::shownHeight() const {
    return height ? *height : region ? region->untrimmedHeight() : 0;
}

Matrix Attachment::placement() const {
    // Scales first, then turns, then moves, so scale leaves x and y alone.
    return Matrix::translation(x, y) * Matrix::rotation(rotation * std::numbers::pi / 180) *
           Matrix::scaling(scaleX, scaleY);
}

}  // namespace zubrix::skeleton
