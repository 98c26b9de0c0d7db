#pragma once

#include <optional>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextFormat.h"

namespace zubrix {

class Image;
class Sprite;
class TextField;
class Texture;
class TouchEvent;

enum class ButtonState { Up, Down, Over, Disabled };

// A button of state textures and an optional label. It dispatches "triggered" (bubbling) when a touch that
// began on it ends within its trigger bounds: its bounds on the stage, grown by MAX_DRAG_DISTANCE on every
// side when the touch began. A press shrinks the contents by scaleWhenDown around their centre; a state
// without a texture of its own shows the up texture.
//
// Subclasses may take over the touches (onTouch) and the look of each state (setState).
class Button : public DisplayObjectContainer {
public:
    static constexpr double MAX_DRAG_DISTANCE = 50;

    explicit Button(Ref<Texture> upState, std::string text = {}, Ref<Texture> downState = nullptr,
                    Ref<Texture> overState = nullptr, Ref<Texture> disabledState = nullptr);

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    ButtonState state() const { return state_; }
    virtual void setState(ButtonState state);
    bool isEnabled() const { return enabled_; }
    // Also sets the state to up or disabled.
    void setEnabled(bool enabled);

    const Ref<Texture>& upState() const { return upState_; }
    void setUpState(Ref<Texture> texture);
    const Ref<Texture>& downState() const { return downState_; }
    void setDownState(Ref<Texture> texture);
    const Ref<Texture>& overState() const { return overState_; }
    void setOverState(Ref<Texture> texture);
    const Ref<Texture>& disabledState() const { return disabledState_; }
    void setDisabledState(Ref<Texture> texture);

    double scaleWhenDown() const { return scaleWhenDown_; }
    void setScaleWhenDown(double scale) { scaleWhenDown_ = scale; }
    double alphaWhenDown() const { return alphaWhenDown_; }
    void setAlphaWhenDown(double alpha) { alphaWhenDown_ = alpha; }
    double alphaWhenDisabled() const { return alphaWhenDisabled_; }
    void setAlphaWhenDisabled(double alpha) { alphaWhenDisabled_ = alpha; }

    // The label, made on first use, over the whole body.
    const std::string& text() const;
    void setText(std::string text);
    TextField& label();

    // What holds the body and the label; press animations move and scale it, not the button.
    Sprite& contents() const { return *contents_; }
    Image& body() const { return *body_; }
    // On the stage, as set when the current touch began.
    const Rectangle& triggerBounds() const { return triggerBounds_; }
    void setTriggerBounds(const Rectangle& bounds) { triggerBounds_ = bounds; }

protected:
    void init() override;
    virtual void onTouch(TouchEvent& event);
    // Shows the state: its texture, and the contents' scale and alpha.
    void refreshLook();

private:
    Ref<Texture> upState_;
    Ref<Texture> downState_;
    Ref<Texture> overState_;
    Ref<Texture> disabledState_;
    Ref<Sprite> contents_;
    Ref<Image> body_;
    Ref<TextField> label_;
    std::string initialText;
    ButtonState state_ = ButtonState::Up;
    bool enabled_ = true;
    double scaleWhenDown_ = 0.9;
    double alphaWhenDown_ = 1;
    double alphaWhenDisabled_ = 0.5;
    Rectangle triggerBounds_;
};

}  // namespace zubrix
