// Any text as an address either reads as a plain http or https address or as none, and what it reads as
// names only a host of letters, digits, points and hyphens that the text itself holds, in a text without a
// backslash: the web view's check of downloaded addresses rests on that.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/runtime/WebAddress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto address = zubrix::WebAddress::parse(text);
    if (!address) return 0;
    if (address->scheme != "http" && address->scheme != "https") std::abort();
    if (address->host.empty()) std::abort();
    for (const char letter : address->host)
        if (!std::islower(static_cast<unsigned char>(letter)) &&
            !std::isdigit(static_cast<unsigned char>(letter)) && letter != '.' && letter != '-')
            std::abort();
    std::string lowered(text);
    for (auto& letter : lowered) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    if (lowered.find(address->host) == std::string::npos) std::abort();
    if (text.find('\\') != std::string_view::npos) std::abort();
    return 0;
}
