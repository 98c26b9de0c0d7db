#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Object.h"

namespace zubrix {

class DisplayObject;

// Which element of a layout each display object of a built tree was made from: the root, every child,
// every inlined object and the dropped roots of inlined layouts. Objects built as property values or
// constructor arguments are not in it.
//
// The elements are those of the parsed layouts themselves, not copies; the map keeps those layouts alive.
// It does not keep the objects alive: a gone object has no element.
class LayoutParams {
public:
    void add(const Ref<DisplayObject>& object, const Json& element);
    // Keeps a parsed layout alive for as long as this map holds elements of it.
    void keep(std::shared_ptr<const Json> layout);
    // Takes in another build's map, as inlining does.
    void merge(LayoutParams&& other);

    // Null when the object was not made by the build.
    const Json* elementOf(const DisplayObject& object) const;
    std::size_t size() const { return entries.size(); }

private:
    struct Entry {
        Weak<DisplayObject> object;
        const Json* element;
    };

    std::unordered_map<const DisplayObject*, Entry> entries;
    std::vector<std::shared_ptr<const Json>> layouts;
};

}  // namespace zubrix
