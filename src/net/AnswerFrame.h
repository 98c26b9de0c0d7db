#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/core/Bytes.h"

namespace zubrix {

class AESEncryptor;
class WireValue;

// An answer of the server taken apart by its first byte: a negative code is an error, which carries at most
// a message; any other code frames the value, plain or enciphered, numbered or not.
//
// The body comes from outside: whatever cannot be taken apart raises ResponseMismatchError, and a value that
// does not decode raises DecodeError.
class AnswerFrame {
public:
    static AnswerFrame parse(ByteView body, const AESEncryptor& encryptor);

    std::int8_t code() const { return code_; }
    bool isError() const { return code_ < 0; }
    // The request number that a numbered answer carries.
    const std::optional<std::uint8_t>& sequence() const { return sequence_; }
    // The bytes after the framing: deciphered, without the number. Empty for an error.
    ByteView data() const { return ByteView(payload).subspan(start); }
    // The value and, when more bytes follow it, the extra list after it (else null).
    std::pair<WireValue, WireValue> values() const;

private:
    std::int8_t code_ = 0;
    std::optional<std::uint8_t> sequence_;
    Bytes payload;
    std::size_t start = 0;
};

}  // namespace zubrix
