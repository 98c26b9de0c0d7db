#pragma once

#include "platform/controls/PushButton.h"

namespace zubrix {

// A button that is selected or not. A trigger toggles it, unless isToggle is off; every change of the
// selection dispatches "change". Selected, it shows its selected skins, falling back to the plain ones.
class ToggleButton : public PushButton {
public:
    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    bool isSelected() const { return selected; }
    virtual void setSelected(bool selected);
    bool isToggle() const { return toggle; }
    void setToggle(bool toggle) { this->toggle = toggle; }

    void setDefaultSelectedSkin(Ref<DisplayObject> skin);
    void setSelectedSkin(ButtonState state, Ref<DisplayObject> skin);

protected:
    void trigger() override;
    const Skin& skinForState() const override;

private:
    bool selected = false;
    bool toggle = true;
    Skin defaultSelectedSkin;
    std::array<Skin, 4> selectedSkins;
};

}  // namespace zubrix
