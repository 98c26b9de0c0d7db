/*
 * Builds the lists' scroll bar from a stock vertical one by giving it a coloured, slightly
 * see-through square as thumb skin.
 */
#include "toolkit/display/ThinScrollBar.h"

#include "platform/controls/ScrollBar.h"
#include "platform/display/Quad.h"

namespace zubrix {

Ref<ScrollBar> ThinScrollBar::vertical(std::uint32_t color) {
    auto bar = make<ScrollBar>(Direction::Vertical);
    auto thumb = make<Quad>(THUMB_SIZE, THUMB_SIZE, color);
    thumb->setAlpha(THUMB_ALPHA);
    bar->setThumbSkin(thumb);
    return bar;
}

}  // namespace zubrix
