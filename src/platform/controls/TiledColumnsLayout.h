#pragma once

#include "platform/controls/Layout.h"

namespace zubrix {

// Tiles of one size, that of the largest item, top to bottom in columns that wrap at the view's height,
// columns left to right; the content grows, and scrolls, sideways. A view of open height takes one column.
class TiledColumnsLayout : public Layout {
public:
    double horizontalGap() const { return horizontalGap_; }
    void setHorizontalGap(double gap) { update(horizontalGap_, gap); }
    double verticalGap() const { return verticalGap_; }
    void setVerticalGap(double gap) { update(verticalGap_, gap); }
    void setGap(double gap);

    LayoutSize arrange(const std::vector<LayoutSize>& sizes, double viewWidth, double viewHeight,
                       std::vector<Rectangle>& places) const override;
    Direction direction() const override { return Direction::Horizontal; }

private:
    double horizontalGap_ = 0;
    double verticalGap_ = 0;
};

}  // namespace zubrix
