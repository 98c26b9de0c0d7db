#include "platform/runtime/Clipboard.h"

#include <SDL.h>

#include "platform/core/Services.h"

namespace zubrix {
namespace {

// Without a window there is no system clipboard; the process keeps its own.
struct PrivateClipboard {
    std::string text;
};

}  // namespace

std::string Clipboard::text() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return service<PrivateClipboard>().text;
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

void Clipboard::setText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_SetClipboardText(text.c_str()) != 0)
        service<PrivateClipboard>().text = text;
}

}  // namespace zubrix
