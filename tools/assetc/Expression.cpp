/*
 * Evaluates an arithmetic expression while reading it, without building a tree. Each precedence
 * level is one method that calls the next tighter one, from sum to product to unary, and unary
 * goes back to sum inside parentheses. They share one cursor that only moves forward, so each
 * method must leave it just behind what it consumed. A malformed expression leaves at whatever
 * depth through an exception that quotes the whole text.
 */
#include "assetc/Expression.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>

namespace zubrix::assetc {
namespace {

// Holds a view and a reference, not copies, so it must not outlive the arguments of evaluate.
class Parser {
public:
    Parser(std::string_view text, const std::function<std::optional<double>(std::string_view)>& lookup)
        : text(text), lookup(lookup) {}

    double parse() {
        const double value = sum();
        skipSpace();
        // sum() stops quietly at whatever it cannot continue with, so leftovers surface here: "2
        // 3" yields 2 and then fails on "3".
        if (at != text.size()) fail("unexpected \"" + std::string(text.substr(at)) + "\"");
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw std::invalid_argument("\"" + std::string(text) + "\": " + why);
    }

    void skipSpace() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    }

    bool take(char c) {
        skipSpace();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }

    double sum() {
        double value = product();
        // Looping instead of recursing makes the operators group from the left: "8-2-1" is (8-2)-1
        // = 5, not 7.
        for (;;) {
            if (take('+'))
                value += product();
            else if (take('-'))
                value -= product();
            else
                return value;
        }
    }

    double product() {
        double value = unary();
        for (;;) {
            if (take('*')) {
                value *= unary();
            } else if (take('/')) {
                const double divisor = unary();
                if (divisor == 0) fail("division by zero");
                value /= divisor;
            } else {
                return value;
            }
        }
    }

    double unary() {
        // The sign binds tighter than * and /, and may follow them: "2*-3" is -6.
        if (take('-')) return -unary();
        if (take('+')) return unary();
        if (take('(')) {
            const double value = sum();
            if (!take(')')) fail("\")\" is missing");
            return value;
        }
        skipSpace();
        if (at == text.size()) fail("a value is missing");
        const char c = text[at];
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            double value = 0;
            // Exponents belong to the number, so "2e3" is 2000; a lone "." is refused.
            const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
            if (error != std::errc()) fail("bad number");
            at = static_cast<std::size_t>(end - text.data());
            return value;
        }
        // The "$" is skipped before the name starts, so the lookup sees "w" for "$w".
        if (c == '$') ++at;
        const std::size_t start = at;
        while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_'))
            ++at;
        // Also catches a stray operator or parenthesis where a value should stand, as in "2*)".
        if (start == at) fail("unexpected \"" + std::string(text.substr(start)) + "\"");
        const auto name = text.substr(start, at - start);
        const auto value = lookup(name);
        if (!value) fail("\"" + std::string(name) + "\" is not a known number here");
        return *value;
    }

    std::string_view text;
    const std::function<std::optional<double>(std::string_view)>& lookup;
    std::size_t at = 0;
};

}  // namespace

double evaluate(std::string_view expression,
                const std::function<std::optional<double>(std::string_view)>& lookup) {
    return Parser(expression, lookup).parse();
}

}  // namespace zubrix::assetc
