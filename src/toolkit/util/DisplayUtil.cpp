/*
 * Searches, measures and repositions objects of the display tree, keeping no state of its own.
 * find() and countChildren() recurse through containers, setText() builds on find(), and
 * reviseInBounds() measures an object against an area and applies the shift that shiftInto() works
 * out for either axis.
 */
#include "toolkit/util/DisplayUtil.h"

#include <cmath>
#include <string_view>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace zubrix {
namespace {

// The shift that brings [low, high) inside [areaLow, areaHigh), in whole points.
double shiftInto(double low, double high, double areaLow, double areaHigh) {
    // Truncation turns a shift of less than one point into 0. In an area from 0 to 100, a span
    // from -2.5 to 20 gives 2, and one from 90 to 112.7 gives -12.
    const double forward = std::trunc(areaLow - low);
    if (forward > 0) return forward;
    const double back = std::trunc(areaHigh - high);
    return back < 0 ? back : 0;
}

}  // namespace

Ref<DisplayObject> DisplayUtil::find(const DisplayObjectContainer& parent, std::string_view name) {
    for (const auto& child : parent.children()) {
        // Tested before its own subtree, so an outer object wins over a descendant of the same
        // name.
        if (child->name() == name) return child;
        if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(child.get())) {
            if (auto found = find(*container, name)) return found;
        }
    }
    return nullptr;
}

void DisplayUtil::setText(const DisplayObjectContainer& parent, std::string_view name,
                          const std::string& text) {
    // Setting the property by name needs no cast to a text class; when the name is not found,
    // nothing happens.
    if (const auto field = find(parent, name)) field->setProperty("text", text);
}

void DisplayUtil::moveChildToFront(DisplayObject& child) {
    // The last index is the count less one, as the child is already among those counted. An object
    // without a parent is left alone.
    if (auto* parent = child.parent()) parent->setChildIndex(&child, parent->numChildren() - 1);
}

Point DisplayUtil::getCoordGlobal(const DisplayObject& object, int x, int y) {
    return object.localToGlobal({double(x), double(y)});
}

Rectangle DisplayUtil::getBounds(const DisplayObject& object, const DisplayObject* space) {
    return object.boundsIn(space);
}

Point DisplayUtil::getCenter(const DisplayObject& object, const DisplayObject* space) {
    const Rectangle bounds = object.boundsIn(space);
    return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
}

void DisplayUtil::reviseInBounds(DisplayObject& object, const DisplayObject* space) {
    Rectangle area;
    Rectangle bounds;
    if (space) {
        auto* root = const_cast<DisplayObject*>(space)->root();
        area = space->boundsIn(root);
        bounds = object.boundsIn(space);
    } else {
        auto* stage = object.stage();
        // Off the stage there is no area to compare with, so the object stays where it is.
        if (!stage) return;
        area = {0, 0, stage->stageWidth(), stage->stageHeight()};
        bounds = object.boundsIn(object.root());
    }
    object.setX(object.x() + shiftInto(bounds.x, bounds.right(), area.x, area.right()));
    // Uses the bounds measured before setX(), so both shifts rest on the same measurement.
    object.setY(object.y() + shiftInto(bounds.y, bounds.bottom(), area.y, area.bottom()));
}

int DisplayUtil::countChildren(const DisplayObject& object) {
    // Starts at one for the object itself: a leaf gives 1, a container with two leaves 3.
    int count = 1;
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children()) count += countChildren(*child);
    }
    return count;
}

}  // namespace zubrix
