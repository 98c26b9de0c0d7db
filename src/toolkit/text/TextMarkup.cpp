/*
 * Turns the "@[...]" codes inside a text into colors and waits, and strips them where plain text
 * is wanted. Texts come in as UTF-8 but are scanned as UTF-16 units, so positions and code ends
 * count units, not bytes. codeAt recognizes one code at one position, and the two stripping
 * functions walk the text with it, jumping to the code's end after a match. An unreadable code is
 * returned as Kind::Invalid, which check turns into an exception and withoutInvalidCodes drops.
 */
#include "toolkit/text/TextMarkup.h"

#include <charconv>
#include <cmath>
#include <vector>

#include <fmt/core.h>

#include "platform/core/Utf.h"

namespace zubrix {
namespace {

constexpr char16_t OPEN_MARK = u'@';
constexpr char16_t OPEN_BRACKET = u'[';
constexpr char16_t CLOSE_BRACKET = u']';
constexpr std::u16string_view WAIT = u"WAIT";
constexpr std::size_t RGB_LENGTH = 6;
constexpr std::size_t ARGB_LENGTH = 8;
constexpr std::uint32_t OPAQUE = 255;

// Besides the ASCII blanks this takes the no-break space (0xA0) and the ideographic space
// (0x3000), so full-width spacing before a number is skipped too.
bool isBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C || c == 0xA0 ||
           c == 0x3000;
}

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The leading digits of the base; 0 when there are none.
std::int64_t leadingNumber(std::u16string_view text, int base) {
    std::int64_t value = 0;
    for (const char16_t c : text) {
        const int digit = hexDigit(c);
        // hexDigit also gives values for letters, so the base check is what ends a decimal number:
        // "12ab" reads 12 in base 10, as 'a' is 10.
        if (digit < 0 || digit >= base) break;
        value = value * base + digit;
    }
    return value;
}

// An integer from the start of the text: blanks skipped, a sign, "0x" for hexadecimal. None reads 0.
std::int64_t readInteger(std::u16string_view text) {
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) negative = text[at++] == u'-';
    text.remove_prefix(at);
    std::int64_t value = 0;
    // The prefix is looked for after the sign, so "-0x10" reads -16. A bare "0x" falls to the
    // decimal branch and reads 0.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        value = leadingNumber(text.substr(2), 16);
    else
        value = leadingNumber(text, 10);
    return negative ? -value : value;
}

// A number from the text, its fraction dropped; 0 for text that is no number.
int readWholeNumber(std::u16string_view text) {
    std::string ascii;
    for (const char16_t c : text) {
        // Past this check each unit fits in 7 bits, so the narrowing cast below loses nothing.
        if (c > 0x7F) return 0;
        ascii.push_back(static_cast<char>(c));
    }
    std::size_t begin = ascii.find_first_not_of(" \t\n\r\f\v");
    std::size_t end = ascii.find_last_not_of(" \t\n\r\f\v");
    if (begin == std::string::npos) return 0;
    const std::string_view number(ascii.data() + begin, end - begin + 1);
    const char* first = number.data();
    // std::from_chars does not accept a leading plus sign, so it is stepped over.
    if (*first == '+') ++first;
    double value = 0;
    const auto [last, error] = std::from_chars(first, number.data() + number.size(), value);
    // Unlike readInteger, the whole text must be a number: "1.5" gives 1, but "12a" gives 0. The
    // finite check is needed because from_chars also parses "inf" and "nan".
    if (error != std::errc() || last != number.data() + number.size() || !std::isfinite(value)) return 0;
    return static_cast<int>(std::trunc(value));
}

// Parts are red, green, blue, then an optional alpha, which comes last here but first in the
// hexadecimal form. "255,128,0" gives 0xFFFF8000. Missing or empty parts count as 0, a missing
// alpha as opaque, and parts after the fourth are ignored.
std::uint32_t commaColor(std::u16string_view text) {
    std::vector<std::int64_t> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(u',', start);
        parts.push_back(
            readInteger(text.substr(start, comma == std::u16string_view::npos ? comma : comma - start)));
        if (comma == std::u16string_view::npos) break;
        start = comma + 1;
    }
    parts.resize(std::max<std::size_t>(parts.size(), 3), 0);
    const std::int64_t alpha = parts.size() > 3 ? parts[3] : OPAQUE;
    // Parts are not clamped: one above 255 spills into the next byte.
    return static_cast<std::uint32_t>(alpha << 24 | parts[0] << 16 | parts[1] << 8 | parts[2]);
}

