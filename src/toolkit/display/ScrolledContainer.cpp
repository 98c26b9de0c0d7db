/*
 * Climbs from the button's parent, testing each ancestor's own parent, so the content returned is
 * a direct child of the scroller.
 */
#include "toolkit/display/ScrolledContainer.h"

#include "platform/controls/Scroller.h"

namespace zubrix {

ScrolledContainer ScrolledContainer::of(const DisplayObject& button) {
    for (DisplayObject* content = button.parent(); content && content->parent();
         content = content->parent()) {
        if (auto* scroller = dynamic_cast<Scroller*>(content->parent())) return {content, scroller};
    }
    return {};
}

}  // namespace zubrix
