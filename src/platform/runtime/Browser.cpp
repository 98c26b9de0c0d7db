#include "platform/runtime/Browser.h"

#include <SDL.h>

#include "platform/core/Services.h"
#include "platform/runtime/WebAddress.h"

namespace zubrix {
namespace {

struct BrowserState {
    Browser::Opener opener;
};

}  // namespace

bool Browser::open(const std::string& url) {
    // Only web pages: no other scheme is needed by a game page, and others can start programs.
    if (!WebAddress::parse(url)) return false;
    if (const auto& opener = service<BrowserState>().opener) return opener(url);
    // SDL hands the address to the desktop's opener as one argument, without a shell.
    return SDL_OpenURL(url.c_str()) == 0;
}

void Browser::setOpener(Opener opener) {
    service<BrowserState>().opener = std::move(opener);
}

}  // namespace zubrix
