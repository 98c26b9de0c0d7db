/*
 * Turns touches into button states, and states into a texture, a scale and an alpha. Touches
 * arrive through the listener that init() adds; onTouch() picks the next state, setState() stores
 * it, and refreshLook() applies it to the body image and to the sprite around it. The button's own
 * scale and alpha stay untouched by this, so the press effect does not mix with what a layout sets
 * there. The label is made on demand, and a text given to the constructor waits in initialText
 * until init().
 */
#include "platform/display/Button.h"

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/Texture.h"
#include "platform/display/TouchEvent.h"

namespace zubrix {

Button::Button(Ref<Texture> upState, std::string text, Ref<Texture> downState, Ref<Texture> overState,
               Ref<Texture> disabledState)
    : upState_(std::move(upState)),
      downState_(std::move(downState)),
      overState_(std::move(overState)),
      disabledState_(std::move(disabledState)),
      contents_(make<Sprite>()),
      body_(make<Image>(upState_)),
      initialText(std::move(text)) {}

void Button::init() {
    DisplayObjectContainer::init();
    contents_->addChild(body_);
    addChild(contents_);
    // The exchange leaves initialText empty, so from here on text() answers with the label's text,
    // or with an empty string while there is no label.
    if (!initialText.empty()) setText(std::exchange(initialText, {}));
    addEventListener(Event::TOUCH, this, [this](Event& event) { onTouch(static_cast<TouchEvent&>(event)); });
}

const PropertyTable& Button::propertyTable() {
    using B = Button;
    static const PropertyTable table =
        PropertyTable(DisplayObjectContainer::propertyTable())
            .boolean<B>("enabled", &B::isEnabled, &B::setEnabled)
            .number<B>("scaleWhenDown", &B::scaleWhenDown, &B::setScaleWhenDown)
            .number<B>("alphaWhenDown", &B::alphaWhenDown, &B::setAlphaWhenDown)
            .number<B>("alphaWhenDisabled", &B::alphaWhenDisabled, &B::setAlphaWhenDisabled)
            .text<B>("text", &B::text, &B::setText)
            .texture<B>("upState", &B::upState, &B::setUpState)
            .texture<B>("downState", &B::downState, &B::setDownState)
            .texture<B>("overState", &B::overState, &B::setOverState)
            .texture<B>("disabledState", &B::disabledState, &B::setDisabledState);
    return table;
}

void Button::setState(ButtonState state) {
    state_ = state;
    refreshLook();
}

void Button::setEnabled(bool enabled) {
    // Without this return, enabling a button that is already enabled would throw it from Down or
    // Over back to Up.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    setState(enabled ? ButtonState::Up : ButtonState::Disabled);
}

void Button::setUpState(Ref<Texture> texture) {
    upState_ = std::move(texture);
    refreshLook();
}

void Button::setDownState(Ref<Texture> texture) {
    downState_ = std::move(texture);
    refreshLook();
}

void Button::setOverState(Ref<Texture> texture) {
    overState_ = std::move(texture);
    refreshLook();
}

void Button::setDisabledState(Ref<Texture> texture) {
    disabledState_ = std::move(texture);
    refreshLook();
}

const std::string& Button::text() const {
    return label_ ? label_->text() : initialText;
}

void Button::setText(std::string text) {
    label().setText(std::move(text));
}

TextField& Button::label() {
    // The label takes the body's size at this moment; a later change of texture does not resize it
    // here. Setting an empty text makes a label too.
    if (!label_) {
        label_ = make<TextField>(body_->localWidth(), body_->localHeight());
        label_->setTouchable(false);
        contents_->addChild(label_);
    }
    return *label_;
}

void Button::refreshLook() {
    Ref<Texture> shown;
    double scale = 1;
    double alpha = 1;
    switch (state_) {
        case ButtonState::Up: shown = upState_; break;
        case ButtonState::Over: shown = overState_; break;
        case ButtonState::Down:
            shown = downState_;
            scale = scaleWhenDown_;
            alpha = alphaWhenDown_;
            break;
        case ButtonState::Disabled:
            shown = disabledState_;
            // A disabled texture shows the state by itself, so the fade applies only when the up
            // texture stands in for it.
            alpha = disabledState_ ? 1 : alphaWhenDisabled_;
            break;
    }
    body_->setTexture(shown ? shown : upState_);
    const Rectangle area{0, 0, body_->localWidth(), body_->localHeight()};
    contents_->setScale(scale);
    // Keeps the centre in place while the contents shrink: at width 100 and scale 0.9 they move
    // right by 100 * 0.1 / 2 = 5.
    contents_->setPosition(area.width * (1 - scale) / 2, area.height * (1 - scale) / 2);
    contents_->setAlpha(alpha);
}

void Button::onTouch(TouchEvent& event) {
    if (!enabled_) return;
    const auto touch = event.touchOn(*this);
    if (!touch) {
        // Only Over ends when no touch is on the button. Down stays as it is, since a press is
        // given up through Moved and Ended.
        if (state_ == ButtonState::Over) setState(ButtonState::Up);
        return;
    }
    switch (touch->phase) {
        case TouchPhase::Hover:
            if (state_ == ButtonState::Up) setState(ButtonState::Over);
            break;
        case TouchPhase::Began:
            // A further touch that begins during a press changes nothing, so the trigger bounds
            // stay those of the first.
            if (state_ == ButtonState::Down) break;
            // Measured before setState() shrinks the contents, so the area comes from the
            // unpressed size. A button from x 100 to 200 triggers from 50 to 250.
            triggerBounds_ = boundsIn(nullptr).inflated(MAX_DRAG_DISTANCE, MAX_DRAG_DISTANCE);
            setState(ButtonState::Down);
            break;
        case TouchPhase::Moved: {
            const bool inside = triggerBounds_.contains(touch->global);
            // Leaving the area releases the button and coming back presses it again, so a drag may
            // go out and return and still trigger. The two lines need opposite values of `inside`,
            // so at most one of them acts.
            if (state_ == ButtonState::Down && !inside) setState(ButtonState::Up);
            if (state_ == ButtonState::Up && inside) setState(ButtonState::Down);
            break;
        }
        case TouchPhase::Ended:
            if (state_ != ButtonState::Down) break;
            // The state changes before the event goes out: a listener that disables the button
            // would otherwise have its Disabled state overwritten by Up.
            setState(ButtonState::Up);
            dispatchEventWith(Event::TRIGGERED, true);
            break;
        case TouchPhase::Stationary: break;
    }
}

}  // namespace zubrix
