/*
 * Reports the whole stage as its bounds and answers a hit test with itself at any point, unless
 * isTouchHit() refuses.
 */
#include "platform/controls/ModalOverlay.h"

#include "platform/display/Stage.h"

namespace zubrix {

Rectangle ModalOverlay::boundsIn(const DisplayObject* space) const {
    const DisplayObject* top = this;
    while (top->parent()) top = top->parent();
    const auto* stage = dynamic_cast<const Stage*>(top);
    // Off the stage there is no area to cover, so the bounds are empty.
    if (!stage) return {};
    return stage->transformationMatrixTo(space).mapBounds({0, 0, stage->stageWidth(), stage->stageHeight()});
}

Ref<DisplayObject> ModalOverlay::hitTest(Point local) {
    if (!isTouchHit(local)) return nullptr;
    return refOf(this);
}

}  // namespace zubrix
