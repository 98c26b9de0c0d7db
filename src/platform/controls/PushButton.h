#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/controls/Control.h"
#include "platform/display/Button.h"

namespace zubrix {

// A control that triggers when a touch that began on it ends on it. It shows a skin by state and a label.
//
// What a caller can rely on:
// - "triggered" (bubbling) is dispatched only when the touch that pressed the button ends inside it. A
//   touch that slid out and came back still triggers; one that another object claimed (a scroller that
//   began to drag, a drag and drop) lets go without a trigger.
// - The skin and the label lie in contents(), which the button scales about its centre while pressed.
// - A state without a skin of its own shows the default skin.
class PushButton : public Control {
public:
    using LabelFactory = std::function<Ref<DisplayObject>()>;

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    ButtonState state() const { return state_; }
    Sprite& contents() const { return *contents_; }

    const std::string& label() const { return label_; }
    void setLabel(std::string label);
    // Makes the object that shows the label, which takes the text through its "text" property; by default a
    // text field that fits its text.
    void setLabelFactory(LabelFactory factory);
    bool hasLabelFactory() const { return static_cast<bool>(labelFactory); }
    // The object that shows the label now, or null.
    const Ref<DisplayObject>& labelDisplay() const { return labelDisplay_; }

    const Ref<DisplayObject>& defaultSkin() const { return defaultSkin_.object; }
    void setDefaultSkin(Ref<DisplayObject> skin);
    // Null takes the state's own skin away.
    void setSkin(ButtonState state, Ref<DisplayObject> skin);
    // The skin shown now, or null.
    const Ref<DisplayObject>& currentSkin() const { return currentSkin_; }

    double paddingTop() const { return paddings[0]; }
    void setPaddingTop(double padding);
    double paddingRight() const { return paddings[1]; }
    void setPaddingRight(double padding);
    double paddingBottom() const { return paddings[2]; }
    void setPaddingBottom(double padding);
    double paddingLeft() const { return paddings[3]; }
    void setPaddingLeft(double padding);
    void setPadding(double padding);

    // The contents' scale while pressed; 1 leaves them alone.
    double scaleWhenDown() const { return scaleWhenDown_; }
    void setScaleWhenDown(double scale);
    // How far outside its bounds a touch still counts as inside, in stage points.
    double touchMargin() const { return touchMargin_; }
    void setTouchMargin(double margin) { touchMargin_ = margin; }
    // The smallest area, centred on the button, that takes its touches: a small radio or check so takes a
    // finger that lands beside it. 0 leaves that side as the button is.
    void setMinTouchSize(double width, double height);
    Ref<DisplayObject> hitTest(Point local) override;

    void setEnabled(bool enabled) override;

protected:
    // Its bounds in its own coordinates, grown to the smallest touch size.
    Rectangle touchArea();
    // A skin with the size it had before the button stretched it.
    struct Skin {
        Ref<DisplayObject> object;
        double width = 0;
        double height = 0;
    };
    static Skin skinOf(Ref<DisplayObject> object);

    void init() override;
    void refresh() override;
    // A press ended inside; dispatches "triggered".
    virtual void trigger();
    void setState(ButtonState state);
    // The skin for the current state; subclasses choose among more. An empty one shows none.
    virtual const Skin& skinForState() const;
    const Skin& ownSkin(ButtonState state) const { return skins[static_cast<std::size_t>(state)]; }

private:
    void onTouch(Event& event);
    bool isInside(Point global);
    void cancelPress();
    void showSkin(const Skin& skin);

    ButtonState state_ = ButtonState::Up;
    Ref<Sprite> contents_;
    std::string label_;
    LabelFactory labelFactory;
    Ref<DisplayObject> labelDisplay_;
    Skin defaultSkin_;
    std::array<Skin, 4> skins;
    Ref<DisplayObject> currentSkin_;
    std::array<double, 4> paddings{};
    double scaleWhenDown_ = 1;
    double minTouchWidth = 0;
    double minTouchHeight = 0;
    double touchMargin_ = 0;
    int touchId = -1;
    bool labelChanged = true;
};

}  // namespace zubrix
