#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Json.h"

namespace zubrix {

// Texts by key and locale, with a current locale, for the elements of a layout that name a
// "localizeKey".
class Localization {
public:
    Localization() = default;
    // {"key": {"en_US": "text", ...}, ...}; throws std::invalid_argument for any other shape.
    explicit Localization(const Json& table);

    void add(const std::string& key, const std::string& locale, std::string text);

    // Empty: no locale is set, and layouts are not localised.
    const std::string& locale() const { return locale_; }
    void setLocale(std::string locale) { locale_ = std::move(locale); }

    // The text of the current locale; nothing when the key or the locale is missing.
    std::optional<std::string> text(std::string_view key) const;

private:
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> texts;
    std::string locale_;
};

}  // namespace zubrix
