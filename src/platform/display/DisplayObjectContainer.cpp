/*
 * Keeps an ordered list of children, which are drawn from first to last and tested for touches
 * from last to first. Adding and removing keep the list, the child's parent pointer and the
 * ancestors' counts of enterFrame hearers in step. Both also send events, whose listeners may
 * change the tree in the middle of the operation, so the code holds the child by Ref and looks up
 * its state again afterwards. Broadcasts go to a list collected beforehand for the same reason.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/display/Painter.h"
#include "platform/display/Stage.h"

namespace zubrix {
namespace {

// A container passes the event on to its whole subtree; any other object gets it alone.
void broadcast(DisplayObject& object, std::string_view type) {
    Event event(type);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object))
        container->broadcastEvent(event);
    else
        object.dispatchEvent(event);
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // A child may outlive the container through another Ref, and its parent pointer is a plain one
    // that would then dangle.
    for (const auto& child : children_) child->parent_ = nullptr;
}

void DisplayObjectContainer::addChild(const Ref<DisplayObject>& child) {
    addChildAt(child, numChildren());
}

void DisplayObjectContainer::addChildAt(const Ref<DisplayObject>& child, int index) {
    if (!child) throw std::invalid_argument("a display object cannot add a null child");
    // Walks up from this container, so it refuses the container itself and any of its ancestors. A
    // cycle would make the walks to the root endless.
    for (const DisplayObject* node = this; node; node = node->parent_) {
        if (node == child.get()) throw std::invalid_argument("a display object cannot contain itself");
    }
    // A child that is already here only changes its place, with no event of being added or
    // removed.
    if (child->parent_ == this) {
        // Moving within the list: the end is the last place.
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return;
    }
    // Checked before the child leaves its old parent, so that a bad index leaves it where it was.
    if (index < 0 || index > numChildren()) throw std::out_of_range("child index out of range");
    // Holds the child while it leaves its old parent, whose listeners may drop it.
    const Ref<DisplayObject> held = child;  // NOLINT(performance-unnecessary-copy-initialization)
    if (child->parent_) {
        child->parent_->removeChild(child.get());
        // Its listeners may have moved it elsewhere, or changed this container.
        if (child->parent_ || isDisposed()) return;
        // Listeners may have shortened this list: an index of 5 becomes 3 when only three children
        // are left.
        index = std::min(index, numChildren());
    }
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    countEnterFrameHearers(child->enterFrameHearers);
    // Called after the parent pointer is set, so that the redraw request climbs through this
    // container to the new root.
    child->setTransformChanged();
    child->dispatchEventWith(Event::ADDED, true);
    // Listeners of the first event may have taken the child out again, hence the second look at
    // its parent.
    if (stage() && child->parent_ == this) broadcast(*child, Event::ADDED_TO_STAGE);
}

void DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
    const int index = childIndex(child);
    if (index >= 0) removeChildAt(index, dispose);
}

void DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    const Ref<DisplayObject> child = childAt(index);
    if (!child) throw std::out_of_range("child index out of range");
    // Sent while the child is still attached, so that the event can bubble and listeners can still
    // reach the parent and the stage.
    child->dispatchEventWith(Event::REMOVED, true);
    if (stage()) broadcast(*child, Event::REMOVED_FROM_STAGE);
    // Listeners may have taken it out already.
    const int now = childIndex(child.get());
    if (now >= 0) {
        children_.erase(children_.begin() + now);
        child->parent_ = nullptr;
        countEnterFrameHearers(-child->enterFrameHearers);
        // Asked of the container, since the child no longer leads to this tree.
        requireRedraw();
    }
    if (dispose) child->dispose();
}

// Goes from the end and reads the list anew each time, as listeners may change it between
// removals.
void DisplayObjectContainer::removeChildren(bool dispose) {
    while (!children_.empty()) removeChildAt(numChildren() - 1, dispose);
}

Ref<DisplayObject> DisplayObjectContainer::childAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Ref<DisplayObject> DisplayObjectContainer::childByName(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name() == name) return child;
    }
    return nullptr;
}

Ref<DisplayObject> DisplayObjectContainer::find(std::string_view path) const {
    const auto slash = path.find('/');
    // For "menu/play" this takes the first child named "menu" and then looks for "play" in it; a
    // second "menu" is not tried. Without a slash, the whole path is the name.
    auto child = childByName(path.substr(0, slash));
    if (!child || slash == std::string_view::npos) return child;
    const auto container = as<DisplayObjectContainer>(child);
    return container ? container->find(path.substr(slash + 1)) : nullptr;
}

int DisplayObjectContainer::childIndex(const DisplayObject* child) const {
    for (std::size_t index = 0; index < children_.size(); ++index) {
        if (children_[index].get() == child) return static_cast<int>(index);
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    const int from = childIndex(child);
    if (from < 0) throw std::invalid_argument("not a child of this container");
    if (index < 0 || index >= numChildren()) throw std::out_of_range("child index out of range");
    auto moving = children_[static_cast<std::size_t>(from)];
    // The index counts places after the child is taken out: in A, B, C, D, moving A to 2 gives B,
    // C, A, D.
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, std::move(moving));
    requireRedraw();
}

void DisplayObjectContainer::swapChildren(const DisplayObject* first, const DisplayObject* second) {
    const int a = childIndex(first);
    const int b = childIndex(second);
    if (a < 0 || b < 0) throw std::invalid_argument("not a child of this container");
    std::swap(children_[static_cast<std::size_t>(a)], children_[static_cast<std::size_t>(b)]);
    requireRedraw();
}

void DisplayObjectContainer::sortChildren(
    const std::function<bool(const DisplayObject&, const DisplayObject&)>& less) {
    // Stable, so children that compare as equal keep their order and with it what covers what.
    std::stable_sort(children_.begin(), children_.end(),
                     [&](const Ref<DisplayObject>& a, const Ref<DisplayObject>& b) { return less(*a, *b); });
    requireRedraw();
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (; object; object = object->parent_) {
        if (object == this) return true;
    }
    return false;
}

void DisplayObjectContainer::broadcastEvent(Event& event) {
    std::vector<Ref<DisplayObject>> all;
    collect(all);
    for (const auto& object : all) {
        // An earlier listener may have disposed this object; the Ref in the list keeps it valid to
        // ask.
        if (!object->isDisposed()) object->dispatchEvent(event);
    }
}

void DisplayObjectContainer::collect(std::vector<Ref<DisplayObject>>& into) {
    // Puts the container ahead of its children, so parents hear a broadcast before their
    // descendants.
    into.push_back(refOf(this));
    for (const auto& child : children_) {
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(child.get()))
            container->collect(into);
        else
            into.push_back(child);
    }
}

Rectangle DisplayObjectContainer::boundsIn(const DisplayObject* space) const {
    if (children_.empty()) return DisplayObject::boundsIn(space);
    // Starts from the first child, so that the container's own origin does not widen the union.
    // Invisible children count too.
    Rectangle all = children_.front()->boundsIn(space);
    for (std::size_t index = 1; index < children_.size(); ++index)
        all = all.united(children_[index]->boundsIn(space));
    return all;
}

Ref<DisplayObject> DisplayObjectContainer::hitTest(Point local) {
    if (!isTouchHit(local)) return nullptr;
    // The last child is drawn on top, so it gets the touch first. The container does not return
    // itself: a point between its children gives null.
    for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
        const Point inChild = (*child)->transformationMatrix().inverted().map(local);
        if (auto hit = (*child)->hitTest(inChild)) return hit;
    }
    return nullptr;
}

void DisplayObjectContainer::render(Painter& painter) {
    for (const auto& child : children_) painter.drawObject(*child);
}

void DisplayObjectContainer::onDispose() {
    // Out of the tree first, so that the whole subtree hears of it while it is still whole.
    removeFromParent();
    // Emptying the list and detaching the children before any is disposed means that each finds no
    // parent to leave, and no second round of removal events is sent.
    const auto leaving = std::exchange(children_, {});
    for (const auto& child : leaving) {
        child->parent_ = nullptr;
        countEnterFrameHearers(-child->enterFrameHearers);
    }
    for (const auto& child : leaving) child->dispose();
    DisplayObject::onDispose();
}

}  // namespace zubrix
