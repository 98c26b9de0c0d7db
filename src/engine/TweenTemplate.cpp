/*
 * Reads named tween templates from an asset into one shared table and hands out copies with their
 * variables filled in. A lookup first makes sure that the table is built, then copies the stored
 * data and resolves each value of its sections: a hex text becomes a number, and a variable name
 * becomes the variable's value or its default. The same resolving works on layout entries that
 * come from no template. The asset manager has to be set before a lookup can find anything.
 */
#include "engine/TweenTemplate.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/AssetManager.h"

namespace zubrix {
namespace {

constexpr std::array<const char*, 4> SECTIONS = {"from", "properties", "delta", "fromDelta"};
constexpr std::string_view HEX_PREFIX = "0x";
constexpr std::uint64_t COLOR_MASK = 0xFFFFFF;

struct TemplateTable {
    std::shared_ptr<const AssetManager> assets;
    std::map<std::string, Json, std::less<>> dictionary;
    bool built = false;
};

TemplateTable& table() {
    return service<TemplateTable>();
}

bool isHexText(const Json& value) {
    return value.is_string() && value.get_ref<const std::string&>().starts_with(HEX_PREFIX);
}

// The text must begin with the prefix. Digits that are missing, followed by something else or too
// many for 64 bits give 0; of a longer number the lowest 24 bits stay, so "0x1FF8000" gives
// 0xFF8000.
std::uint64_t readHex(std::string_view text) {
    text.remove_prefix(HEX_PREFIX.size());
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, 16);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return number & COLOR_MASK;
}

// A value after its form is read: plain, or a reference to a variable with the value it keeps without one.
struct Resolved {
    Json value;
    std::optional<std::string> variable;
};

// Bare text is a hex number or else a variable name with default 0. An object such as {"value":
// "dx", "default_value": 20} names the variable dx with default 20, while one whose "value" is not
// text stands for that value itself. Anything else passes unchanged.
Resolved resolveForm(const Json& stored) {
    if (stored.is_string()) {
        const auto& text = stored.get_ref<const std::string&>();
        if (text.starts_with(HEX_PREFIX)) return {readHex(text), std::nullopt};
        return {0, text};
    }
    if (stored.is_object() && stored.contains("value")) {
        const auto& named = stored["value"];
        if (!named.is_string()) return {named, std::nullopt};
        return {stored.value("default_value", Json(0)), named.get<std::string>()};
    }
    return {stored, std::nullopt};
}

// Integers stay integers, and a value that is no number is returned as it is.
Json negated(const Json& value) {
    if (value.is_number_integer()) return -value.get<std::int64_t>();
    if (value.is_number()) return -value.get<double>();
    return value;
}

// Needs a resolved form that names a variable. The full name is tried first; then "-dx" takes the
// variable dx with its sign turned, so a dx of 40 gives -40. The default is used as written,
// without turning its sign.
Json substitute(Resolved resolved, const Json& variables, std::string_view key,
                std::string_view templateName) {
    const auto& name = *resolved.variable;
    if (variables.is_object()) {
        if (const auto found = variables.find(name); found != variables.end()) return *found;
        if (name.starts_with('-')) {
            if (const auto found = variables.find(name.substr(1)); found != variables.end())
                return negated(*found);
        }
    }
    const bool minus = name.starts_with('-');
    trace(fmt::format("TweenTemplate {}variable: {}={}{}{} assumed !",
                      templateName.empty() ? std::string() : fmt::format("{} ", templateName), key,
                      minus ? name.substr(1) : name,
                      minus ? " not found-2. default value " : " not found. default value ",
                      resolved.value.dump()));
    return resolved.value;
}

void resolveEntry(Json& entry, const Json& variables, std::string_view templateName) {
    if (!entry.is_object()) return;
    for (const char* name : SECTIONS) {
        const auto section = entry.find(name);
        if (section == entry.end() || !section->is_object()) continue;
        // Built anew instead of changed in place, because a key may be renamed and the section
        // must not gain or lose keys while it is walked.
        Json resolvedSection = Json::object();
        for (const auto& [key, stored] : section->items()) {
            // The value of "transition" is kept as text; resolved like the others, it would be
            // taken for a variable name and become 0.
            if (key == "transition") {
                resolvedSection[key] = stored;
                continue;
            }
            Resolved resolved = resolveForm(stored);
            Json value = resolved.variable ? substitute(std::move(resolved), variables, key, templateName)
                                           : std::move(resolved.value);
            // A colour given as "rgb" is what the display framework animates as "color".
            resolvedSection[key == "rgb" && isHexText(stored) ? "color" : key] = std::move(value);
        }
        *section = std::move(resolvedSection);
    }
    // Here a variable counts only under its exact name, and a missing one falls back to the
    // default without a trace.
    if (const auto time = entry.find("time"); time != entry.end()) {
        Resolved resolved = resolveForm(*time);
        if (resolved.variable && variables.is_object() && variables.contains(*resolved.variable))
            resolved.value = variables[*resolved.variable];
        *time = std::move(resolved.value);
    }
    // The caller's "noSync" replaces the template's own, so one start can opt out of moving in
    // step, or back in, without touching the template.
    if (variables.is_object() && variables.contains("noSync")) entry["noSync"] = variables["noSync"];
}

bool anySectionValue(const Json& entry, bool (*matches)(const Json&)) {
    if (!entry.is_object()) return false;
    for (const char* name : SECTIONS) {
        const auto section = entry.find(name);
        if (section == entry.end() || !section->is_object()) continue;
        for (const auto& [key, value] : section->items()) {
            if (key != "transition" && matches(value)) return true;
        }
    }
    return false;
}

// Any text counts, a hex number as well as a variable name, since both have to be replaced before
// a tween can use them.
bool isUnresolved(const Json& value) {
    return value.is_string() || (value.is_object() && value.contains("value"));
}

}  // namespace

