#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Bytes.h"

namespace zubrix::devserver {

// The first byte of an answer: how the rest is framed, or a server error.
class ServerCodes {
public:
    static constexpr int ENCRYPTED_WITH_SEQUENCE = 64;
    static constexpr int ENCRYPTED = 78;
    static constexpr int PLAIN_WITH_SEQUENCE = 112;
    // Every login-time answer.
    static constexpr int PLAIN = 125;

    static constexpr int SESSION_CLOSED = -2;
    static constexpr int MAINTENANCE = -3;
    static constexpr int CONGESTION = -4;
    static constexpr int INVALID_REQUEST = -6;
    static constexpr int REJECT_WITH_MESSAGE = -8;

    // An answer of only an error code.
    static Bytes error(int code) { return {static_cast<std::uint8_t>(code)}; }
    // A refusal that the client shows: the code, then the text's UTF-8 length in 16 bits and its bytes.
    static Bytes rejection(std::string_view text);
};

}  // namespace zubrix::devserver
