/*
 * Turns one tween entry into what the object gets at once and what its tween then runs to. The
 * caller saves the current values with initialValues and hands them to applyStart, which writes
 * the start values and works out the end values; restore can put the saved ones back later. The
 * order matters, because applyStart changes the very properties that initialValues reads.
 */
#include "engine/TweenEntry.h"

#include <array>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/display/Tweenable.h"

namespace zubrix {
namespace {

constexpr std::array<const char*, 4> SECTIONS = {"properties", "delta", "from", "fromDelta"};

const Json* sectionOf(const Json& entry, const char* name) {
    const auto found = entry.find(name);
    return found != entry.end() && found->is_object() ? &*found : nullptr;
}

}  // namespace

// The pointers lead into the given data, which must outlive them unchanged. Array elements that
// are no objects are left out, and data of any other kind gives an empty list.
std::vector<const Json*> TweenEntry::entriesOf(const Json& data) {
    std::vector<const Json*> entries;
    if (data.is_array()) {
        for (const auto& entry : data) {
            if (entry.is_object()) entries.push_back(&entry);
        }
    } else if (data.is_object()) {
        entries.push_back(&data);
    }
    return entries;
}

Json TweenEntry::initialValues(const Tweenable& object, const Json& entry) {
    Json initial = Json::object();
    for (const char* name : SECTIONS) {
        const Json* section = sectionOf(entry, name);
        if (!section) continue;
        for (const auto& item : section->items()) {
            if (initial.contains(item.key())) continue;
            // A key for which the object has no number is not saved, so restore() leaves it alone.
            if (const auto value = object.numberProperty(item.key())) initial[item.key()] = *value;
        }
    }
    return initial;
}

Json TweenEntry::applyStart(Tweenable& object, const Json& entry, const Json& initial) {
    std::set<std::string> written;
    if (const Json* from = sectionOf(entry, "from")) {
        for (const auto& [key, value] : from->items()) {
            if (value.is_number() && object.setNumberProperty(key, value.get<double>())) written.insert(key);
        }
    }
    if (const Json* fromDelta = sectionOf(entry, "fromDelta")) {
        for (const auto& [key, amount] : fromDelta->items()) {
            const auto current = object.numberProperty(key);
            if (!current || !amount.is_number()) continue;
            object.setNumberProperty(key, *current + amount.get<double>());
            written.insert(key);
        }
    }
    const Json* given = sectionOf(entry, "properties");
    Json properties = given ? *given : Json::object();
    // Deltas count from the values just written: with x at 100, a "from" of 50, a "fromDelta" of
    // 10 and a "delta" of 30, x starts at 60 and ends at 90.
    if (const Json* delta = sectionOf(entry, "delta")) {
        for (const auto& [key, amount] : delta->items()) {
            const auto current = object.numberProperty(key);
            if (current && amount.is_number()) properties[key] = *current + amount.get<double>();
        }
    }
    // Without that delta or a given end value, x would run from 60 back to 100.
    for (const auto& key : written) {
        if (!properties.contains(key) && initial.contains(key)) properties[key] = initial[key];
    }
    return properties;
}

void TweenEntry::restore(Tweenable& object, const Json& initial) {
    for (const auto& [key, value] : initial.items()) {
        if (value.is_number()) object.setNumberProperty(key, value.get<double>());
    }
}

}  // namespace zubrix
