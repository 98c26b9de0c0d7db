/*
 * Places items along one axis with the same code for rows and columns: `along` advances by each
 * item's length and the gap, while offsetFor() aligns the item across. The view's extent along the
 * axis is not used, so the content may run past it.
 */
#include "platform/controls/LinearLayout.h"

#include <algorithm>

namespace zubrix {
namespace {

// With 20 free, 0 gives 0, 1 gives 10 and any other number gives 20.
double offsetFor(double free, int align) {
    return align == 0 ? 0 : align == 1 ? free / 2 : free;
}

}  // namespace

void LinearLayout::setHorizontalAlign(HorizontalAlign align) {
    if (horizontalAlign_ == align) return;
    horizontalAlign_ = align;
    changed().emit();
}

void LinearLayout::setVerticalAlign(VerticalAlign align) {
    if (verticalAlign_ == align) return;
    verticalAlign_ = align;
    changed().emit();
}

LayoutSize LinearLayout::arrange(const std::vector<LayoutSize>& sizes, double viewWidth, double viewHeight,
                                 std::vector<Rectangle>& places) const {
    const bool horizontal = direction_ == Direction::Horizontal;
    const double start = horizontal ? paddingLeft() : paddingTop();
    const double crossStart = horizontal ? paddingTop() : paddingLeft();
    const double crossPadding = horizontal ? paddingTop() + paddingBottom() : paddingLeft() + paddingRight();
    double widest = 0;
    for (const auto& size : sizes) widest = std::max(widest, horizontal ? size.height : size.width);
    const double view = horizontal ? viewHeight : viewWidth;
    // A view of 100 with cross paddings of 10 each leaves 80; an open side takes the largest item
    // instead.
    const double cross = view > 0 ? view - crossPadding : widest;
    // Relies on both enums numbering start, centre and end as 0, 1 and 2.
    const int align = horizontal ? static_cast<int>(verticalAlign_) : static_cast<int>(horizontalAlign_);

    places.resize(sizes.size());
    double along = start;
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        const auto& size = sizes[index];
        const double length = horizontal ? size.width : size.height;
        // An item larger than the room gets a negative offset unless aligned to the start: 100
        // centred in 80 begins 10 early.
        const double across = crossStart + offsetFor(cross - (horizontal ? size.height : size.width), align);
        places[index] = horizontal ? Rectangle{along, across, size.width, size.height}
                                   : Rectangle{across, along, size.width, size.height};
        // No gap follows the last item: lengths 30 and 40, a gap of 5 and paddings of 10 end at
        // 95.
        along += length + (index + 1 < sizes.size() ? gap_ : 0);
    }
    const double end = along + (horizontal ? paddingRight() : paddingBottom());
    const double crossTotal = cross + crossPadding;
    return horizontal ? LayoutSize{end, crossTotal} : LayoutSize{crossTotal, end};
}

}  // namespace zubrix
