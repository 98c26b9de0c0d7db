#pragma once

#include <string>

namespace zubrix::skeleton {

// One image of an atlas. The runtime knows it only by name and size, so that it needs no display: the
// caller binds each page to its texture, by the page's address, and makes pages of its own for images
// that it swaps in at run time.
struct Page {
    // The image's file name, which lies beside the atlas.
    std::string name;
    // In pixels.
    int width = 0;
    int height = 0;
    // Pixels a point.
    double scale = 1;
};

}  // namespace zubrix::skeleton
