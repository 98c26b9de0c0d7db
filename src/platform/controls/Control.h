#pragma once

#include <functional>
#include <optional>
#include <typeindex>

#include "platform/display/Sprite.h"

namespace zubrix {

// The base of every control: a sprite with a size of its own, an enabled state and a two-step life.
//
// A control's size is explicit where it was set and measured from its content otherwise; width() and
// height() report the size on the parent, as for any display object. Setting "width" or "height" by name,
// or through setWidth() and setHeight() here, sets the size; it does not scale the control.
//
// A control initialises when it first reaches a stage, or at its first validate(): the global style of
// its exact class runs first (see setGlobalStyle()), then initialize(), then "creationComplete" is
// dispatched. Changes mark the control invalid; validate() brings skins, children and size up to date, and
// it runs by itself before the control is drawn or hit-tested. Call it when a measured size is wanted now.
class Control : public Sprite {
public:
    static constexpr std::string_view CREATION_COMPLETE = "creationComplete";

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    // Runs `style` on every control whose class is exactly T as it initialises, from then until the services
    // are reset. Setting another style for T replaces it; an empty one removes it.
    template <class T> static void setGlobalStyle(std::function<void(T&)> style) {
        static_assert(std::is_base_of_v<Control, T>);
        setStyleOf(typeid(T),
                   style ? [style = std::move(style)](Control& control) { style(static_cast<T&>(control)); }
                         : std::function<void(Control&)>());
    }

    // Sizes in this control's own space, before its scale.
    double explicitWidth() const { return explicitWidth_.value_or(0); }
    double explicitHeight() const { return explicitHeight_.value_or(0); }
    bool hasExplicitWidth() const { return explicitWidth_.has_value(); }
    bool hasExplicitHeight() const { return explicitHeight_.has_value(); }
    double actualWidth() const { return actualWidth_; }
    double actualHeight() const { return actualHeight_; }
    // A value below 0 is taken as 0.
    void setWidth(double width) override;
    void setHeight(double height) override;
    void setSize(double width, double height);
    // Back to measuring.
    void clearExplicitSize();

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);

    bool isInitialized() const { return initialized; }
    bool isInvalid() const { return invalid; }
    void invalidate();
    void validate();

    Rectangle boundsIn(const DisplayObject* space) const override;
    // Children first; then the control itself anywhere inside its size.
    Ref<DisplayObject> hitTest(Point local) override;
    void render(Painter& painter) override;

protected:
    void init() override;

    // Once, when the control initialises, after its global style.
    virtual void initialize() {}
    // Brings the control up to date; called by validate() while the control is invalid. Ends with
    // setActualSize().
    virtual void refresh() { setActualSize(explicitWidth(), explicitHeight()); }
    // The measured size where no explicit one is set.
    void setActualSize(double measuredWidth, double measuredHeight);

    // Places a skin at (0, 0) and sizes it by name, so that a control takes the size and any other display
    // object stretches to it.
    static void sizeSkin(DisplayObject& skin, double width, double height);

private:
    static void setStyleOf(std::type_index type, std::function<void(Control&)> style);
    void initializeNow();

    std::optional<double> explicitWidth_;
    std::optional<double> explicitHeight_;
    double actualWidth_ = 0;
    double actualHeight_ = 0;
    bool enabled_ = true;
    bool initialized = false;
    bool initializing = false;
    bool invalid = true;
    bool validating = false;
};

}  // namespace zubrix
