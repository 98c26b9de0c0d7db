/*
 * Turns a view size, a content size and a position into the length and place of a thumb.
 * setThumbSkin() and setRange() only store values and invalidate; refresh() does the arithmetic.
 */
#include "platform/controls/ScrollBar.h"

#include <algorithm>

namespace zubrix {

void ScrollBar::init() {
    Control::init();
    setTouchable(false);
}

void ScrollBar::setThumbSkin(Ref<DisplayObject> skin) {
    if (thumb && thumb->parent() == this) thumb->removeFromParent();
    thumb = std::move(skin);
    if (thumb) {
        if (const auto control = as<Control>(thumb)) control->validate();
        // The skin's size before refresh() stretches it: along the bar it is the least thumb
        // length, across it the thickness.
        thumbWidth = thumb->width();
        thumbHeight = thumb->height();
        addChild(thumb);
    }
    invalidate();
}

void ScrollBar::setRange(double view, double content, double position) {
    if (this->view == view && this->content == content && this->position == position) return;
    this->view = view;
    this->content = content;
    this->position = position;
    invalidate();
}

void ScrollBar::refresh() {
    const bool horizontal = direction_ == Direction::Horizontal;
    setActualSize(horizontal ? view : thumbWidth, horizontal ? thumbHeight : view);
    if (!thumb) return;
    const double length = horizontal ? actualWidth() : actualHeight();
    const double least = horizontal ? thumbWidth : thumbHeight;
    const double hidden = std::max(0.0, content - view);
    // A pulled edge shortens the thumb by the overshoot.
    const double overshoot = position < 0 ? -position : position > hidden ? position - hidden : 0;
    const double share = content > 0 ? std::min(1.0, view / content) : 1;
    // For a bar 100 long, a view of 100, content of 400 and a least length of 20, the thumb is 25;
    // pulled 10 past an edge it would be 15 and stays 20. The inner min keeps the clamp's bounds
    // in order on a bar shorter than the skin.
    const double thumbLength = std::clamp(length * share - overshoot, std::min(least, length), length);
    const double ratio = hidden > 0 ? std::clamp(position / hidden, 0.0, 1.0) : 0;
    const double start = ratio * (length - thumbLength);
    if (horizontal) {
        sizeSkin(*thumb, thumbLength, thumbHeight);
        thumb->setX(start);
    } else {
        sizeSkin(*thumb, thumbWidth, thumbLength);
        thumb->setY(start);
    }
}

}  // namespace zubrix
