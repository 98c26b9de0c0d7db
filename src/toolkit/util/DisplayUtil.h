#pragma once

#include <string>
#include <string_view>

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

namespace zubrix {

class DisplayObject;
class DisplayObjectContainer;

// Operations over the display tree that screens share. Points and rectangles are returned by value, so
// they cost nothing to keep.
class DisplayUtil {
public:
    DisplayUtil() = delete;

    // The first object of that name, depth first in child order (a child's subtree before its next
    // sibling); the parent itself is not tested. Null when none.
    static Ref<DisplayObject> find(const DisplayObjectContainer& parent, std::string_view name);
    // Sets the "text" of find(parent, name), where there is one.
    static void setText(const DisplayObjectContainer& parent, std::string_view name, const std::string& text);
    // Puts the child last in its parent, so that it is drawn on top.
    static void moveChildToFront(DisplayObject& child);
    // The stage position of the object's local point.
    static Point getCoordGlobal(const DisplayObject& object, int x = 0, int y = 0);
    static Rectangle getBounds(const DisplayObject& object, const DisplayObject* space);
    static Point getCenter(const DisplayObject& object, const DisplayObject* space);
    // Moves the object by whole points so that it lies inside the area: the space's bounds in its root, or
    // the stage without a space. When it is wider than the area its left edge goes to the area's left edge
    // (the right edge is tested only when the left needed no shift); the same vertically.
    static void reviseInBounds(DisplayObject& object, const DisplayObject* space = nullptr);
    // The objects in the subtree, the object included.
    static int countChildren(const DisplayObject& object);
};

}  // namespace zubrix
