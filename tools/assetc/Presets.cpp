/*
 * Reads layout presets and a colour palette from JSON and answers lookups by name. Successive
 * reads add to the same two tables, and a later entry replaces an earlier one of the same name.
 * Presets stay as raw JSON, while colours become numbers once, on reading.
 */
#include "assetc/Presets.h"

#include <charconv>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "assetc/AssetError.h"

namespace zubrix::assetc {
namespace {

constexpr std::size_t HEX_DIGITS = 6;

std::optional<std::uint32_t> hexColour(const std::string& text) {
    if (text.size() != HEX_DIGITS + 1 || text[0] != '#') return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    // from_chars stops at the first character that is not a hex digit, so "#12G456" is refused
    // only by the check of the end.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// The header only forward-declares the JSON type, so these members are defined here, where it is
// complete.
Presets::Presets() : presets(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
Presets::~Presets() = default;
Presets::Presets(Presets&&) noexcept = default;
Presets& Presets::operator=(Presets&&) noexcept = default;

void Presets::read(const std::string& file, const std::string& source) {
    // The last two arguments turn parse exceptions off and allow comments in the JSON.
    const auto json = nlohmann::json::parse(source, nullptr, false, true);
    if (json.is_discarded() || !json.is_object()) throw AssetError(file, "is not a JSON object");
    if (const auto colours = json.find("palette"); colours != json.end()) {
        for (const auto& [name, value] : colours->items()) {
            const auto rgb = value.is_string() ? hexColour(value.get<std::string>()) : std::nullopt;
            if (!rgb) throw AssetError(file, "palette colour \"" + name + "\" is not \"#RRGGBB\"");
            palette[name] = *rgb;
        }
    }
    if (const auto elements = json.find("presets"); elements != json.end()) {
        for (const auto& [name, element] : elements->items()) {
            if (!element.is_object()) throw AssetError(file, "preset \"" + name + "\" is not an object");
            (*presets)[name] = element;
        }
    }
}

// The pointer leads into the stored table, so a later read of the same name changes what it shows.
const nlohmann::json* Presets::preset(const std::string& name) const {
    const auto found = presets->find(name);
    return found == presets->end() ? nullptr : &*found;
}

std::uint32_t Presets::colour(const std::string& text) const {
    if (const auto rgb = hexColour(text)) return *rgb;
    if (const auto named = palette.find(text); named != palette.end()) return named->second;
    throw std::invalid_argument("\"" + text + "\" is neither \"#RRGGBB\" nor a colour of the palette");
}

}  // namespace zubrix::assetc
