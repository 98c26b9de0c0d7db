/*
 * Turns touches into button states and a trigger, and draws the skin and label that fit the state.
 * Setters store a value and invalidate; refresh() then chooses the skin, updates the label,
 * settles the size and places everything inside contents_. onTouch() follows a single touch by
 * touchId, which is negative while nothing is pressed. The press can also end through
 * cancelPress(), when the button is disabled, leaves the stage or loses the touch to another
 * claimant.
 */
#include "platform/controls/PushButton.h"

#include <algorithm>

#include "platform/controls/TouchClaims.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"

namespace zubrix {

const PropertyTable& PushButton::propertyTable() {
    using B = PushButton;
    // Built once, on the first call, by extending a copy of the table of Control.
    static const PropertyTable table =
        PropertyTable(Control::propertyTable())
            .text<B>("label", &B::label, &B::setLabel)
            .number<B>("paddingTop", &B::paddingTop, &B::setPaddingTop)
            .number<B>("paddingRight", &B::paddingRight, &B::setPaddingRight)
            .number<B>("paddingBottom", &B::paddingBottom, &B::setPaddingBottom)
            .number<B>("paddingLeft", &B::paddingLeft, &B::setPaddingLeft)
            .number<B>("scaleWhenDown", &B::scaleWhenDown, &B::setScaleWhenDown)
            .number<B>("touchMargin", &B::touchMargin, &B::setTouchMargin);
    return table;
}

// Records the skin's natural size before refresh() stretches it; that size is the least the button
// takes for this skin. A control has to be validated first for its bounds to be current.
PushButton::Skin PushButton::skinOf(Ref<DisplayObject> object) {
    if (!object) return {};
    if (const auto control = as<Control>(object)) control->validate();
    const Rectangle bounds = object->bounds();
    return {std::move(object), bounds.width, bounds.height};
}

void PushButton::init() {
    Control::init();
    contents_ = make<Sprite>();
    addChild(contents_);
    addEventListener(Event::TOUCH, this, [this](Event& event) { onTouch(event); });
    // Away from the stage the release may never arrive, which would leave the button pressed.
    addEventListener(Event::REMOVED_FROM_STAGE, this, [this](Event&) { cancelPress(); });
}

void PushButton::setLabel(std::string label) {
    if (label_ == label) return;
    label_ = std::move(label);
    labelChanged = true;
    invalidate();
}

void PushButton::setLabelFactory(LabelFactory factory) {
    labelFactory = std::move(factory);
    // The old label came from the old factory; refresh() makes another one when there is text.
    if (labelDisplay_) labelDisplay_->dispose();
    labelDisplay_ = nullptr;
    labelChanged = true;
    invalidate();
}

void PushButton::setDefaultSkin(Ref<DisplayObject> skin) {
    defaultSkin_ = skinOf(std::move(skin));
    invalidate();
}

void PushButton::setSkin(ButtonState state, Ref<DisplayObject> skin) {
    skins[static_cast<std::size_t>(state)] = skinOf(std::move(skin));
    invalidate();
}

void PushButton::setPaddingTop(double padding) {
    // The array runs clockwise from the top: 0 top, 1 right, 2 bottom, 3 left.
    paddings[0] = padding;
    invalidate();
}

void PushButton::setPaddingRight(double padding) {
    paddings[1] = padding;
    invalidate();
}

void PushButton::setPaddingBottom(double padding) {
    paddings[2] = padding;
    invalidate();
}

void PushButton::setPaddingLeft(double padding) {
    paddings[3] = padding;
    invalidate();
}

void PushButton::setPadding(double padding) {
    paddings.fill(padding);
    invalidate();
}

void PushButton::setScaleWhenDown(double scale) {
    scaleWhenDown_ = scale;
    invalidate();
}

void PushButton::setEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    Control::setEnabled(enabled);
    // Runs after the base class has taken the new value, so cancelPress() sees a disabled button
    // and leaves the state to the next line.
    if (!enabled) cancelPress();
    setState(enabled ? ButtonState::Up : ButtonState::Disabled);
}

void PushButton::setState(ButtonState state) {
    if (state_ == state) return;
    state_ = state;
    invalidate();
}

// A state without a skin of its own falls back to the default skin, which may itself be empty.
const PushButton::Skin& PushButton::skinForState() const {
    const Skin& own = ownSkin(state_);
    return own.object ? own : defaultSkin_;
}

void PushButton::showSkin(const Skin& skin) {
    if (currentSkin_ == skin.object) return;
    // The skin is removed only if it is still in this button, as other code may have moved it
    // elsewhere.
    if (currentSkin_ && currentSkin_->parent() == contents_.get()) currentSkin_->removeFromParent();
    currentSkin_ = skin.object;
    // The button takes its touches itself: a skin that a press swaps out from under the finger would take
    // the release with it.
    if (currentSkin_) {
        currentSkin_->setTouchable(false);
        // Index 0 keeps the skin beneath the label.
        contents_->addChildAt(currentSkin_, 0);
    }
}

