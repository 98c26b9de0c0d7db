#pragma once

#include "platform/controls/Layout.h"
#include "platform/display/TextFormat.h"

namespace zubrix {

// Items one after another along an axis, `gap` apart (a negative gap overlaps them), aligned across it
// within the view, or within the widest item where the view leaves that side open.
class LinearLayout : public Layout {
public:
    explicit LinearLayout(Direction direction) : direction_(direction) {}

    double gap() const { return gap_; }
    void setGap(double gap) { update(gap_, gap); }
    // Across a vertical layout.
    HorizontalAlign horizontalAlign() const { return horizontalAlign_; }
    void setHorizontalAlign(HorizontalAlign align);
    // Across a horizontal layout.
    VerticalAlign verticalAlign() const { return verticalAlign_; }
    void setVerticalAlign(VerticalAlign align);

    LayoutSize arrange(const std::vector<LayoutSize>& sizes, double viewWidth, double viewHeight,
                       std::vector<Rectangle>& places) const override;
    Direction direction() const override { return direction_; }

private:
    Direction direction_;
    double gap_ = 0;
    HorizontalAlign horizontalAlign_ = HorizontalAlign::Left;
    VerticalAlign verticalAlign_ = VerticalAlign::Top;
};

}  // namespace zubrix
