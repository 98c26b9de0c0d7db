/*
 * Makes regions that cover a page, and converts pixels to page fractions.
 */
#include "platform/skeleton/Region.h"

#include <utility>

namespace zubrix::skeleton {

Region Region::whole(Ref<const Page> page) {
    const int width = page->width;
    const int height = page->height;
    // Braces evaluate left to right, so the name is read before the move.
    return {page->name, std::move(page), 0, 0, width, height, 0, 0, width, height};
}

Rectangle Region::uv() const {
    const double across = page->width;
    const double down = page->height;
    return {x / across, y / down, width / across, height / down};
}

}  // namespace zubrix::skeleton
