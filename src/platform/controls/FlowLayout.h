#pragma once

#include "platform/controls/Layout.h"
#include "platform/display/TextFormat.h"

namespace zubrix {

// Items left to right in rows that wrap at the view's width, rows top to bottom; items of one size make a
// tiled grid. Gaps may be negative. An item that overshoots the width by no more than the tolerance still
// fits, so that three thirds of a width fill a row despite rounding.
class FlowLayout : public Layout {
public:
    static constexpr double DEFAULT_TOLERANCE = 0.01;

    double horizontalGap() const { return horizontalGap_; }
    void setHorizontalGap(double gap) { update(horizontalGap_, gap); }
    double verticalGap() const { return verticalGap_; }
    void setVerticalGap(double gap) { update(verticalGap_, gap); }
    void setGap(double gap);
    double tolerance() const { return tolerance_; }
    void setTolerance(double tolerance) { update(tolerance_, tolerance); }
    // Of each row within the view.
    HorizontalAlign horizontalAlign() const { return horizontalAlign_; }
    void setHorizontalAlign(HorizontalAlign align);
    // Of each item within its row.
    VerticalAlign rowAlign() const { return rowAlign_; }
    void setRowAlign(VerticalAlign align);

    LayoutSize arrange(const std::vector<LayoutSize>& sizes, double viewWidth, double viewHeight,
                       std::vector<Rectangle>& places) const override;
    Direction direction() const override { return Direction::Vertical; }

private:
    double horizontalGap_ = 0;
    double verticalGap_ = 0;
    double tolerance_ = DEFAULT_TOLERANCE;
    HorizontalAlign horizontalAlign_ = HorizontalAlign::Left;
    VerticalAlign rowAlign_ = VerticalAlign::Top;
};

}  // namespace zubrix