void TweenTemplate::setAssetManager(std::shared_ptr<const AssetManager> assets) {
    table().assets = std::move(assets);
}

// Called on each lookup and does nothing until the asset is available, so an early lookup finds no
// template but a later one can still succeed.
void TweenTemplate::setup() {
    auto& templates = table();
    if (templates.built || !templates.assets) return;
    const auto asset = templates.assets->object(ASSET);
    if (!asset) return;
    // Marked before the content is checked: an asset without a template list leaves the table
    // empty and is not read again.
    templates.built = true;
    const auto list = asset->find("template");
    if (list == asset->end() || !list->is_array()) return;
    for (const auto& element : *list) {
        if (!element.is_object() || !element.contains("name") || !element["name"].is_string()) continue;
        // Of two templates with the same name the later one wins. One without "tweenData" is
        // stored as null, which a lookup reports as no template.
        templates.dictionary[element["name"].get<std::string>()] = element.value("tweenData", Json());
    }
}

std::optional<Json> TweenTemplate::getTween(std::string_view name, const Json* variables) {
    setup();
    const auto& dictionary = table().dictionary;
    const auto found = dictionary.find(name);
    if (found == dictionary.end() || found->second.is_null()) return std::nullopt;
    // Resolving overwrites references with values, so it must work on a copy to leave the template
    // usable with other variables. Without variables the references stay in the copy; an empty
    // object as variables turns them into their defaults.
    Json copy = found->second;
    if (variables) updateTweenData(copy, *variables, name);
    return copy;
}

// Changes the given data itself and returns it for convenience. Entries that are no objects stay
// as they are.
Json& TweenTemplate::updateTweenData(Json& data, const Json& variables, std::string_view templateName) {
    if (data.is_array()) {
        for (auto& entry : data) resolveEntry(entry, variables, {});
    } else {
        resolveEntry(data, variables, templateName);
    }
    return data;
}

// Expects resolved data, as a "repeatCount" that still names a variable is no number and gives
// false. Both settings must be present: a repeat count of 0 without "reverse" does not qualify.
bool TweenTemplate::needsSynchronize(const Json& entry) {
    if (!entry.is_object()) return false;
    if (entry.value("noSync", Json(false)) == Json(true)) return false;
    const auto properties = entry.find("properties");
    if (properties == entry.end() || !properties->is_object()) return false;
    const auto repeat = properties->find("repeatCount");
    const auto reverse = properties->find("reverse");
    return repeat != properties->end() && repeat->is_number() && repeat->get<double>() == 0 &&
           reverse != properties->end() && *reverse == Json(true);
}

bool TweenTemplate::hasHexColorDesc(const Json& entry) {
    return anySectionValue(entry, isHexText);
}

bool TweenTemplate::hasUnresolvedValues(const Json& entry) {
    if (!entry.is_object()) return false;
    // The time lies outside the sections and needs its own check, or an entry with nothing but a
    // variable time would pass as resolved.
    if (const auto time = entry.find("time"); time != entry.end() && isUnresolved(*time)) return true;
    return anySectionValue(entry, isUnresolved);
}

}  // namespace zubrix
