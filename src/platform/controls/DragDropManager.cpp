/*
 * Runs one drag from touch to drop. startDrag() puts an ActiveDrag in a service, claims the touch
 * and listens to the stage; each move goes to follow(), which finds the drop target under the
 * finger and sends the enter, move and exit events; the end of the touch, or cancelDrag(), goes to
 * finish(). A listener may cancel the drag or start another at such an event, so these functions
 * compare current() with the drag they hold before they go on.
 */
#include "platform/controls/DragDropManager.h"

#include <stdexcept>

#include "platform/controls/DragDropEvent.h"
#include "platform/controls/DropTarget.h"
#include "platform/controls/TouchClaims.h"
#include "platform/core/Services.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace zubrix {
namespace {

// One drag, and the owner of its listener and its claim on the touch.
class ActiveDrag : public Object {
public:
    ActiveDrag(Ref<DisplayObject> source, DragData data, Ref<DisplayObject> avatar, Point offset, int touchId,
               Ref<Stage> stage)
        : source(std::move(source)),
          data(std::move(data)),
          avatar(std::move(avatar)),
          offset(offset),
          touchId(touchId),
          stage(std::move(stage)) {}

    Ref<DisplayObject> source;
    DragData data;
    Ref<DisplayObject> avatar;
    Point offset;
    int touchId;
    Ref<Stage> stage;
    Ref<DisplayObject> target;
    // Set by acceptDrag() and cleared when the finger leaves the target, so an acceptance does not
    // outlast the visit.
    Ref<DisplayObject> accepted;
    Point last;
};

struct DragState {
    Ref<ActiveDrag> drag;
};

// Returns the slot itself, so that assigning to it starts or ends the drag.
Ref<ActiveDrag>& current() {
    return service<DragState>().drag;
}

// Climbs from the object hit to its nearest ancestor, itself included, that is a DropTarget; a
// touch on a label inside a target thus finds the target.
Ref<DisplayObject> targetAt(ActiveDrag& drag, Point global) {
    for (auto object = drag.stage->hitTest(global); object; object = refOf(object->parent())) {
        if (dynamic_cast<DropTarget*>(object.get())) return object;
        if (!object->parent()) break;
    }
    return nullptr;
}

void dispatch(DisplayObject& object, std::string_view type, const ActiveDrag& drag, bool dropped = false) {
    DragDropEvent event(type, drag.data, drag.last, dropped);
    object.dispatchEvent(event);
}

void follow(const Ref<ActiveDrag>& drag, Point global) {
    drag->last = global;
    if (drag->avatar) drag->avatar->setPosition(global.x + drag->offset.x, global.y + drag->offset.y);
    auto found = targetAt(*drag, global);
    if (found == drag->target) {
        if (found) dispatch(*found, DragDropEvent::DRAG_MOVE, *drag);
        return;
    }
    // Emptied before the exit event goes out, so that a listener that cancels the drag does not
    // make finish() send the same target a second exit.
    if (const auto left = std::exchange(drag->target, nullptr)) {
        drag->accepted = nullptr;
        dispatch(*left, DragDropEvent::DRAG_EXIT, *drag);
    }
    if (current() != drag || !found) return;
    // Set before the enter event, so that dropTarget() already answers with it and a cancel from
    // the listener sends it an exit. Its first move event comes with a later touch move.
    drag->target = found;
    dispatch(*found, DragDropEvent::DRAG_ENTER, *drag);
}

void finish(const Ref<ActiveDrag>& drag, bool drop) {
    if (current() != drag) return;
    // Emptied before any event, so that a listener that calls cancelDrag() cannot finish this drag
    // twice, and isDragging() is already false when the drop arrives.
    current() = nullptr;
    const auto accepted = drop ? drag->accepted : nullptr;
    if (accepted) dispatch(*accepted, DragDropEvent::DRAG_DROP, *drag);
    if (const auto left = std::exchange(drag->target, nullptr))
        dispatch(*left, DragDropEvent::DRAG_EXIT, *drag);
    if (drag->avatar) drag->avatar->removeFromParent();
    TouchClaims::release(drag->touchId, *drag);
    drag->dispose();
    dispatch(*drag->source, DragDropEvent::DRAG_COMPLETE, *drag, accepted != nullptr);
}

}  // namespace

bool DragDropManager::isDragging() {
    return current() != nullptr;
}

void DragDropManager::startDrag(const Ref<DisplayObject>& source, const Touch& touch, DragData data,
                                Ref<DisplayObject> avatar, Point avatarOffset) {
    if (current()) cancelDrag();
    const auto stage = refOf(source->stage());
    if (!stage) throw std::logic_error("a drag needs a source on a stage");
    const auto drag =
        make<ActiveDrag>(source, std::move(data), std::move(avatar), avatarOffset, touch.id, stage);
    current() = drag;
    drag->last = touch.global;
    TouchClaims::claim(touch.id, *drag);
    if (drag->avatar) {
        // Keeps the avatar, which lies under the finger, from being what targetAt() hits.
        drag->avatar->setTouchable(false);
        stage->addChild(drag->avatar);
    }
    // Held weakly, as a Ref in the listener would keep the drag alive for as long as the stage
    // kept the listener.
    const Weak<ActiveDrag> weak = drag;
    stage->addEventListener(Event::TOUCH, drag.get(), [weak](Event& event) {
        const auto held = weak.lock();
        if (!held) return;
        const auto touches = static_cast<TouchEvent&>(event).touches();
        for (const auto& touch : touches) {
            if (touch.id != held->touchId) continue;
            if (touch.phase == TouchPhase::Moved) follow(held, touch.global);
            if (touch.phase == TouchPhase::Ended) {
                // Brings the target up to date with the point of release; a target entered only
                // now can still accept and take the drop.
                follow(held, touch.global);
                finish(held, true);
            }
        }
    });
    dispatch(*source, DragDropEvent::DRAG_START, *drag);
    // A source that already lies over a target gets that target its enter event at once, without
    // waiting for a move.
    if (current() == drag) follow(drag, touch.global);
}

void DragDropManager::acceptDrag(DisplayObject& target) {
    if (const auto& drag = current()) drag->accepted = refOf(&target);
}

void DragDropManager::cancelDrag() {
    // Takes a Ref of its own: finish() empties the slot, and a reference to the slot would turn
    // null halfway through.
    if (const auto drag = current()) finish(drag, false);
}

const DragData* DragDropManager::dragData() {
    const auto& drag = current();
    // Points into the drag, so it must not be kept beyond the drag's life.
    return drag ? &drag->data : nullptr;
}

Ref<DisplayObject> DragDropManager::dragSource() {
    const auto& drag = current();
    return drag ? drag->source : nullptr;
}

Ref<DisplayObject> DragDropManager::dropTarget() {
    const auto& drag = current();
    return drag ? drag->target : nullptr;
}

bool DragDropManager::isAccepted() {
    const auto& drag = current();
    return drag && drag->accepted;
}

}  // namespace zubrix
