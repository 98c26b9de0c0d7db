#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zubrix {

// A markup code that is neither a wait, a named colour nor a colour value.
class MarkupError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The inline codes of UI texts: "@[" code "]". A code is a wait ("WAIT3" holds typing for three
// characters' time), a colour name of COLOR_TABLE, nothing (back to the format's colour), "r,g,b[,a]" in
// decimal or "0x" hexadecimal, or six or eight hexadecimal digits (RRGGBB, AARRGGBB). "@[" opens a code
// only when a "]" follows it; otherwise it is text. Positions count UTF-16 units.
class TextMarkup {
public:
    struct NamedColor {
        std::string_view name;
        std::uint32_t argb;
    };
    static constexpr NamedColor COLOR_TABLE[] = {
        {"WHITE", 0xFFFFFFFF}, {"RED", 0xFFD90000},    {"GREEN", 0xFF00FF00},
        {"BLUE", 0xFF006DD9},  {"YELLOW", 0xFFE57200}, {"VIOLET", 0xFF5C17E5},
        {"GRAY", 0xFF666666},  {"BLACK", 0xFF333333},  {"CLEAR", 0xFF000000},
    };

    enum class Kind { Wait, Color, FormatColor, Invalid };
    struct Code {
        Kind kind = Kind::Invalid;
        // The first unit after the closing "]".
        std::size_t end = 0;
        int wait = 0;
        std::uint32_t color = 0;
        // Between the brackets.
        std::u16string_view text;
    };

    // The code that begins at `at`, if one does.
    static std::optional<Code> codeAt(std::u16string_view text, std::size_t at);
    // Throws MarkupError for an invalid code, naming its text.
    static void check(const Code& code);

    // The text without its codes.
    static std::string plainText(std::string_view text);
    // The text without the codes that are invalid; `firstError` gets the first one's message.
    static std::string withoutInvalidCodes(std::string_view text, std::string* firstError = nullptr);
};

}  // namespace zubrix
