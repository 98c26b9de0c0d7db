#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Bytes.h"

namespace zubrix::test {

// "00 0F a1" to its bytes; blanks are ignored.
inline Bytes hex(std::string_view text) {
    Bytes bytes;
    std::string digits;
    for (const char c : text)
        if (c != ' ') digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

}  // namespace zubrix::test
