/*
 * Breaks items into rows in one pass and finishes a row once its last item is known. The loop in
 * arrange() sets each x as if the row were aligned left; closeRow() then shifts the row, sets each
 * y and returns the height by which the next row moves down.
 */
#include "platform/controls/FlowLayout.h"

#include <algorithm>

namespace zubrix {

void FlowLayout::setGap(double gap) {
    setHorizontalGap(gap);
    setVerticalGap(gap);
}

void FlowLayout::setHorizontalAlign(HorizontalAlign align) {
    if (horizontalAlign_ == align) return;
    horizontalAlign_ = align;
    changed().emit();
}

void FlowLayout::setRowAlign(VerticalAlign align) {
    if (rowAlign_ == align) return;
    rowAlign_ = align;
    changed().emit();
}

LayoutSize FlowLayout::arrange(const std::vector<LayoutSize>& sizes, double viewWidth, double,
                               std::vector<Rectangle>& places) const {
    places.resize(sizes.size());
    // A view of 100 with side paddings of 10 leaves 80. At 0 or less, from an open side or
    // paddings that use up the view, nothing wraps and no row is shifted.
    const double available = viewWidth > 0 ? viewWidth - paddingLeft() - paddingRight() : 0;
    double widest = 0;
    double y = paddingTop();
    std::size_t rowStart = 0;

    // Places the items [rowStart, end) in one row at y, and returns the row's height.
    const auto closeRow = [&](std::size_t end, double rowWidth) {
        double rowHeight = 0;
        for (std::size_t index = rowStart; index < end; ++index)
            rowHeight = std::max(rowHeight, sizes[index].height);
        // With 80 available and a row of 60, 20 is free, so a centred row moves by 10.
        const double free = available > 0 ? available - rowWidth : 0;
        const double shift = horizontalAlign_ == HorizontalAlign::Left     ? 0
                             : horizontalAlign_ == HorizontalAlign::Center ? free / 2
                                                                           : free;
        for (std::size_t index = rowStart; index < end; ++index) {
            const double room = rowHeight - sizes[index].height;
            const double down = rowAlign_ == VerticalAlign::Top      ? 0
                                : rowAlign_ == VerticalAlign::Center ? room / 2
                                                                     : room;
            places[index].x += shift;
            places[index].y = y + down;
        }
        widest = std::max(widest, rowWidth);
        rowStart = end;
        return rowHeight;
    };

    // The width of the current row so far, without the left padding.
    double x = 0;
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        const auto& size = sizes[index];
        const double next = index == rowStart ? size.width : x + horizontalGap_ + size.width;
        // With 100 available, a gap of 10 and items of 30, the row grows to 30, 70 and then 110,
        // so the third item wraps. The first item of a row is exempt, so one wider than the view
        // stays there and leaves no empty row before it.
        if (index > rowStart && available > 0 && next > available + tolerance_) {
            y += closeRow(index, x) + verticalGap_;
            x = size.width;
            places[index] = {paddingLeft(), 0, size.width, size.height};
            continue;
        }
        places[index] = {paddingLeft() + next - size.width, 0, size.width, size.height};
        x = next;
    }
    double bottom = y;
    // The last row adds no gap below it; without items only the paddings count.
    if (rowStart < sizes.size()) bottom += closeRow(sizes.size(), x);
    const double width = (available > 0 ? available : widest) + paddingLeft() + paddingRight();
    return {width, bottom + paddingBottom()};
}

}  // namespace zubrix
