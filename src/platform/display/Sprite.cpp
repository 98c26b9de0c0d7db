/*
 * Adds an optional clip, in the sprite's own space, to the container's bounds, touches and
 * drawing.
 */
#include "platform/display/Sprite.h"

#include "platform/display/Painter.h"

namespace zubrix {

void Sprite::setClipRect(std::optional<Rectangle> clipRect) {
    clipRect_ = clipRect;
    requireRedraw();
}

Rectangle Sprite::boundsIn(const DisplayObject* space) const {
    const Rectangle content = DisplayObjectContainer::boundsIn(space);
    if (!clipRect_) return content;
    // The clip is mapped into the asked space first, as both rectangles must share one space to be
    // intersected.
    return content.intersected(transformationMatrixTo(space).mapBounds(*clipRect_));
}

Ref<DisplayObject> Sprite::hitTest(Point local) {
    if (clipRect_ && !clipRect_->contains(local)) return nullptr;
    return DisplayObjectContainer::hitTest(local);
}

void Sprite::render(Painter& painter) {
    if (!clipRect_) {
        DisplayObjectContainer::render(painter);
        return;
    }
    // Stays pushed just while the children draw; left on, it would also cut whatever is drawn
    // afterwards.
    painter.pushClip(*clipRect_);
    DisplayObjectContainer::render(painter);
    painter.popClip();
}

}  // namespace zubrix
