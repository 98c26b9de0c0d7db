#include "platform/layout/LayoutParams.h"

#include "platform/display/DisplayObject.h"

namespace zubrix {

void LayoutParams::add(const Ref<DisplayObject>& object, const Json& element) {
    entries.insert_or_assign(object.get(), Entry{object, &element});
}

void LayoutParams::keep(std::shared_ptr<const Json> layout) {
    layouts.push_back(std::move(layout));
}

void LayoutParams::merge(LayoutParams&& other) {
    entries.merge(other.entries);
    layouts.insert(layouts.end(), other.layouts.begin(), other.layouts.end());
    other = {};
}

const Json* LayoutParams::elementOf(const DisplayObject& object) const {
    const auto found = entries.find(&object);
    // The address of a gone object may have been taken by a new one.
    if (found == entries.end() || found->second.object.lock().get() != &object) return nullptr;
    return found->second.element;
}

}  // namespace zubrix
