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
class DragSession : public Object {
public:
    DragSession(Ref<DisplayObject> source, DragData data, Ref<DisplayObject> avatar, Point offset,
                int touchId, Ref<Stage> stage)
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
    Ref<DisplayObject> accepted;
    Point last;
};

struct DragState {
    Ref<DragSession> session;
};

Ref<DragSession>& current() {
    return service<DragState>().session;
}

Ref<DisplayObject> targetAt(DragSession& session, Point global) {
    for (auto object = session.stage->hitTest(global); object; object = refOf(object->parent())) {
        if (dynamic_cast<DropTarget*>(object.get())) return object;
        if (!object->parent()) break;
    }
    return nullptr;
}

void dispatch(DisplayObject& object, std::string_view type, const DragSession& session,
              bool dropped = false) {
    DragDropEvent event(type, session.data, session.last, dropped);
    object.dispatchEvent(event);
}

void follow(const Ref<DragSession>& session, Point global) {
    session->last = global;
    if (session->avatar)
        session->avatar->setPosition(global.x + session->offset.x, global.y + session->offset.y);
    auto found = targetAt(*session, global);
    if (found == session->target) {
        if (found) dispatch(*found, DragDropEvent::DRAG_MOVE, *session);
        return;
    }
    if (const auto left = std::exchange(session->target, nullptr)) {
        session->accepted = nullptr;
        dispatch(*left, DragDropEvent::DRAG_EXIT, *session);
    }
    if (current() != session || !found) return;
    session->target = found;
    dispatch(*found, DragDropEvent::DRAG_ENTER, *session);
}

void finish(const Ref<DragSession>& session, bool drop) {
    if (current() != session) return;
    current() = nullptr;
    const auto accepted = drop ? session->accepted : nullptr;
    if (accepted) dispatch(*accepted, DragDropEvent::DRAG_DROP, *session);
    if (const auto left = std::exchange(session->target, nullptr))
        dispatch(*left, DragDropEvent::DRAG_EXIT, *session);
    if (session->avatar) session->avatar->removeFromParent();
    TouchClaims::release(session->touchId, *session);
    session->dispose();
    dispatch(*session->source, DragDropEvent::DRAG_COMPLETE, *session, accepted != nullptr);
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
    const auto session =
        make<DragSession>(source, std::move(data), std::move(avatar), avatarOffset, touch.id, stage);
    current() = session;
    session->last = touch.global;
    TouchClaims::claim(touch.id, *session);
    if (session->avatar) {
        session->avatar->setTouchable(false);
        stage->addChild(session->avatar);
    }
    const Weak<DragSession> weak = session;
    stage->addEventListener(Event::TOUCH, session.get(), [weak](Event& event) {
        const auto held = weak.lock();
        if (!held) return;
        const auto touches = static_cast<TouchEvent&>(event).touches();
        for (const auto& touch : touches) {
            if (touch.id != held->touchId) continue;
            if (touch.phase == TouchPhase::Moved) follow(held, touch.global);
            if (touch.phase == TouchPhase::Ended) {
                follow(held, touch.global);
                finish(held, true);
            }
        }
    });
    dispatch(*source, DragDropEvent::DRAG_START, *session);
    if (current() == session) follow(session, touch.global);
}

void DragDropManager::acceptDrag(DisplayObject& target) {
    if (const auto& session = current()) session->accepted = refOf(&target);
}

void DragDropManager::cancelDrag() {
    if (const auto session = current()) finish(session, false);
}

const DragData* DragDropManager::dragData() {
    const auto& session = current();
    return session ? &session->data : nullptr;
}

Ref<DisplayObject> DragDropManager::dragSource() {
    const auto& session = current();
    return session ? session->source : nullptr;
}

Ref<DisplayObject> DragDropManager::dropTarget() {
    const auto& session = current();
    return session ? session->target : nullptr;
}

bool DragDropManager::isAccepted() {
    const auto& session = current();
    return session && session->accepted;
}

}  // namespace zubrix
