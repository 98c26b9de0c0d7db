/*
 * Turns a touch into a drag. A begun touch is remembered by its id, and its first move draws the
 * component into a texture and hands that picture, with the component as drag data, to the drag
 * manager. The texture belongs to this component and is released when the drag completes, when the
 * component leaves the stage or is disposed, and before a new drag.
 */
#include "toolkit/dnd/DragSourceComponent.h"

#include <cmath>

#include "platform/controls/DragData.h"
#include "platform/controls/DragDropEvent.h"
#include "platform/controls/DragDropManager.h"
#include "platform/display/Image.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/TouchEvent.h"

namespace zubrix {

void DragSourceComponent::init() {
    DragDropComponent::init();
    addEventListener(Event::TOUCH, this, [this](Event& event) { onTouch(static_cast<TouchEvent&>(event)); });
    addEventListener(DragDropEvent::DRAG_START, this, [this](Event& event) {
        if (isEnabled() && sourceListener.dragStarted)
            sourceListener.dragStarted(static_cast<DragDropEvent&>(event), *this);
    });
    addEventListener(DragDropEvent::DRAG_COMPLETE, this, [this](Event& event) {
        // Runs before the enabled check, so a component disabled during its drag still releases
        // the picture, though its listener isn't told.
        disposeAvatar();
        if (isEnabled() && sourceListener.dragCompleted)
            sourceListener.dragCompleted(static_cast<DragDropEvent&>(event), *this);
    });
    addEventListener(Event::REMOVED_FROM_STAGE, this, [this](Event&) { disposeAvatar(); });
}

void DragSourceComponent::onTouch(TouchEvent& event) {
    if (!isEnabled()) return;
    if (DragDropManager::isDragging()) {
        if (!isInScroller()) return;
        const auto touch = event.touchOn(*this, TouchPhase::Moved);
        // The children's own hit: a disabled component would otherwise answer for them.
        // NOLINTNEXTLINE(bugprone-parent-virtual-call)
        if (touch && !LayoutGroup::hitTest(globalToLocal(touch->global))) stopScrolling();
        return;
    }
    if (!trackedTouch) {
        const auto began = event.touchOn(*this, TouchPhase::Began);
        if (!began) return;
        // A touch the listener refuses is never tracked, so moving it later starts nothing.
        if (!sourceListener.isDraggable || sourceListener.isDraggable(event, *this)) trackedTouch = began->id;
        return;
    }
    // Asks for the tracked id only, so a second finger can neither start nor end this drag.
    const auto touch = event.touchOn(*this, std::nullopt, trackedTouch);
    if (!touch) return;
    if (touch->phase == TouchPhase::Moved) {
        trackedTouch.reset();
        startDrag(*touch);
    } else if (touch->phase == TouchPhase::Ended) {
        trackedTouch.reset();
    }
}

void DragSourceComponent::startDrag(const Touch& touch) {
    const Point at = globalToLocal(touch.global);
    const Point place{x(), y()};
    disposeAvatar();
    // Rounded up to whole points and at least 1: a width of 42.3 gives 43, and 0 gives 1.
    const double width = std::max(1.0, std::ceil(this->width()));
    const double height = std::max(1.0, std::ceil(this->height()));
    avatarTexture = Owned(RenderTexture::create(width, height));
    // Moved to the origin for the drawing, so that its place in the parent doesn't shift the
    // picture within the texture, then put back.
    setPosition(0, 0);
    avatarTexture->draw(*this);
    setPosition(place.x, place.y);
    const auto avatar = make<Image>(avatarTexture.get());
    DragData data;
    data.setDataForFormat(dragFormat(), as<DragSourceComponent>(refOf(static_cast<DisplayObject*>(this))));
    // The offset keeps the grabbed point under the finger: a touch at (12, 7) inside the component
    // places the picture at (-12, -7) from it.
    DragDropManager::startDrag(refOf(static_cast<DisplayObject*>(this)), touch, std::move(data), avatar,
                               {-at.x, -at.y});
}

void DragSourceComponent::disposeAvatar() {
    avatarTexture.dispose();
}

void DragSourceComponent::onDispose() {
    disposeAvatar();
    DragDropComponent::onDispose();
}

}  // namespace zubrix
