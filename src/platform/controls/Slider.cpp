/*
 * Turns touches into a stepped, clamped number and shows that number as the place of a thumb on a
 * track. onTouch starts and follows one drag, dragTo maps the finger to a value, and setValue
 * snaps, clamps and announces it. refresh later maps the other way, from value to thumb position.
 * touchId is the state they share: while it is 0 or more the slider counts as dragging, which also
 * selects the pressed skins.
 */
#include "platform/controls/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/controls/TouchClaims.h"
#include "platform/display/TouchEvent.h"

namespace zubrix {

const PropertyTable& Slider::propertyTable() {
    using S = Slider;
    // Built once, on the first call, from Control's entries with the slider's own added.
    static const PropertyTable table =
        PropertyTable(Control::propertyTable())
            .number<S>("minimum", &S::minimum, &S::setMinimum)
            .number<S>("maximum", &S::maximum, &S::setMaximum)
            .number<S>("value", &S::value, &S::setValue)
            .number<S>("step", &S::step, &S::setStep)
            .text<S>(
                "direction",
                [](const S& slider) {
                    return std::string(slider.direction() == Direction::Vertical ? "vertical" : "horizontal");
                },
                [](S& slider, const std::string& name) {
                    // Any name other than "vertical" means horizontal, so an unknown name raises
                    // no error.
                    slider.setDirection(name == "vertical" ? Direction::Vertical : Direction::Horizontal);
                });
    return table;
}

Slider::Part Slider::partOf(Ref<DisplayObject> object) {
    if (!object) return {};
    // A control is validated first so that the bounds read next are up to date. The size is stored
    // because refresh resizes the track skin, after which its bounds no longer tell the size it
    // came with.
    if (const auto control = as<Control>(object)) control->validate();
    const Rectangle bounds = object->bounds();
    return {std::move(object), bounds.width, bounds.height};
}

void Slider::init() {
    Control::init();
    addEventListener(Event::TOUCH, this, [this](Event& event) { onTouch(event); });
    addEventListener(Event::REMOVED_FROM_STAGE, this, [this](Event&) {
        if (TouchClaims::letGo(touchId, *this)) invalidate();
    });
}

void Slider::setDirection(Direction direction) {
    direction_ = direction;
    invalidate();
}

void Slider::setMinimum(double minimum) {
    minimum_ = minimum;
    // Setting the held value again snaps and clamps it to the new minimum, which may dispatch the
    // change event. The step grid moves too: value 4 with step 2 and a new minimum of 1 becomes 1
    // + round(3 / 2) * 2 = 5.
    setValue(value_);
    invalidate();
}

void Slider::setMaximum(double maximum) {
    maximum_ = maximum;
    setValue(value_);
    invalidate();
}

void Slider::setStep(double step) {
    step_ = std::max(step, 0.0);
    setValue(value_);
}

void Slider::setValue(double value) {
    // Clamping comes after snapping because rounding can pass the end: from 0 to 10 with step 4,
    // 10 snaps to 12 and is brought back to 10.
    if (step_ > 0) value = minimum_ + std::round((value - minimum_) / step_) * step_;
    // std::clamp needs ordered bounds, and the minimum can be above the maximum, for instance
    // between two setter calls.
    value = std::clamp(value, std::min(minimum_, maximum_), std::max(minimum_, maximum_));
    // A handler that writes the same value back stops here instead of looping.
    if (value == value_) return;
    value_ = value;
    invalidate();
    dispatchEventWith(Event::CHANGE);
}

void Slider::setThumbSkin(Ref<DisplayObject> skin) {
    thumbSkin = partOf(std::move(skin));
    invalidate();
}

void Slider::setThumbDownSkin(Ref<DisplayObject> skin) {
    thumbDownSkin = partOf(std::move(skin));
    invalidate();
}

void Slider::setTrackSkin(Ref<DisplayObject> skin) {
    trackSkin = partOf(std::move(skin));
    invalidate();
}

void Slider::setTrackDownSkin(Ref<DisplayObject> skin) {
    trackDownSkin = partOf(std::move(skin));
    invalidate();
}

const Slider::Part& Slider::thumb() const {
    return isDragging() && thumbDownSkin.object ? thumbDownSkin : thumbSkin;
}

void Slider::show(Part& shown, const Part& wanted, int index) {
    if (shown.object == wanted.object) return;
    // A skin that has meanwhile moved to another parent is left there.
    if (shown.object && shown.object->parent() == this) shown.object->removeFromParent();
    shown = wanted;
    // The index is capped because without a track the thumb still asks for place 1.
    if (shown.object) addChildAt(shown.object, std::min(index, numChildren()));
}

double Slider::travel() const {
    const bool horizontal = direction_ == Direction::Horizontal;
    // thumb() gives the skin wanted now; shownThumb can lag behind it until the next refresh.
    const Part& shown = thumb();
    return std::max(0.0, horizontal ? actualWidth() - shown.width : actualHeight() - shown.height);
}

void Slider::refresh() {
    const bool horizontal = direction_ == Direction::Horizontal;
    show(shownTrack, isDragging() && trackDownSkin.object ? trackDownSkin : trackSkin, 0);
    show(shownThumb, thumb(), 1);
    const double width = std::max(shownTrack.width, shownThumb.width);
    const double height = std::max(shownTrack.height, shownThumb.height);
    setActualSize(width, height);

    if (shownTrack.object) {
        if (horizontal) {
            sizeSkin(*shownTrack.object, actualWidth(), shownTrack.height);
            shownTrack.object->setY((actualHeight() - shownTrack.height) / 2);
        } else {
            sizeSkin(*shownTrack.object, shownTrack.width, actualHeight());
            shownTrack.object->setX((actualWidth() - shownTrack.width) / 2);
        }
    }
    if (shownThumb.object) {
        const double range = maximum_ - minimum_;
        const double ratio = range == 0 ? 0 : (value_ - minimum_) / range;
        // y grows downwards, so the ratio is turned over when vertical: height 100 and a thumb of
        // 20 leave 80 of travel, and ratio 0.25 puts the thumb at y 60.
        if (horizontal)
            shownThumb.object->setPosition(ratio * travel(), (actualHeight() - shownThumb.height) / 2);
        else
            shownThumb.object->setPosition((actualWidth() - shownThumb.width) / 2, (1 - ratio) * travel());
    }
}

// Undoes the placing in refresh. Taking off the grip gives the thumb's start: 60 along a travel of
// 80 is 0.75, or 0.25 when vertical. A finger beyond either end counts as at that end.
void Slider::dragTo(Point local) {
    const double along = direction_ == Direction::Horizontal ? local.x - grip : local.y - grip;
    const double length = travel();
    double ratio = length == 0 ? 0 : std::clamp(along / length, 0.0, 1.0);
    if (direction_ == Direction::Vertical) ratio = 1 - ratio;
    setValue(minimum_ + ratio * (maximum_ - minimum_));
}

void Slider::onTouch(Event& event) {
    if (!isEnabled()) return;
    const auto& touches = static_cast<TouchEvent&>(event);
    const bool horizontal = direction_ == Direction::Horizontal;
    if (touchId < 0) {
        const auto began = touches.touchOn(*this, TouchPhase::Began);
        if (!began || TouchClaims::isClaimedByOther(began->id, *this)) return;
        // The hit test below reads the shown thumb's bounds and position, so pending changes are
        // laid out first.
        validate();
        touchId = began->id;
        TouchClaims::claim(touchId, *this);
        const Point local = began->location(*this);
        const Part& shown = thumb();
        const bool onThumb = shownThumb.object && shownThumb.object->bounds().contains(local);
        const double thumbStart =
            shownThumb.object ? (horizontal ? shownThumb.object->x() : shownThumb.object->y()) : 0;
        // On the thumb, the grip keeps the finger's offset, so pressing alone moves nothing. On
        // the track, it is half the thumb's length, which centres the thumb: a touch at 50 with a
        // thumb of 20 puts its start at 40.
        grip = onThumb ? (horizontal ? local.x : local.y) - thumbStart
                       : (horizontal ? shown.width : shown.height) / 2;
        invalidate();
        if (!onThumb) dragTo(local);
        return;
    }
    const auto touch = touches.touchOn(*this, std::nullopt, touchId);
    if (!touch) return;
    if (touch->phase == TouchPhase::Moved) dragTo(touch->location(*this));
    if (touch->phase == TouchPhase::Ended) {
        TouchClaims::letGo(touchId, *this);
        invalidate();
    }
}

}  // namespace zubrix
