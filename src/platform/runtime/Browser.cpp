#include "platform/runtime/Browser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include <SDL.h>

#include "platform/core/Services.h"

namespace zubrix {
namespace {

// Schemes that name a web page or hand a message to an app; never one that names a local file or runs code.
constexpr std::array<std::string_view, 8> SAFE_SCHEMES = {"http", "https",  "mailto",    "tel",
                                                          "sms",  "market", "itms-apps", "itms-appss"};

struct BrowserState {
    Browser::Opener opener;
};

std::string schemeOf(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return {};
    std::string scheme;
    for (const char c : url.substr(0, colon)) {
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte) && c != '+' && c != '-' && c != '.') return {};
        scheme += static_cast<char>(std::tolower(byte));
    }
    return scheme;
}

bool isSafe(std::string_view url) {
    // Blanks and control characters could split the address in the hands of a program that receives it.
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; }))
        return false;
    const std::string scheme = schemeOf(url);
    if (std::find(SAFE_SCHEMES.begin(), SAFE_SCHEMES.end(), scheme) == SAFE_SCHEMES.end()) return false;
    // A web address names its host.
    const bool web = scheme == "http" || scheme == "https";
    return !web || (url.substr(scheme.size()).starts_with("://") && url.size() > scheme.size() + 3);
}

}  // namespace

bool Browser::open(const std::string& url) {
    if (!isSafe(url)) return false;
    if (const auto& opener = service<BrowserState>().opener) return opener(url);
    // SDL hands the address to the desktop's opener as one argument, without a shell.
    return SDL_OpenURL(url.c_str()) == 0;
}

void Browser::setOpener(Opener opener) {
    service<BrowserState>().opener = std::move(opener);
}

}  // namespace zubrix
