#pragma once

#include "platform/controls/Layout.h"

namespace zubrix {

// Columns as wide as the widest item, as many as the view's width holds (one at least, and one for a view
// of open width); each item goes to the foot of the shortest column, the leftmost of equals, so that items
// of uneven heights fill the columns evenly. The content grows, and scrolls, downward.
class WaterfallLayout : public Layout {
public:
    double horizontalGap() const { return horizontalGap_; }
    void setHorizontalGap(double gap) { update(horizontalGap_, gap); }
    double verticalGap() const { return verticalGap_; }
    void setVerticalGap(double gap) { update(verticalGap_, gap); }
    void setGap(double gap);

    LayoutSize arrange(const std::vector<LayoutSize>& sizes, double viewWidth, double viewHeight,
                       std::vector<Rectangle>& places) const override;
    Direction direction() const override { return Direction::Vertical; }

private:
    double horizontalGap_ = 0;
    double verticalGap_ = 0;
};

}  // namespace zubrix
