#include "toolkit/display/ScrolledContainer.h"

#include "platform/controls/Scroller.h"

namespace zubrix {

ScrolledContainer ScrolledContainer::of(const DisplayObject& button) {
    DisplayObject* parent = button.parent();
    if (!parent || !parent->parent()) return {};
    if (auto* scroller = dynamic_cast<Scroller*>(parent->parent())) return {parent, scroller};
    DisplayObject* grandparent = parent->parent();
    if (auto* scroller = dynamic_cast<Scroller*>(grandparent->parent())) return {grandparent, scroller};
    return {};
}

}  // namespace zubrix
