#pragma once

#include <string>

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/skeleton/Page.h"

namespace zubrix::skeleton {

// A picture on a page. A picture whose clear border was trimmed away keeps the size it had before, so
// that it is placed as if whole.
struct Region {
    std::string name;
    Ref<const Page> page;
    // The pixels on the page.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Where those pixels lay in the untrimmed picture, and its size, in pixels.
    int left = 0;
    int top = 0;
    int fullWidth = 0;
    int fullHeight = 0;

    // All of a page: an image that the caller swaps in.
    static Region whole(Ref<const Page> page);

    // On the page, 0 to 1 across.
    Rectangle uv() const;
    // The untrimmed picture's size, in points.
    double untrimmedWidth() const { return fullWidth / page->scale; }
    double untrimmedHeight() const { return fullHeight / page->scale; }
};

}  // namespace zubrix::skeleton
