/*
 * Translates between blend modes and the names that layouts use, in both directions, by a linear
 * search through one table, so that a mode and its name cannot drift apart.
 */
#include "platform/display/BlendMode.h"

#include <array>
#include <utility>

namespace zubrix {
namespace {

constexpr std::array<std::pair<BlendMode, std::string_view>, 7> NAMES{{
    {BlendMode::Auto, "auto"},
    {BlendMode::Normal, "normal"},
    {BlendMode::Add, "add"},
    {BlendMode::Multiply, "multiply"},
    {BlendMode::Screen, "screen"},
    {BlendMode::Erase, "erase"},
    {BlendMode::None, "none"},
}};

}  // namespace

std::optional<BlendMode> blendModeNamed(std::string_view name) {
    for (const auto& [mode, modeName] : NAMES) {
        if (modeName == name) return mode;
    }
    // Names match exactly, case included: "Add" gives no value.
    return std::nullopt;
}

std::string_view nameOf(BlendMode mode) {
    for (const auto& [candidate, name] : NAMES) {
        if (candidate == mode) return name;
    }
    return {};
}

}  // namespace zubrix
