#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zubrix::devserver {

// Where the server listens: an IPv4 loopback address (127.0.0.0/8) and a port, 0 for one that the system
// picks. The server never listens beyond loopback.
struct ListenAddress {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;

    // "HOST:PORT" or "HOST"; "localhost" stands for 127.0.0.1. Throws std::invalid_argument with a line
    // that a user can act on.
    static ListenAddress parse(std::string_view text);

    // "HOST:PORT", the form that the client's host option takes.
    std::string text() const;
};

}  // namespace zubrix::devserver
