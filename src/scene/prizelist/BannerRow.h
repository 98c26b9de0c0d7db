#pragma once

#include "platform/controls/ListItemRenderer.h"

namespace zubrix {

class DisplayObject;

// The first row of the prize grid: the banner with the highest priority whose period holds now, in the
// banner frame. The one row object serves every time the grid shows the row.
class BannerRow : public ListItemRenderer {
public:
    static constexpr double WIDTH = 640;
    static constexpr double HEIGHT = 260;

    // `rowHeight`: at least HEIGHT; the banner stands at the bottom of a taller row.
    BannerRow(Ref<DisplayObject> row, double rowHeight) : row(std::move(row)), rowHeight(rowHeight) {}

protected:
    void initialize() override;

private:
    void showTopBanner();

    Ref<DisplayObject> row;
    double rowHeight;
};

}  // namespace zubrix
