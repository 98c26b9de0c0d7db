#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zubrix {

// Text helpers for what the screens show. Indexes and lengths count UTF-16 units.
class StringUtil {
public:
    // Removes white space at the start and at the end of every line; a line break counts as white space,
    // so blank lines go together with the breaks around them.
    static std::string trim(std::string_view text);

    // The shortest text that reads back as the same number: no point for a whole number, the exponent form
    // from 1e21 on ("1e+21") and below 1e-6.
    static std::string numberToString(double number);

    // The number's text with "," between every three digits of its whole part: 1234567 is "1,234,567".
    static std::string getNumStringCommas(double number);

    // `number` filled with leading zeros to `digits` characters, or cut to its last `digits` characters:
    // with 2 digits, 5 is "05" and 123 is "23".
    static std::string getNumStringUnderDigit(int number, int digits);

    static bool startsWith(std::string_view input, std::string_view prefix);
    static bool endsWith(std::string_view input, std::string_view suffix);

    // The index of the first match of `pattern`, a regular expression, without regard to case; -1 for none.
    // Throws for a pattern that is not a regular expression.
    static int searchIgnoreCase(std::string_view input, const std::string& pattern);

    // Every occurrence, from left to right and without overlap. An empty `search` puts `replacement`
    // between every two characters.
    static std::string replaceAll(std::string_view input, std::string_view search,
                                  std::string_view replacement);
    static std::string removeAll(std::string_view input, std::string_view search);
    // The first occurrence of `placeholder` only, as the UI texts' "%1$d" and "%1$s" are filled.
    static std::string replaceFirst(std::string text, std::string_view placeholder, std::string_view value);

    // A whole number in decimal, with an optional sign and nothing else; none for any other text and for
    // a number outside 32 bits.
    static std::optional<std::int32_t> parseInt(std::string_view text);

    // Replaces "%1" by the first value, "%2" by the second and so on, in that order over the whole result
    // so far. A placeholder is the whole number after "%": "%10" is the tenth value, never the first.
    static std::string format(std::string_view pattern, const std::vector<std::string>& values);
};

}  // namespace zubrix
