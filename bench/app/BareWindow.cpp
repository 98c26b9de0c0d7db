/*
 * Times a start with nothing of the app in it: one white frame in an offscreen window, from before
 * SDL's video start until glFinish returns. The callback and the clean-up fall outside the
 * measured time.
 */
#include "BareWindow.h"

#include <chrono>

#include <GLES2/gl2.h>
#include <SDL.h>

namespace zubrix {

double startBareWindow(const std::function<void()>& drawn) {
    const auto start = std::chrono::steady_clock::now();
    // The video driver is chosen when the subsystem starts, so the hint must come first; override
    // priority also beats the environment variable.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 640, 1136, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context) {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        glFinish();
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (context && drawn) drawn();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    return context ? elapsed : 0;
}

}  // namespace zubrix
