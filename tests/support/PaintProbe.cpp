#include "PaintProbe.h"

#include <algorithm>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"

namespace zubrix {

std::optional<std::string> whyNothingIsDrawnAt(const DisplayObject& target, Point stagePoint) {
    const DisplayObject* top = &target;
    while (top->parent()) {
        top = top->parent();
        if (!top->isVisible()) return "inside an invisible " + top->path();
        if (top->alpha() <= 0) return "inside a transparent " + top->path();
    }
    if (!dynamic_cast<const Stage*>(top)) return "not on the stage";
    if (!target.isVisible()) return "invisible";
    const auto quads = Painter::shared().probe(*const_cast<DisplayObject*>(top), stagePoint);
    // A transparent object that takes touches is a touch area over what the player sees, as a start button
    // that takes a tap anywhere on the title: what shows through it is what the player taps.
    const bool touchArea = target.alpha() <= 0;
    bool dead = false;
    for (const auto& quad : quads) {
        const bool ofTarget =
            std::find(quad.drawing.begin(), quad.drawing.end(), &target) != quad.drawing.end();
        if (!ofTarget && !touchArea) continue;
        if (!quad.dead) return std::nullopt;
        dead = true;
    }
    if (dead) return "a dead texture";
    return touchArea ? "a touch area over nothing drawn" : "nothing of it at that point, or clipped away";
}

}  // namespace zubrix