void PushButton::refresh() {
    const Skin& skin = skinForState();
    showSkin(skin);

    if (labelChanged) {
        labelChanged = false;
        // The label is made only once there is text; when the text becomes empty again it is
        // hidden rather than disposed.
        if (!labelDisplay_ && !label_.empty()) {
            labelDisplay_ = labelFactory ? labelFactory() : [] {
                auto field = make<TextField>(0, 0);
                field->setAutoSize(TextAutoSize::Both);
                return Ref<DisplayObject>(field);
            }();
            labelDisplay_->setTouchable(false);
            contents_->addChild(labelDisplay_);
        }
        if (labelDisplay_) {
            // Set by property name, so that a label factory may return any display object that has
            // a text property.
            labelDisplay_->setProperty("text", label_);
            labelDisplay_->setVisible(!label_.empty());
        }
    }
    double labelWidth = 0;
    double labelHeight = 0;
    if (labelDisplay_ && labelDisplay_->isVisible()) {
        if (const auto control = as<Control>(labelDisplay_)) control->validate();
        labelWidth = labelDisplay_->width();
        labelHeight = labelDisplay_->height();
    }
    // The content asks for the larger of the skin and the padded label: a skin 120 wide with a
    // label of 100 and paddings of 16 gives 132. The size is read back below, since the layout
    // must use what was actually settled.
    setActualSize(std::max(skin.width, labelWidth + paddingLeft() + paddingRight()),
                  std::max(skin.height, labelHeight + paddingTop() + paddingBottom()));

    const double width = actualWidth();
    const double height = actualHeight();
    if (currentSkin_) sizeSkin(*currentSkin_, width, height);
    if (labelDisplay_) {
        const double areaWidth = width - paddingLeft() - paddingRight();
        const double areaHeight = height - paddingTop() - paddingBottom();
        // Centres the label between the paddings, not in the whole button: at width 200 with
        // paddings 10 left and 30 right, a label of 60 starts at 10 + (160 - 60) / 2 = 60.
        labelDisplay_->setPosition(paddingLeft() + (areaWidth - labelWidth) / 2,
                                   paddingTop() + (areaHeight - labelHeight) / 2);
    }
    const double scale = state_ == ButtonState::Down ? scaleWhenDown_ : 1;
    contents_->setScale(scale);
    // Shifts the contents so that they scale about their middle: at scale 0.9 and width 200 they
    // move right by 0.05 * 200 = 10, leaving the same gap on both sides.
    contents_->setPosition((1 - scale) / 2 * width, (1 - scale) / 2 * height);
}

bool PushButton::isInside(Point global) {
    Stage* stage = this->stage();
    if (!stage) return false;
    // The touch area does not shrink with contents_, so a button that gets smaller when pressed
    // keeps a finger at its edge. The margin then lets the finger stray a little further.
    const Rectangle area = boundsIn(stage).united(transformationMatrixTo(stage).mapBounds(touchArea()));
    return area.inflated(touchMargin_, touchMargin_).contains(global);
}

void PushButton::setMinTouchSize(double width, double height) {
    minTouchWidth = width;
    // Only hit tests and isInside() use the minimum, never the drawn size, so nothing is
    // invalidated.
    minTouchHeight = height;
}

Rectangle PushButton::touchArea() {
    validate();
    const double width = std::max(actualWidth(), minTouchWidth);
    const double height = std::max(actualHeight(), minTouchHeight);
    // Grows evenly around the button: at 30 by 20 with a minimum of 44 by 44, the area starts at
    // (-7, -12).
    return {(actualWidth() - width) / 2, (actualHeight() - height) / 2, width, height};
}

Ref<DisplayObject> PushButton::hitTest(Point local) {
    if (auto hit = Control::hitTest(local)) return hit;
    // Consulted only after the normal hit test has missed, and only when a minimum size was set.
    if ((minTouchWidth > 0 || minTouchHeight > 0) && isTouchHit(local) && touchArea().contains(local))
        return refOf(this);
    return nullptr;
}

void PushButton::cancelPress() {
    if (touchId < 0) return;
    touchId = -1;
    // A disabled button keeps its Disabled state.
    if (isEnabled()) setState(ButtonState::Up);
}

void PushButton::onTouch(Event& event) {
    if (!isEnabled()) return;
    const auto& touches = static_cast<TouchEvent&>(event);
    if (touchId < 0) {
        if (const auto began = touches.touchOn(*this, TouchPhase::Began)) {
            // A touch that another object has already claimed never starts a press.
            if (TouchClaims::isClaimedByOther(began->id, *this)) return;
            touchId = began->id;
            setState(ButtonState::Down);
        } else if (touches.touchOn(*this, TouchPhase::Hover)) {
            setState(ButtonState::Over);
        } else if (state_ == ButtonState::Over) {
            setState(ButtonState::Up);
        }
        return;
    }
    const auto touch = touches.touchOn(*this, std::nullopt, touchId);
    if (!touch) return;
    // A claim may also come during the press, for example when a scroller starts to drag; the
    // press then ends without a trigger.
    if (TouchClaims::isClaimedByOther(touchId, *this)) {
        cancelPress();
        return;
    }
    const bool inside = isInside(touch->global);
    if (touch->phase == TouchPhase::Moved) {
        // Leaving the area only changes the look. The touch is still followed, so sliding back in
        // presses the button again.
        setState(inside ? ButtonState::Down : ButtonState::Up);
    } else if (touch->phase == TouchPhase::Ended) {
        touchId = -1;
        setState(ButtonState::Up);
        // The press is fully cleared before listeners run, as they may disable or remove the
        // button, and cancelPress() then finds nothing to undo.
        if (inside && !touch->cancelled) trigger();
    }
}

void PushButton::trigger() {
    dispatchEventWith(Event::TRIGGERED, true);
}

}  // namespace zubrix
