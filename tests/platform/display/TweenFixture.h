/*
 * Serves as the target in tween tests: its numbers live in a map that a test can set directly,
 * while a tween reaches the same entries through the Tweenable overrides.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/display/Tweenable.h"

namespace zubrix::testing {

// An object with a few numeric properties, as a display object has.
struct Box : Object, Tweenable {
    std::map<std::string, double, std::less<>> values{{"x", 0}, {"y", 0}, {"alpha", 1}, {"color", 0}};

    // The name has to be a key of the map, since the result of the search is dereferenced without
    // a check.
    double operator[](std::string_view name) const { return values.find(name)->second; }

    std::optional<double> numberProperty(std::string_view name) const override {
        const auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }

    bool setNumberProperty(std::string_view name, double value) override {
        const auto found = values.find(name);
        if (found == values.end()) return false;
        found->second = value;
        return true;
    }
};

}  // namespace zubrix::testing
