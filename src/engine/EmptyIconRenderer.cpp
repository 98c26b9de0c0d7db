/*
 * Builds the slot's layout and takes its named parts over as the renderer's own children.
 */
#include "engine/EmptyIconRenderer.h"

#include "engine/Engine.h"
#include "platform/layout/LayoutBuilder.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {

void EmptyIconRenderer::initialize() {
    ListItemRenderer::initialize();
    const auto built = as<DisplayObjectContainer>(Engine::uiBuilder().create(layout));
    if (!built) return;
    for (const char* name : PARTS) {
        if (const auto part = DisplayUtil::find(*built, name)) addChild(part);
    }
    // The parts were moved out above; only the remainder goes with the tree.
    built->dispose();
}

}  // namespace zubrix
