#include "devserver/ServerCodes.h"

#include <algorithm>

#include "data/compati/VtvServletConstants.h"

namespace zubrix::devserver {

namespace {
constexpr std::size_t MAX_TEXT_BYTES = 0xFFFF;
}

Bytes ServerCodes::rejection(std::string_view text) {
    // A text too long for its length field is cut, at the start of a character.
    auto length = std::min(text.size(), MAX_TEXT_BYTES);
    while (length < text.size() && length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    text = text.substr(0, length);
    Bytes answer = error(VtvServletConstants::RESPONSE_REJECT_WITH_MESSAGE);
    answer.push_back(static_cast<std::uint8_t>(text.size() >> 8));
    answer.push_back(static_cast<std::uint8_t>(text.size() & 0xFF));
    answer.insert(answer.end(), text.begin(), text.end());
    return answer;
}

}  // namespace zubrix::devserver
