#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace zubrix {

// A display object that owns an ordered list of children; the last is drawn on top.
//
// Adding a child takes it from its former parent. Each addition and removal dispatches "added" or
// "removed" (bubbling) on the child and, when the container is on the stage, "addedToStage" or
// "removedFromStage" on the child and all below it. Those listeners may change the tree again.
class DisplayObjectContainer : public DisplayObject {
public:
    // Children that others still hold are left without a parent.
    ~DisplayObjectContainer() override;

    // Throws std::invalid_argument when the child is this container or one of its ancestors.
    void addChild(const Ref<DisplayObject>& child);
    // `index` runs from 0 to numChildren(); throws std::out_of_range otherwise.
    void addChildAt(const Ref<DisplayObject>& child, int index);
    // Does nothing when `child` is not a child of this container.
    void removeChild(DisplayObject* child, bool dispose = false);
    void removeChildAt(int index, bool dispose = false);
    void removeChildren(bool dispose = false);

    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<Ref<DisplayObject>>& children() const { return children_; }
    // Null outside 0 to numChildren() - 1.
    Ref<DisplayObject> childAt(int index) const;
    // The first child of that name.
    Ref<DisplayObject> childByName(std::string_view name) const;
    // Follows names separated by "/" through containers, such as "panel/ok/label".
    Ref<DisplayObject> find(std::string_view path) const;
    // -1 when it is not a child.
    int childIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    void swapChildren(const DisplayObject* first, const DisplayObject* second);
    // Stable.
    void sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less);
    // Whether `object` is this container or lies below it.
    bool contains(const DisplayObject* object) const;

    // Dispatches the event on this container and every object below it, walking a snapshot of the tree.
    void broadcastEvent(Event& event);

    Rectangle boundsIn(const DisplayObject* space) const override;
    Ref<DisplayObject> hitTest(Point local) override;
    void render(Painter& painter) override;

protected:
    void onDispose() override;

private:
    void collect(std::vector<Ref<DisplayObject>>& into);

    std::vector<Ref<DisplayObject>> children_;
};

}  // namespace zubrix