std::uint32_t hexColor(std::u16string_view text) {
    // With six digits the starting 255 is shifted up by three pairs and ends as the alpha byte:
    // "FF8000" gives 0xFFFF8000. With eight digits the first pair is the alpha.
    std::uint32_t color = text.size() == RGB_LENGTH ? OPAQUE : 0;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        color = color << 8 | static_cast<std::uint32_t>(leadingNumber(text.substr(at, 2), 16));
    }
    return color;
}

}  // namespace

std::optional<TextMarkup::Code> TextMarkup::codeAt(std::u16string_view text, std::size_t at) {
    // At least one unit must follow "@[", which the shortest code, "@[]", just meets. Without a
    // closing bracket the mark is ordinary text.
    if (at + 2 >= text.size() || text[at] != OPEN_MARK || text[at + 1] != OPEN_BRACKET) return std::nullopt;
    const std::size_t close = text.find(CLOSE_BRACKET, at + 2);
    if (close == std::u16string_view::npos) return std::nullopt;
    Code code;
    code.text = text.substr(at + 2, close - at - 2);
    code.end = close + 1;
    // The order of the tests decides the kind. Anything beginning with WAIT is a wait, even with
    // no number after it (wait 0), and a table name wins over the comma and length tests.
    if (code.text.starts_with(WAIT)) {
        code.kind = Kind::Wait;
        code.wait = readWholeNumber(code.text.substr(WAIT.size()));
        return code;
    }
    for (const auto& named : COLOR_TABLE) {
        if (code.text == toUtf16(named.name)) {
            code.kind = Kind::Color;
            code.color = named.argb;
            return code;
        }
    }
    if (code.text.empty()) {
        code.kind = Kind::FormatColor;
    } else if (code.text.find(u',') != std::u16string_view::npos) {
        code.kind = Kind::Color;
        code.color = commaColor(code.text);
    } else if (code.text.size() == RGB_LENGTH || code.text.size() == ARGB_LENGTH) {
        code.kind = Kind::Color;
        code.color = hexColor(code.text);
    }
    // A text that matched no branch leaves with the kind that Code starts with.
    return code;
}

void TextMarkup::check(const Code& code) {
    if (code.kind == Kind::Invalid)
        throw MarkupError(fmt::format("Invalid color code in text: '{}'", toUtf8(code.text)));
}

std::string TextMarkup::plainText(std::string_view text) {
    const std::u16string units = toUtf16(text);
    std::u16string plain;
    for (std::size_t at = 0; at < units.size();) {
        // Every code goes, waits and invalid ones included, so nothing throws here.
        if (const auto code = codeAt(units, at)) {
            at = code->end;
        } else {
            plain.push_back(units[at++]);
        }
    }
    return toUtf8(plain);
}

std::string TextMarkup::withoutInvalidCodes(std::string_view text, std::string* firstError) {
    const std::u16string units = toUtf16(text);
    std::u16string kept;
    bool changed = false;
    for (std::size_t at = 0; at < units.size();) {
        const auto code = codeAt(units, at);
        if (code && code->kind == Kind::Invalid) {
            // Only the first invalid code is reported. The string is left untouched when there is
            // none, so a caller can tell by clearing it beforehand.
            if (firstError && !changed)
                *firstError = fmt::format("Invalid color code in text: '{}'", toUtf8(code->text));
            changed = true;
            at = code->end;
        } else {
            // A valid code is copied whole, brackets included, for a later reader of the markup.
            const std::size_t end = code ? code->end : at + 1;
            kept.append(units, at, end - at);
            at = end;
        }
    }
    return changed ? toUtf8(kept) : std::string(text);
}

}  // namespace zubrix
