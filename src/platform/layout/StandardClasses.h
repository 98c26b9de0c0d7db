#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/layout/ClassRegistry.h"

// The parts of the standard registry, and the readers that their factories and properties share.
namespace zubrix {

void addFrameworkClasses(ClassRegistry& classes);
void addControlClasses(ClassRegistry& classes);
void addResourceKinds(ClassRegistry& classes);

// The argument at `index`, or the fallback where there are fewer.
double numberAt(ClassRegistry::Arguments arguments, std::size_t index, double fallback);
std::string textAt(ClassRegistry::Arguments arguments, std::size_t index, const std::string& fallback);
// The index of the value's text among the names; throws std::invalid_argument, listing them, for another.
std::size_t choiceOf(const LayoutValue& value, std::span<const char* const> names);
// "left", "center", "right"; "top", "center", "bottom".
HorizontalAlign horizontalAlignOf(const LayoutValue& value);
VerticalAlign verticalAlignOf(const LayoutValue& value);
// 0xRRGGBB; throws std::invalid_argument for a number that is no colour.
std::uint32_t colorOf(const LayoutValue& value);

}  // namespace zubrix
