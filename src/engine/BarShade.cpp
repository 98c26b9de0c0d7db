/*
 * Covers the stage outside the design area with up to four quads and then mirrors a shade inside
 * the scene. init() lays the quads once; follow() runs on each frame to copy the shade's alpha and
 * visibility, or to remove this object when the shade is gone.
 */
#include "engine/BarShade.h"

#include "engine/Engine.h"
#include "platform/display/Event.h"
#include "platform/display/Quad.h"

namespace zubrix {

void BarShade::init() {
    Sprite::init();
    setName("barShade");
    setTouchable(false);
    const double left = Engine::sceneX();
    const double top = Engine::sceneY();
    const double right = left + Engine::sceneWidth();
    const double bottom = top + Engine::sceneHeight();
    const double width = Engine::stageWidth();
    const double height = Engine::stageHeight();
    // Beside the design area over the whole height, and above and below it.
    const Rectangle parts[] = {{0, 0, left, height},
                               {right, 0, width - right, height},
                               {left, 0, right - left, top},
                               {left, bottom, right - left, height - bottom}};
    for (const auto& part : parts) {
        // An edge without a bar gives a part of no size: with the design area at the stage's left
        // edge, the left part has width 0.
        if (part.width <= 0 || part.height <= 0) continue;
        const auto quad = make<Quad>(part.width, part.height, colour);
        quad->setPosition(part.x, part.y);
        quad->setTouchable(false);
        addChild(quad);
    }
    addEventListener(Event::ENTER_FRAME, this, [this](Event&) { follow(); });
    // Sets the state at once instead of waiting for the first frame event.
    follow();
}

void BarShade::follow() {
    // The weak reference does not keep the shade alive, so it has to be locked anew each time.
    const auto source = shade.lock();
    if (!source || source->isDisposed() || !source->stage()) {
        removeFromParent(true);
        return;
    }
    double alpha = 1;
    bool shown = true;
    for (const DisplayObject* each = source.get(); each; each = each->parent()) {
        // Alphas multiply up the parent chain: a shade of 0.6 in a parent of 0.5 gives 0.3.
        alpha *= each->alpha();
        shown = shown && each->isVisible();
    }
    const auto* engine = Engine::instance();
    const auto& bar = engine ? engine->imgSideBar() : nullptr;
    setAlpha(alpha);
    setVisible(shown && bar && bar->isVisible());
}

}  // namespace zubrix
