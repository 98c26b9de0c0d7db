#pragma once

#include <optional>
#include <string_view>

namespace zubrix {

// Numeric properties by name, for tweens. Display objects answer from the same table of properties by
// name that layouts set. A pure interface, so that any Object can be tweened too.
class Tweenable {
public:
    virtual ~Tweenable() = default;

    // None when the object has no such numeric property.
    virtual std::optional<double> numberProperty(std::string_view name) const = 0;
    // Returns false, and changes nothing, when the object has no such numeric property.
    virtual bool setNumberProperty(std::string_view name, double value) = 0;
};

}  // namespace zubrix
