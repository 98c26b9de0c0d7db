/*
 * Splits an event's text into keys and values by cutting one piece after another off its front.
 */
#include "platform/skeleton/Event.h"

namespace zubrix::skeleton {

Event::Parameters Event::parametersOf(std::string_view text) {
    Parameters parameters;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const auto piece = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // Stray commas add no empty key.
        if (piece.empty()) continue;
        const auto colon = piece.find(':');
        const auto key = piece.substr(0, colon);
        auto value = colon == std::string_view::npos ? std::string_view() : piece.substr(colon + 1);
        // "a:1:2,b" gives "a" the value "1" and "b" an empty one.
        value = value.substr(0, value.find(':'));
        parameters.insert_or_assign(std::string(key), std::string(value));
    }
    return parameters;
}

}  // namespace zubrix::skeleton
