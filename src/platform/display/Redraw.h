#pragma once

namespace zubrix {

// Changes that no stage sees, such as drawing into a render texture that an image shows, ask every display
// to draw its next frame.
class Redraw {
public:
    static void request();
    // Counts requests, so that each display can tell whether one came since it last drew.
    static unsigned generation();
};

}  // namespace zubrix
