/*
 * Places equal tiles column by column and reports the size of the whole content. arrange takes the
 * largest width and height as the tile, works out how many fit in a column, and derives each place
 * from its index.
 */
#include "platform/controls/TiledColumnsLayout.h"

#include <algorithm>
#include <cmath>

namespace zubrix {

void TiledColumnsLayout::setGap(double gap) {
    setHorizontalGap(gap);
    setVerticalGap(gap);
}

LayoutSize TiledColumnsLayout::arrange(const std::vector<LayoutSize>& sizes, double, double viewHeight,
                                       std::vector<Rectangle>& places) const {
    places.resize(sizes.size());
    LayoutSize tile;
    for (const auto& size : sizes) {
        tile.width = std::max(tile.width, size.width);
        tile.height = std::max(tile.height, size.height);
    }
    const double available = viewHeight > 0 ? viewHeight - paddingTop() - paddingBottom() : 0;
    const double pitch = tile.height + verticalGap_;
    // However small the view, a column holds one tile.
    std::size_t perColumn = sizes.empty() ? 1 : sizes.size();
    // n tiles need only n - 1 gaps, so one gap is added before dividing: 100 available with tiles
    // of 30 and gaps of 5 gives 105 / 35 = 3, where 100 / 35 would give 2.
    if (available > 0 && pitch > 0)
        perColumn = std::max<std::size_t>(
            1, static_cast<std::size_t>(std::floor((available + verticalGap_) / pitch)));
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        // Whole columns: the tiles fill each column before the next.
        const std::size_t columnIndex = index / perColumn;
        const auto column = static_cast<double>(columnIndex);
        const auto row = static_cast<double>(index % perColumn);
        places[index] = {paddingLeft() + column * (tile.width + horizontalGap_), paddingTop() + row * pitch,
                         tile.width, tile.height};
    }
    // Rounds up: 7 tiles at 3 per column take 3 columns.
    const std::size_t columns = (sizes.size() + perColumn - 1) / perColumn;
    const std::size_t rows = std::min(perColumn, sizes.size());
    const auto span = [](std::size_t count, double length, double gap) {
        // For no tiles, the unsigned count - 1 would wrap to a huge number.
        return count == 0 ? 0 : static_cast<double>(count) * length + static_cast<double>(count - 1) * gap;
    };
    const double height = available > 0 ? available : span(rows, tile.height, verticalGap_);
    return {span(columns, tile.width, horizontalGap_) + paddingLeft() + paddingRight(),
            height + paddingTop() + paddingBottom()};
}

}  // namespace zubrix
