/*
 * Trims, formats, searches and parses text that arrives as UTF-8. Where single characters matter,
 * as in trim or an empty search in replaceAll, the text goes to UTF-16 units and back; plain
 * searches run on the bytes. Number output is layered: getNumStringCommas groups what
 * numberToString returns, and that leaves the digits of finite, non-zero values to shortestText.
 */
#include "util/StringUtil.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <regex>

#include "platform/core/Utf.h"

namespace zubrix {
namespace {

bool isLineBreak(char16_t unit) {
    return unit == u'\n' || unit == u'\r' || unit == 0x2028 || unit == 0x2029;
}

bool isSpace(char16_t unit) {
    switch (unit) {
        case u' ':
        case u'\t':
        case u'\v':
        case u'\f':
        case 0x00A0:
        case 0x1680:
        case 0x202F:
        case 0x205F:
        case 0x3000:
        case 0xFEFF: return true;
        default: return isLineBreak(unit) || (unit >= 0x2000 && unit <= 0x200A);
    }
}

// JavaScript's Number to text, from the shortest round-tripping digits.
std::string shortestText(double number) {
    // Room enough for a positive double: at most 17 digits, a point, "e", a sign and three
    // exponent digits make 23 characters. Callers take care of zero, the sign, NaN and infinity.
    std::array<char, 32> buffer{};
    const auto end =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), number, std::chars_format::scientific)
            .ptr;
    const std::string_view scientific(buffer.data(), end);
    const auto e = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    // std::from_chars accepts "-" but not "+", so a plus sign is skipped.
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), end, exponent);
    const int k = static_cast<int>(digits.size());
    // n is the place of the decimal point counted from the first digit: 1234.5 is written
    // "1.2345e+03", so digits is "12345", k is 5 and n is 4.
    const int n = exponent + 1;
    constexpr int FIXED_LIMIT = 21;
    constexpr int SMALL_LIMIT = -6;
    // Whole numbers: 1500 has the digits "15" and n = 4, so two zeros follow.
    if (k <= n && n <= FIXED_LIMIT) return digits + std::string(n - k, '0');
    if (0 < n && n <= FIXED_LIMIT) return digits.substr(0, n) + "." + digits.substr(n);
    // 0.00012 has the digits "12" and n = -3, so three zeros stand between the point and the
    // digits.
    if (SMALL_LIMIT < n && n <= 0) return "0." + std::string(-n, '0') + digits;
    std::string text = digits.substr(0, 1);
    if (k > 1) text += "." + digits.substr(1);
    return text + "e" + (n - 1 < 0 ? "-" : "+") + std::to_string(std::abs(n - 1));
}

}  // namespace

std::string StringUtil::trim(std::string_view text) {
    const std::u16string units = toUtf16(text);
    const std::size_t size = units.size();
    // The end of the text counts as a line end, so trailing white space goes even without a final
    // break.
    const auto atLineEnd = [&](std::size_t at) { return at == size || isLineBreak(units[at]); };
    std::u16string kept;
    std::size_t at = 0;
    while (at < size) {
        std::size_t run = 0;
        while (at + run < size && isSpace(units[at + run])) ++run;
        std::size_t matched = 0;
        if (at == 0 || isLineBreak(units[at - 1])) {
            matched = run;
        } else {
            // Away from a line start only the longest part of the run that stops at a line end may
            // go. In "a  \n b" the two blanks after "a" are dropped, the break is kept because
            // length 0 matches there, and the blank after it then goes as a line start: "a\nb". A
            // blank between two words finds no line end and stays.
            for (std::size_t length = run + 1; length-- > 0;) {
                if (atLineEnd(at + length)) {
                    matched = length;
                    break;
                }
            }
        }
        // Nothing to remove here, so one unit is kept; this also moves the loop forward when the
        // match is empty.
        if (matched == 0) kept += units[at++];
        at += matched;
    }
    return toUtf8(kept);
}

std::string StringUtil::numberToString(double number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number < 0 ? "-Infinity" : "Infinity";
    // Negative zero compares equal to 0 and so loses its sign.
    if (number == 0) return "0";
    return number < 0 ? "-" + shortestText(-number) : shortestText(number);
}

