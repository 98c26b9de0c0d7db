/*
 * Gives the root a size and colour of its own, which set its bounds and touch area whatever its
 * children cover.
 */
#include "platform/display/Stage.h"

namespace zubrix {

void Stage::setStageSize(double width, double height) {
    if (width_ == width && height_ == height) return;
    width_ = width;
    height_ = height;
    // Set before the event, so listeners already find the new size and the mark.
    changed = true;
    dispatchEventWith(Event::RESIZE);
}

void Stage::setColor(std::uint32_t color) {
    color_ = color;
    changed = true;
}

Rectangle Stage::boundsIn(const DisplayObject* space) const {
    return transformationMatrixTo(space).mapBounds({0, 0, width_, height_});
}

Ref<DisplayObject> Stage::hitTest(Point local) {
    if (!Rectangle{0, 0, width_, height_}.contains(local) || !isVisible() || !isTouchable()) return nullptr;
    if (auto hit = DisplayObjectContainer::hitTest(local)) return hit;
    // A touch inside the stage that no child takes falls to the stage itself.
    return refOf(this);
}

}  // namespace zubrix
