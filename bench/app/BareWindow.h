#pragma once

#include <functional>

namespace zubrix {

// Opens a bare SDL window with a GL context of the attributes that the app asks for, draws one frame and
// waits for it, calls `drawn`, then closes it again. The real time to the frame in seconds, or 0 with
// SDL_GetError() when there is no such window.
double startBareWindow(const std::function<void()>& drawn = {});

}  // namespace zubrix
