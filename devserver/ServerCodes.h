#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Bytes.h"

namespace zubrix::devserver {

// Answers of only a server error: the first byte of an answer, negative, and for a refusal with a message
// the text. The codes are those of VtvServletConstants.
class ServerCodes {
public:
    // An answer of only an error code.
    static Bytes error(int code) { return {static_cast<std::uint8_t>(code)}; }
    // A refusal that the client shows: the code, then the text's UTF-8 length in 16 bits and its bytes.
    static Bytes rejection(std::string_view text);
};

}  // namespace zubrix::devserver
