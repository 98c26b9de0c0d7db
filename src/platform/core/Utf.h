#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts are UTF-8 std::strings; lengths and indexes that the player or the server sees count UTF-16 units.
// Nothing here throws: a broken sequence becomes U+FFFD.
namespace zubrix {

std::u16string toUtf16(std::string_view text);
std::string toUtf8(std::u16string_view text);
std::size_t utf16Length(std::string_view text);
// One code point, as UTF-8.
std::string utf8Of(char32_t c);

}  // namespace zubrix
