#include "devserver/ServerCodes.h"

#include <algorithm>

#include "data/compati/VtvServletConstants.h"

namespace zubrix::devserver {

namespace {
constexpr std::size_t MAX_TEXT_BYTES = 0xFFFF;
}

Bytes ServerCodes::rejection(std::string_view text) {
    text = text.substr(0, std::min(text.size(), MAX_TEXT_BYTES));
    Bytes answer = error(VtvServletConstants::RESPONSE_REJECT_WITH_MESSAGE);
    answer.push_back(static_cast<std::uint8_t>(text.size() >> 8));
    answer.push_back(static_cast<std::uint8_t>(text.size() & 0xFF));
    answer.insert(answer.end(), text.begin(), text.end());
    return answer;
}

}  // namespace zubrix::devserver
