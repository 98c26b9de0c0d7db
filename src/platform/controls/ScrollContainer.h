#pragma once

#include "platform/controls/LayoutGroup.h"
#include "platform/controls/Scroller.h"

namespace zubrix {

// A scroller over any children: they live in content(), a layout group that is the viewport, and its
// layout places them.
class ScrollContainer : public Scroller {
public:
    ScrollContainer();

    LayoutGroup& content() const { return *group; }
    void addContent(const Ref<DisplayObject>& child) { group->addChild(child); }
    void setLayout(Ref<Layout> layout) { group->setLayout(std::move(layout)); }

protected:
    void init() override;
    LayoutSize measureContent(double viewWidth, double viewHeight) override;

private:
    Ref<LayoutGroup> group;
};

}  // namespace zubrix
