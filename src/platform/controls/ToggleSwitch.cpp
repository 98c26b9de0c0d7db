/*
 * Follows one finger at a time and turns its movement into an on or off state. onTouch() records
 * where the finger and the thumb began, claims the touch once it has travelled far enough, moves
 * the thumb and picks the state on release. refresh() places the thumb at its end, but leaves it
 * alone while `touchId` names a finger. Each way of ending a touch therefore calls invalidate(),
 * even when the selection stays as it was.
 */
#include "platform/controls/ToggleSwitch.h"

#include <algorithm>
#include <cmath>

#include "platform/controls/TouchClaims.h"
#include "platform/display/TouchEvent.h"

namespace zubrix {
namespace {

// A finger that travels less than this is a tap.
constexpr double TAP_DISTANCE = 4;

}  // namespace

const PropertyTable& ToggleSwitch::propertyTable() {
    using T = ToggleSwitch;
    static const PropertyTable table =
        PropertyTable(Control::propertyTable()).boolean<T>("isSelected", &T::isSelected, &T::setSelected);
    return table;
}

void ToggleSwitch::init() {
    Control::init();
    addEventListener(Event::TOUCH, this, [this](Event& event) { onTouch(event); });
    addEventListener(Event::REMOVED_FROM_STAGE, this, [this](Event&) {
        // Leaving the stage ends the touch without choosing a state.
        if (TouchClaims::letGo(touchId, *this)) invalidate();
    });
}

void ToggleSwitch::setSelected(bool selected) {
    if (this->selected == selected) return;
    this->selected = selected;
    invalidate();
    dispatchEventWith(Event::CHANGE);
}

void ToggleSwitch::replace(Ref<DisplayObject>& slot, Ref<DisplayObject> skin, int index) {
    if (slot && slot->parent() == this) slot->removeFromParent();
    slot = std::move(skin);
    if (slot) {
        // A skin that is a control is laid out first, so that the size the setters read afterwards
        // is up to date.
        if (const auto control = as<Control>(slot)) control->validate();
        // A thumb set before any track goes in at 0; the track then enters at 0 too and pushes the
        // thumb above it.
        addChildAt(slot, std::min(index, numChildren()));
    }
    invalidate();
}

void ToggleSwitch::setTrackSkin(Ref<DisplayObject> skin) {
    replace(track, std::move(skin), 0);
    // The size is recorded now because refresh() resizes the track, and measuring it later would
    // feed the stretched size back into the layout.
    trackWidth = track ? track->width() : 0;
    trackHeight = track ? track->height() : 0;
}

void ToggleSwitch::setThumbSkin(Ref<DisplayObject> skin) {
    replace(thumb, std::move(skin), 1);
    thumbWidth = thumb ? thumb->width() : 0;
    thumbHeight = thumb ? thumb->height() : 0;
}

double ToggleSwitch::travel() const {
    return std::max(0.0, actualWidth() - thumbWidth);
}

void ToggleSwitch::refresh() {
    setActualSize(std::max(trackWidth, thumbWidth), std::max(trackHeight, thumbHeight));
    if (track) sizeSkin(*track, actualWidth(), actualHeight());
    if (thumb && touchId < 0) thumb->setPosition(selected ? travel() : 0, (actualHeight() - thumbHeight) / 2);
}

void ToggleSwitch::onTouch(Event& event) {
    if (!isEnabled()) return;
    const auto& touches = static_cast<TouchEvent&>(event);
    if (touchId < 0) {
        const auto began = touches.touchOn(*this, TouchPhase::Began);
        if (!began || TouchClaims::isClaimedByOther(began->id, *this)) return;
        // A pending layout must run before `touchId` is set, since refresh() then skips the thumb
        // and `thumbStart` would hold an outdated position.
        validate();
        touchId = began->id;
        touchStart = began->location(*this).x;
        thumbStart = thumb ? thumb->x() : 0;
        dragged = false;
        return;
    }
    const auto touch = touches.touchOn(*this, std::nullopt, touchId);
    if (!touch) return;
    if (TouchClaims::isClaimedByOther(touchId, *this)) {
        touchId = -1;
        invalidate();
        return;
    }
    const double moved = touch->location(*this).x - touchStart;
    // Once set, `dragged` stays, so a finger that returns to its starting point still ends a drag
    // and not a tap.
    if (std::abs(moved) >= TAP_DISTANCE && !dragged) dragged = TouchClaims::claim(touchId, *this);
    if (touch->phase == TouchPhase::Moved && dragged && thumb) {
        thumb->setX(std::clamp(thumbStart + moved, 0.0, travel()));
    } else if (touch->phase == TouchPhase::Ended) {
        TouchClaims::letGo(touchId, *this);
        const bool wasDragged = dragged;
        invalidate();
        if (touch->cancelled) return;
        // The thumb's centre decides. With a width of 100 and a thumb of 40, x = 30 puts the
        // centre at 50 and selects; x = 29 deselects.
        if (wasDragged && thumb)
            setSelected(thumb->x() + thumbWidth / 2 >= actualWidth() / 2);
        else
            setSelected(!selected);
    }
}

}  // namespace zubrix
