#pragma once

#include "platform/controls/Control.h"
#include "platform/controls/Layout.h"

namespace zubrix {

// A control whose children a layout places; without a layout they stay where they are put. Its measured
// size is that of the content. A child that is a control is measured after it validates.
class LayoutGroup : public Control {
public:
    const Ref<Layout>& layout() const { return layout_; }
    void setLayout(Ref<Layout> layout);

    // Lays the children out for a view of that size (0 leaves a side open) and returns the content's size.
    LayoutSize arrange(double viewWidth, double viewHeight);

protected:
    void refresh() override;

private:
    Ref<Layout> layout_;
    std::vector<LayoutSize> sizes;
    std::vector<Rectangle> places;
};

}  // namespace zubrix
