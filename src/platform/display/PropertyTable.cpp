/*
 * Looks an entry up by name and runs its stored accessor, which casts the object unchecked, so the
 * object must be of the table's class.
 */
#include "platform/display/PropertyTable.h"

namespace zubrix {

std::optional<PropertyType> PropertyTable::typeOf(std::string_view name) const {
    const auto found = entries.find(name);
    if (found == entries.end()) return std::nullopt;
    return found->second.type;
}

std::optional<PropertyValue> PropertyTable::get(const DisplayObject& object, std::string_view name) const {
    const auto found = entries.find(name);
    if (found == entries.end()) return std::nullopt;
    return found->second.get(object);
}

bool PropertyTable::set(DisplayObject& object, std::string_view name, const PropertyValue& value) const {
    const auto found = entries.find(name);
    // The type's number must equal the variant's index, so both lists keep one order: Boolean is
    // 1, as is bool.
    if (found == entries.end() || static_cast<std::size_t>(found->second.type) != value.index()) return false;
    found->second.set(object, value);
    return true;
}

}  // namespace zubrix
