#include "platform/runtime/Clipboard.h"

#include <SDL.h>

#include "platform/core/Services.h"
#include "platform/runtime/Window.h"

namespace zubrix {
namespace {

// Without a window there is no system clipboard; the process keeps its own. The video subsystem outlives the
// window (see Window::open), so it is the window that decides, and the private text goes with the services.
struct PrivateClipboard {
    std::string text;
};

}  // namespace

std::string Clipboard::text() {
    if (!Window::isOpen()) return service<PrivateClipboard>().text;
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

void Clipboard::setText(const std::string& text) {
    if (!Window::isOpen() || SDL_SetClipboardText(text.c_str()) != 0) service<PrivateClipboard>().text = text;
}

}  // namespace zubrix
