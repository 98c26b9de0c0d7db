#include "platform/layout/StandardClasses.h"

#include <cmath>
#include <stdexcept>

namespace zubrix {
namespace {

// The largest 0xAARRGGBB; layouts write colours as plain numbers.
constexpr double MAX_COLOR = 0xFFFFFFFF;

}  // namespace

ClassRegistry ClassRegistry::standard() {
    ClassRegistry classes;
    addFrameworkClasses(classes);
    addControlClasses(classes);
    addResourceKinds(classes);
    return classes;
}

double numberAt(ClassRegistry::Arguments arguments, std::size_t index, double fallback) {
    return index < arguments.size() ? arguments[index].number() : fallback;
}

std::string textAt(ClassRegistry::Arguments arguments, std::size_t index, const std::string& fallback) {
    return index < arguments.size() ? arguments[index].text() : fallback;
}

std::uint32_t colorOf(const LayoutValue& value) {
    const double number = value.number();
    if (!std::isfinite(number) || number < 0 || number > MAX_COLOR)
        throw std::invalid_argument("takes a colour from 0 to 0xFFFFFFFF");
    return static_cast<std::uint32_t>(number) & 0xFFFFFF;
}

}  // namespace zubrix