std::string StringUtil::getNumStringCommas(double number) {
    const std::string text = numberToString(number);
    const std::size_t first = text.find_first_of("0123456789");
    if (first == std::string::npos) return text;
    // Only the first run of digits is grouped; a sign before it and a fraction or exponent after
    // it are copied as they are: -1234.5 gives "-1,234.5".
    std::size_t last = first;
    while (last < text.size() && text[last] >= '0' && text[last] <= '9') ++last;
    std::string grouped = text.substr(0, first);
    for (std::size_t at = first; at < last; ++at) {
        grouped += text[at];
        const std::size_t left = last - at - 1;
        // left counts the whole-part digits still to come: in 1234567 a comma follows the 1 (six
        // left) and the 4 (three left).
        if (left > 0 && left % 3 == 0) grouped += ',';
    }
    return grouped + text.substr(last);
}

std::string StringUtil::getNumStringUnderDigit(int number, int digits) {
    std::string prefix;
    // One zero for each power of ten that the number does not reach: 5 with 3 digits is below 100
    // and below 10, so it gets "00". The loop ends at 10^1, which leaves 0 its own digit.
    for (int d = digits - 1; d >= 1; --d) {
        if (static_cast<double>(number) >= std::pow(10.0, d)) break;
        prefix += '0';
    }
    const std::string text = std::to_string(number);
    if (!prefix.empty()) return prefix + text;
    if (digits <= 0) return {};
    return text.size() <= static_cast<std::size_t>(digits) ? text : text.substr(text.size() - digits);
}

bool StringUtil::startsWith(std::string_view input, std::string_view prefix) {
    return input.starts_with(prefix);
}

bool StringUtil::endsWith(std::string_view input, std::string_view suffix) {
    return input.ends_with(suffix);
}

int StringUtil::searchIgnoreCase(std::string_view input, const std::string& pattern) {
    const std::regex expression(pattern, std::regex::ECMAScript | std::regex::icase);
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(input.begin(), input.end(), match, expression)) return -1;
    // The match position counts bytes, so the text before it is measured again in UTF-16 units: in
    // "é1" the "1" is at byte 2 but index 1.
    return static_cast<int>(utf16Length(input.substr(0, static_cast<std::size_t>(match.position(0)))));
}

std::string StringUtil::replaceAll(std::string_view input, std::string_view search,
                                   std::string_view replacement) {
    // An empty search has to be handled apart: find would match at from each time and the loop
    // below would never advance.
    if (search.empty()) {
        const std::u16string units = toUtf16(input);
        const std::u16string between = toUtf16(replacement);
        std::u16string joined;
        for (std::size_t at = 0; at < units.size(); ++at) {
            if (at > 0) joined += between;
            joined += units[at];
        }
        return toUtf8(joined);
    }
    std::string result;
    std::size_t from = 0;
    // The search resumes behind each match in the input, so inserted text is never searched: "aaa"
    // with "aa" replaced by "b" gives "ba".
    for (std::size_t found; (found = input.find(search, from)) != std::string_view::npos;
         from = found + search.size()) {
        result.append(input.substr(from, found - from)).append(replacement);
    }
    return result.append(input.substr(from));
}

std::string StringUtil::removeAll(std::string_view input, std::string_view search) {
    return replaceAll(input, search, {});
}

std::optional<std::int32_t> StringUtil::parseInt(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // With the plus removed, "+-5" would otherwise be read as -5.
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must use up the whole text, so "12a" gives none; 2147483648 fails with a range
    // error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string StringUtil::format(std::string_view pattern, const std::vector<std::string>& values) {
    std::string result(pattern);
    for (std::size_t index = 0; index < values.size(); ++index) {
        const std::string placeholder = "%" + std::to_string(index + 1);
        std::string next;
        std::size_t from = 0;
        // Each pass copies result into next, so a value is not searched for its own placeholder,
        // but later passes do search it: a first value of "%2" is replaced by the second value.
        for (std::size_t found; (found = result.find(placeholder, from)) != std::string::npos;) {
            const std::size_t after = found + placeholder.size();
            const bool longerNumber = after < result.size() && result[after] >= '0' && result[after] <= '9';
            // When another digit follows, the placeholder is copied unchanged: the pass for "%1"
            // leaves "%10" alone.
            next.append(result, from, after - from - (longerNumber ? 0 : placeholder.size()));
            if (!longerNumber) next += values[index];
            from = after;
        }
        result = next.append(result, from);
    }
    return result;
}

std::string StringUtil::replaceFirst(std::string text, std::string_view placeholder, std::string_view value) {
    const std::size_t at = text.find(placeholder);
    // Without the placeholder the text comes back unchanged.
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

}  // namespace zubrix
