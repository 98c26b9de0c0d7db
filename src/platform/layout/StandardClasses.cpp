/*
 * Assembles the standard registry from its three parts and supplies the argument and value readers
 * their factories share. The readers lean on LayoutValue's checked accessors, so a value of the
 * wrong kind throws.
 */
#include "platform/layout/StandardClasses.h"

#include <cmath>
#include <stdexcept>

namespace zubrix {
namespace {

// The largest 0xAARRGGBB; layouts write colours as plain numbers.
constexpr double MAX_COLOR = 0xFFFFFFFF;
// The position in each list is cast straight to the enum, so the order must match the enumerators.
constexpr const char* HORIZONTAL_ALIGNS[] = {"left", "center", "right"};
constexpr const char* VERTICAL_ALIGNS[] = {"top", "center", "bottom"};

}  // namespace

ClassRegistry ClassRegistry::standard() {
    ClassRegistry classes;
    addFrameworkClasses(classes);
    addControlClasses(classes);
    addResourceKinds(classes);
    return classes;
}

double numberAt(ClassRegistry::Arguments arguments, std::size_t index, double fallback) {
    // The fallback covers only a missing argument; one that is present but null still throws.
    return index < arguments.size() ? arguments[index].number() : fallback;
}

std::string textAt(ClassRegistry::Arguments arguments, std::size_t index, const std::string& fallback) {
    return index < arguments.size() ? arguments[index].text() : fallback;
}

std::size_t choiceOf(const LayoutValue& value, std::span<const char* const> names) {
    const std::string& name = value.text();
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (name == names[index]) return index;
    }
    std::string known;
    for (const char* each : names) known += known.empty() ? each : std::string(", ") + each;
    throw std::invalid_argument("takes one of " + known + ", not \"" + name + "\"");
}

HorizontalAlign horizontalAlignOf(const LayoutValue& value) {
    return static_cast<HorizontalAlign>(choiceOf(value, HORIZONTAL_ALIGNS));
}

VerticalAlign verticalAlignOf(const LayoutValue& value) {
    return static_cast<VerticalAlign>(choiceOf(value, VERTICAL_ALIGNS));
}

std::uint32_t colorOf(const LayoutValue& value) {
    const double number = value.number();
    // The range is checked before the cast, which is undefined for a double that does not fit;
    // isfinite() also catches NaN, which passes both comparisons.
    if (!std::isfinite(number) || number < 0 || number > MAX_COLOR)
        throw std::invalid_argument("takes a colour from 0 to 0xFFFFFFFF");
    // Drops any fraction and the top byte: 0xFF336699 gives 0x336699.
    return static_cast<std::uint32_t>(number) & 0xFFFFFF;
}

}  // namespace zubrix
