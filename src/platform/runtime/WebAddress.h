#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zubrix {

// An http or https address read strictly, so that what is checked is what a browser would open: no blank,
// control or non-ASCII character, no backslash, no credentials, a host of letters, digits, points and
// hyphens, and a port of digits. Scheme and host are compared without regard to case.
struct WebAddress {
    // "http" or "https".
    std::string scheme;
    // In lower case, without the port.
    std::string host;

    // None for any other address.
    static std::optional<WebAddress> parse(std::string_view url);
};

}  // namespace zubrix
