/*
 * Checks a table of texts while copying it into nested maps, key first and locale second, and
 * looks texts up there for the current locale.
 */
#include "platform/layout/Localization.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace zubrix {

Localization::Localization(const Json& table) {
    if (!table.is_object()) throw std::invalid_argument("a localisation table is an object of keys");
    for (const auto& [key, locales] : table.items()) {
        if (!locales.is_object()) throw std::invalid_argument("the texts of \"" + key + "\" are no object");
        for (const auto& [locale, text] : locales.items()) {
            if (!text.is_string()) {
                throw std::invalid_argument("the text of \"" + key + "\" in " + locale + " is no text");
            }
            // A bad entry further on still throws out of the constructor, so no half-filled table
            // results.
            add(key, locale, text.get<std::string>());
        }
    }
}

void Localization::add(const std::string& key, const std::string& locale, std::string text) {
    // Creates the key on first use; a repeated locale replaces the earlier text.
    texts[key].insert_or_assign(locale, std::move(text));
}

std::optional<std::string> Localization::text(std::string_view key) const {
    const auto locales = texts.find(key);
    if (locales == texts.end()) return std::nullopt;
    // No other locale is tried when this one has no text.
    const auto found = locales->second.find(locale_);
    if (found == locales->second.end()) return std::nullopt;
    return found->second;
}

}  // namespace zubrix
