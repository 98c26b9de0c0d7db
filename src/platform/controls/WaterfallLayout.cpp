/*
 * Places the items in a single pass, keeping a running foot for each column and taking the lowest
 * foot as the content's height.
 */
#include "platform/controls/WaterfallLayout.h"

#include <algorithm>
#include <cmath>

namespace zubrix {

void WaterfallLayout::setGap(double gap) {
    setHorizontalGap(gap);
    setVerticalGap(gap);
}

LayoutSize WaterfallLayout::arrange(const std::vector<LayoutSize>& sizes, double viewWidth, double,
                                    std::vector<Rectangle>& places) const {
    places.resize(sizes.size());
    double columnWidth = 0;
    for (const auto& size : sizes) columnWidth = std::max(columnWidth, size.width);
    const double available = viewWidth > 0 ? viewWidth - paddingLeft() - paddingRight() : 0;
    const double pitch = columnWidth + horizontalGap_;
    std::size_t count = 1;
    // n columns need n widths but only n - 1 gaps, so one gap is added before dividing. Columns of
    // 100 with a gap of 10 in 320 give 330 / 110 = 3.
    if (available > 0 && pitch > 0)
        count = std::max<std::size_t>(
            1, static_cast<std::size_t>(std::floor((available + horizontalGap_) / pitch)));
    // The foot of each column, and whether anything stands in it yet.
    std::vector<double> feet(count, 0);
    // Kept apart from the feet, because an item of zero height leaves its foot at 0 and the next
    // one still needs a gap.
    std::vector<bool> used(count, false);
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        const auto column =
            static_cast<std::size_t>(std::min_element(feet.begin(), feet.end()) - feet.begin());
        const double y = feet[column] + (used[column] ? verticalGap_ : 0);
        places[index] = {paddingLeft() + static_cast<double>(column) * pitch, paddingTop() + y,
                         sizes[index].width, sizes[index].height};
        feet[column] = y + sizes[index].height;
        used[column] = true;
    }
    // A known view width is reported in full, even when the columns fill less of it; an open one
    // yields the width of the single column.
    const double width = available > 0 ? available
                                       : static_cast<double>(count) * columnWidth +
                                             static_cast<double>(count - 1) * horizontalGap_;
    return {width + paddingLeft() + paddingRight(),
            *std::max_element(feet.begin(), feet.end()) + paddingTop() + paddingBottom()};
}

}  // namespace zubrix
