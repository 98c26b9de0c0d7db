#pragma once

#include "platform/controls/Control.h"
#include "platform/controls/Direction.h"

namespace zubrix {

// Shows how much of a scroller's content is in view and where: a thumb along the bar's length, as long as
// the view's share of the content (never shorter than the thumb skin itself). It takes no touches.
class ScrollBar : public Control {
public:
    explicit ScrollBar(Direction direction) : direction_(direction) {}

    Direction direction() const { return direction_; }
    void setThumbSkin(Ref<DisplayObject> skin);
    const Ref<DisplayObject>& thumbSkin() const { return thumb; }

    // `position` runs from 0 to content - view, and beyond while an elastic edge is pulled.
    void setRange(double view, double content, double position);

protected:
    void init() override;
    void refresh() override;

private:
    Direction direction_;
    Ref<DisplayObject> thumb;
    double thumbWidth = 0;
    double thumbHeight = 0;
    double view = 0;
    double content = 0;
    double position = 0;
};

}  // namespace zubrix
