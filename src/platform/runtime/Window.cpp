#include "platform/runtime/Window.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <fmt/core.h>

#include "platform/core/Guard.h"
#include "platform/core/Services.h"

namespace zubrix {
namespace {

constexpr int COLOUR_BITS = 8;
constexpr int STENCIL_BITS = 8;

struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool active = true;
    bool keepAwake = false;
    bool offscreen = false;
    // A presented frame that may still be drawing.
    bool framePending = false;
    Signal<> exposed;
    Signal<> activated;
    Signal<> deactivated;

    WindowState() = default;
    WindowState(const WindowState&) = delete;
    WindowState& operator=(const WindowState&) = delete;

    ~WindowState() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        // The video subsystem and the GL library stay loaded (see open()), for a later window to take up.
    }
};

WindowState& state() {
    return service<WindowState>();
}

[[noreturn]] void fail(const char* what) {
    throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
}

// The largest size of the shape that fits the usable part of the first screen.
PixelSize fitted(PixelSize shape) {
    SDL_Rect usable;
    if (shape.width <= 0 || shape.height <= 0 || SDL_GetDisplayUsableBounds(0, &usable) != 0) return shape;
    const double scale =
        std::min(static_cast<double>(usable.w) / shape.width, static_cast<double>(usable.h) / shape.height);
    return {std::max(1, static_cast<int>(shape.width * scale)),
            std::max(1, static_cast<int>(shape.height * scale))};
}

void setContextAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    // Asked for explicitly: SDL's default minor version of 1 finds no context under X.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, COLOUR_BITS);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, COLOUR_BITS);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, COLOUR_BITS);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, COLOUR_BITS);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, STENCIL_BITS);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

void Window::open(const WindowOptions& options) {
    auto& window = state();
    if (window.window) throw std::logic_error("the window is open already");
    if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    window.offscreen = options.offscreen;
    // A touch screen reports fingers, and must not also move the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // Long unfinished texts would otherwise arrive cut short.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    const bool up = SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // The subsystem has chosen its driver by now; the offscreen choice is this window's, not the process's.
    if (options.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!up) fail("There is no display to open the window on (for none, set SDL_VIDEODRIVER=offscreen)");
    setContextAttributes();
    // Loaded after the attributes, which choose the library. One reference of our own keeps the graphics
    // driver loaded for the run. Unloaded with the window, it would take the names of its allocations along,
    // and the leak checker could tell none of them from ours.
    if (SDL_GL_LoadLibrary(nullptr) != 0) fail("There is no OpenGL ES library");
    const PixelSize size = options.fitScreen ? fitted(options.size) : options.size;
    window.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(1, size.width), std::max(1, size.height),
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window.window) fail("The window could not be opened");
    window.context = SDL_GL_CreateContext(window.window);
    if (!window.context || SDL_GL_MakeCurrent(window.window, window.context) != 0) {
        const std::string reason = SDL_GetError();
        if (window.context) SDL_GL_DeleteContext(std::exchange(window.context, nullptr));
        SDL_DestroyWindow(std::exchange(window.window, nullptr));
        throw std::runtime_error(fmt::format(
            "The graphics driver offers no OpenGL ES 2.0 context with a stencil buffer: {}", reason));
    }
    // Vertical sync would hold every frame to the screen; the frame loop keeps its own pace.
    SDL_GL_SetSwapInterval(0);
    // SDL turns these on by itself; text input waits for a field, and the screen saver for setKeepAwake().
    SDL_StopTextInput();
    setKeepAwake(window.keepAwake);
}

bool Window::isOpen() {
    return state().window != nullptr;
}

PixelSize Window::size() {
    PixelSize size;
    if (const auto window = state().window) SDL_GL_GetDrawableSize(window, &size.width, &size.height);
    return size;
}

void Window::present() {
    const auto window = state().window;
    if (!window) return;
    SDL_GL_SwapWindow(window);
    // An offscreen window's swap hands nothing to the driver: a software rasteriser would then keep every
    // frame's queued drawing, and the memory grew by hundreds of megabytes over a play. A flush does not
    // wait.
    glFlush();
    state().framePending = state().offscreen;
}

void Window::awaitPresented() {
    if (!std::exchange(state().framePending, false) || !state().window) return;
    glFinish();
}

Signal<>& Window::exposed() {
    return state().exposed;
}

bool Window::isActive() {
    return state().active;
}

void Window::setActive(bool active) {
    auto& window = state();
    if (window.active == active) return;
    window.active = active;
    guarded([&] { (active ? window.activated : window.deactivated).emit(); });
}

Signal<>& Window::activated() {
    return state().activated;
}

Signal<>& Window::deactivated() {
    return state().deactivated;
}

void Window::setKeepAwake(bool keepAwake) {
    auto& window = state();
    window.keepAwake = keepAwake;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (keepAwake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool Window::keepsAwake() {
    return state().keepAwake;
}

}  // namespace zubrix
