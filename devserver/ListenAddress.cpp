/*
 * Turns the text of a listen option into a checked host and port, and back into text. The host has
 * to pass the loopback test before parse returns, whether it was given as a number or as the one
 * name that is translated.
 */
#include "devserver/ListenAddress.h"

#include <charconv>
#include <stdexcept>

#include <arpa/inet.h>
#include <fmt/format.h>

namespace zubrix::devserver {
namespace {

constexpr std::uint32_t LOOPBACK_NET = 0x7F000000;
constexpr std::uint32_t LOOPBACK_MASK = 0xFF000000;

// inet_pton takes dotted IPv4 numbers alone, so names, IPv6 and an empty host fail here. The
// address arrives in network byte order and is turned to host order before the mask is applied.
bool isLoopback(const std::string& host) {
    in_addr address{};
    return inet_pton(AF_INET, host.c_str(), &address) == 1 &&
           (ntohl(address.s_addr) & LOOPBACK_MASK) == LOOPBACK_NET;
}

}  // namespace

ListenAddress ListenAddress::parse(std::string_view text) {
    ListenAddress address;
    const auto colon = text.rfind(':');
    // Without a colon the position is npos, and the whole text becomes the host.
    address.host = std::string(text.substr(0, colon));
    if (colon != std::string_view::npos) {
        const auto port = text.substr(colon + 1);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        // from_chars stops at the first non-digit: "80a" yields 80 with the end at "a", hence the
        // test that all was consumed.
        if (port.empty() || error != std::errc() || end != port.data() + port.size() || value > 0xFFFF)
            throw std::invalid_argument(
                fmt::format("the port of \"{}\" is not a number from 0 to 65535", text));
        address.port = static_cast<std::uint16_t>(value);
    }
    if (address.host == "localhost") address.host = "127.0.0.1";
    if (!isLoopback(address.host))
        throw std::invalid_argument(fmt::format(
            "\"{}\" is not a loopback address: the server listens on 127.x.y.z only", address.host));
    return address;
}

std::string ListenAddress::text() const {
    return fmt::format("{}:{}", host, port);
}

}  // namespace zubrix::devserver
