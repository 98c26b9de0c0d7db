/*
 * Converts text between UTF-8 and UTF-16 so that broken input turns into U+FFFD instead of an
 * exception. Both directions mend the text before the library converts it, and the length and
 * single-character helpers go through them.
 */
#include "platform/core/Utf.h"

#include <iterator>

#include <utf8cpp/utf8.h>

namespace zubrix {
namespace {

constexpr char16_t REPLACEMENT = 0xFFFD;

bool isLeadSurrogate(char16_t unit) {
    return (unit & 0xFC00) == 0xD800;
}

bool isTrailSurrogate(char16_t unit) {
    return (unit & 0xFC00) == 0xDC00;
}

}  // namespace

std::u16string toUtf16(std::string_view text) {
    // The blank ends a sequence that is cut off by the end of the text, on which the library would throw.
    std::u16string units = utf8::utf8to16(utf8::replace_invalid(std::string(text) + ' '));
    units.pop_back();
    return units;
}

std::string toUtf8(std::u16string_view text) {
    std::u16string whole(text);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A lead followed by a trail is a whole pair and is stepped over; the library would throw
        // on either half alone.
        if (isLeadSurrogate(whole[i]) && i + 1 < whole.size() && isTrailSurrogate(whole[i + 1]))
            ++i;
        else if (isLeadSurrogate(whole[i]) || isTrailSurrogate(whole[i]))
            whole[i] = REPLACEMENT;
    }
    return utf8::utf16to8(whole);
}

std::size_t utf16Length(std::string_view text) {
    return toUtf16(text).size();
}

std::string utf8Of(char32_t c) {
    std::u16string units;
    // U+1F600 leaves 0xF600 after the subtraction, which gives the pair 0xD83D, 0xDE00.
    if (c >= 0x10000) {
        units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
        units.push_back(static_cast<char16_t>(c));
    }
    return toUtf8(units);
}

}  // namespace zubrix
