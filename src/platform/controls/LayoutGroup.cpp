#include "platform/controls/LayoutGroup.h"

#include <algorithm>

namespace zubrix {

void LayoutGroup::setLayout(Ref<Layout> layout) {
    if (layout_) layout_->changed().disconnect(this);
    layout_ = std::move(layout);
    if (layout_) layout_->changed().connect(this, [this] { invalidate(); });
    invalidate();
}

LayoutSize LayoutGroup::arrange(double viewWidth, double viewHeight) {
    sizes.clear();
    // A snapshot: a child's validation may dispatch events whose listeners change the tree.
    const auto items = children();
    for (const auto& child : items) {
        if (const auto control = as<Control>(child)) control->validate();
        sizes.push_back({child->width(), child->height()});
    }
    if (!layout_) {
        // The children's bounds alone: the control's own size is what is being measured.
        const Rectangle content = Sprite::boundsIn(this);  // NOLINT(bugprone-parent-virtual-call)
        return {std::max(0.0, content.right()), std::max(0.0, content.bottom())};
    }
    const LayoutSize content = layout_->arrange(sizes, viewWidth, viewHeight, places);
    for (std::size_t index = 0; index < places.size(); ++index) {
        const auto& child = items[index];
        // Placed by its bounds, whatever its pivot.
        const Rectangle bounds = child->bounds();
        child->setPosition(child->x() + places[index].x - bounds.x, child->y() + places[index].y - bounds.y);
    }
    return content;
}

void LayoutGroup::refresh() {
    const LayoutSize content = arrange(explicitWidth(), explicitHeight());
    setActualSize(content.width, content.height);
}

}  // namespace zubrix
