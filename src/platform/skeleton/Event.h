#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace zubrix::skeleton {

// A moment keyed in an animation, which its track entries report as their time passes it.
struct Event {
    using Parameters = std::map<std::string, std::string, std::less<>>;

    double time = 0;
    std::string name;
    // As written; empty when the key has none.
    std::string text;
    // The text's `key:value` pairs, split at "," and then at the first ":". A piece without ":" is a key
    // with an empty value, text after a second ":" is dropped, and a later key replaces an earlier one.
    // Nothing is trimmed or converted.
    Parameters parameters;

    static Parameters parametersOf(std::string_view text);
};

}  // namespace zubrix::skeleton
