#pragma once

#include <string>

#include "platform/core/Geometry.h"
#include "platform/core/Signal.h"

namespace zubrix {

struct PixelSize {
    int width = 0;
    int height = 0;

    friend bool operator==(PixelSize, PixelSize) = default;
};

struct WindowOptions {
    std::string title;
    PixelSize size;
    // Takes `size` only as a shape, and opens the largest window of that shape that fits the screen.
    bool fitScreen = false;
    // Draws to memory and needs no display.
    bool offscreen = false;
};

// The one window, with an OpenGL ES 2.0 context (8-bit colour and stencil) that is current from open() until
// the services are reset. Open it before any service that holds GL objects, so that it goes last.
class Window {
public:
    // Throws, with a line that a user can act on, when there is no display or no context.
    static void open(const WindowOptions& options);
    static bool isOpen();

    // Of the default framebuffer. Pointer positions are in the same pixels.
    static PixelSize size();
    // Shows what was drawn. The framebuffer is undefined afterwards, except offscreen, where it is kept.
    static void present();
    // Waits until the last presented frame is drawn, where the swap does not: an offscreen window's. Called
    // before drawing the next, so that a software rasteriser holds one frame at a time (with frames run back
    // to back it held several, some hundred megabytes), while the frame's other work still runs beside it.
    static void awaitPresented();
    // The window has lost its picture or changed its size: draw again, even if nothing moved.
    static Signal<>& exposed();

    // The app starts active, and is in the background while the window lacks the focus.
    static bool isActive();
    // Emits activated() or deactivated() when this is a change.
    static void setActive(bool active);
    static Signal<>& activated();
    static Signal<>& deactivated();

    // Holds off the screen saver.
    static void setKeepAwake(bool keepAwake);
    static bool keepsAwake();
};

}  // namespace zubrix
