#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zubrix {

class Texture;
class DisplayObject;

// What a property by name holds. Colours are numbers (0xRRGGBB).
using PropertyValue = std::variant<double, bool, std::string, std::shared_ptr<Texture>>;

enum class PropertyType { Number, Boolean, Text, Texture };

// A number from a layout or a tween on its way to a setter: it becomes whatever number type the setter
// takes, and an integer setter (a colour, a count) gets it rounded and clamped to its range rather than
// the undefined result of a plain conversion.
struct NumberArgument {
    double value;

    template <class T>
    requires std::is_arithmetic_v<T>
    operator T() const {
        if constexpr (std::floating_point<T>) {
            return static_cast<T>(value);
        } else {
            if (std::isnan(value)) return T{};
            const double low = static_cast<double>(std::numeric_limits<T>::lowest());
            const double high = static_cast<double>(std::numeric_limits<T>::max());
            const double rounded = std::round(value);
            if (rounded <= low) return std::numeric_limits<T>::lowest();
            if (rounded >= high) return std::numeric_limits<T>::max();
            return static_cast<T>(rounded);
        }
    }
};

// The properties of one class by name, for layouts and tweens alike. Each class builds its table once, from
// a copy of its base's, in one place:
//
//     static const PropertyTable table = PropertyTable(DisplayObject::propertyTable())
//         .number<Quad>("color", &Quad::color, &Quad::setColor);
class PropertyTable {
public:
    template <class C, class G, class S> PropertyTable&& number(const char* name, G get, S set) && {
        return std::move(*this).add<C, double>(name, PropertyType::Number, get, set);
    }
    template <class C, class G, class S> PropertyTable&& boolean(const char* name, G get, S set) && {
        return std::move(*this).add<C, bool>(name, PropertyType::Boolean, get, set);
    }
    template <class C, class G, class S> PropertyTable&& text(const char* name, G get, S set) && {
        return std::move(*this).add<C, std::string>(name, PropertyType::Text, get, set);
    }
    template <class C, class G, class S> PropertyTable&& texture(const char* name, G get, S set) && {
        return std::move(*this).add<C, std::shared_ptr<Texture>>(name, PropertyType::Texture, get, set);
    }

    std::optional<PropertyType> typeOf(std::string_view name) const;
    std::optional<PropertyValue> get(const DisplayObject& object, std::string_view name) const;
    // False, with nothing changed, for an unknown name or a value of another type.
    bool set(DisplayObject& object, std::string_view name, const PropertyValue& value) const;

private:
    struct Entry {
        PropertyType type;
        std::function<PropertyValue(const DisplayObject&)> get;
        std::function<void(DisplayObject&, const PropertyValue&)> set;
    };

    template <class C, class T, class G, class S>
    PropertyTable&& add(const char* name, PropertyType type, G get, S set) && {
        entries.insert_or_assign(
            name, Entry{type,
                        [get](const DisplayObject& object) -> PropertyValue {
                            return T(std::invoke(get, static_cast<const C&>(object)));
                        },
                        [set](DisplayObject& object, const PropertyValue& value) {
                            if constexpr (std::is_same_v<T, double>)
                                std::invoke(set, static_cast<C&>(object), NumberArgument{std::get<T>(value)});
                            else
                                std::invoke(set, static_cast<C&>(object), std::get<T>(value));
                        }});
        return std::move(*this);
    }

    std::map<std::string, Entry, std::less<>> entries;
};

}  // namespace zubrix
