/*
 * Splits a URL into a lower-case scheme and host, and answers nothing where a piece does not fit,
 * rather than repairing it. parse() judges the bytes of the whole text first, then cuts off
 * scheme, authority and port in turn. The port is checked but not kept.
 */
#include "platform/runtime/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace zubrix {
namespace {

constexpr std::size_t MAX_PORT_DIGITS = 5;
constexpr int MAX_PORT = 65535;

std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

bool isHostCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}

// The length is tested before std::stoi, which throws on an empty text or a value too large for
// int; five digits reach 99999 at most.
bool isPort(std::string_view port) {
    if (port.empty() || port.size() > MAX_PORT_DIGITS || !std::all_of(port.begin(), port.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return false;
    return std::stoi(std::string(port)) <= MAX_PORT;
}

}  // namespace

std::optional<WebAddress> WebAddress::parse(std::string_view url) {
    // Readers differ on what these mean: a browser drops tabs and blanks, and reads "\" as "/".
    if (std::any_of(url.begin(), url.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte <= ' ' || byte >= 0x7F || c == '\\';
        }))
        return std::nullopt;
    const auto colon = url.find("://");
    if (colon == std::string_view::npos) return std::nullopt;
    WebAddress address;
    address.scheme = lower(url.substr(0, colon));
    if (address.scheme != "http" && address.scheme != "https") return std::nullopt;
    const auto rest = url.substr(colon + 3);
    const auto authority = rest.substr(0, rest.find_first_of("/?#"));
    const auto portColon = authority.find(':');
    const auto host = authority.substr(0, portColon);
    if (host.empty() || !std::all_of(host.begin(), host.end(), isHostCharacter)) return std::nullopt;
    if (portColon != std::string_view::npos && !isPort(authority.substr(portColon + 1))) return std::nullopt;
    address.host = lower(host);
    return address;
}

}  // namespace zubrix
