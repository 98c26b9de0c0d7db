#pragma once

#include <array>
#include <string_view>

namespace zubrix::assetc {

// The languages that every text exists in. Japanese is the base: its files carry no suffix.
enum class Language { JA, EN, TW };

inline constexpr std::array<Language, 3> LANGUAGES = {Language::JA, Language::EN, Language::TW};

constexpr std::size_t indexOf(Language language) {
    return static_cast<std::size_t>(language);
}

// "ja", "en", "tw": the keys of a text source.
constexpr std::string_view codeOf(Language language) {
    constexpr std::array<std::string_view, 3> CODES = {"ja", "en", "tw"};
    return CODES[indexOf(language)];
}

// What a language adds to a file name or to the "rsrc" tree: "", "_en", "_tw".
constexpr std::string_view suffixOf(Language language) {
    constexpr std::array<std::string_view, 3> SUFFIXES = {"", "_en", "_tw"};
    return SUFFIXES[indexOf(language)];
}

}  // namespace zubrix::assetc
