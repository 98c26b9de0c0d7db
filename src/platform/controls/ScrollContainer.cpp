#include "platform/controls/ScrollContainer.h"

namespace zubrix {

ScrollContainer::ScrollContainer() : Scroller(make<LayoutGroup>()) {}

void ScrollContainer::init() {
    Scroller::init();
    group = as<LayoutGroup>(refOf(&viewport()));
    // The content's own changes lay the scroller out again.
    group->addEventListener(Event::RESIZE, this, [this](Event&) { invalidate(); });
}

LayoutSize ScrollContainer::measureContent(double viewWidth, double viewHeight) {
    // So that the group, validating by itself, lays out for the same view.
    if (viewWidth > 0) group->setWidth(viewWidth);
    if (viewHeight > 0) group->setHeight(viewHeight);
    const LayoutSize content = group->arrange(viewWidth, viewHeight);
    group->validate();
    return content;
}

}  // namespace zubrix
