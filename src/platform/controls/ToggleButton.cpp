/*
 * Adds a selected state to a push button: trigger flips it when toggling is on, setSelected
 * announces it, and skinForState draws from it.
 */
#include "platform/controls/ToggleButton.h"

namespace zubrix {

const PropertyTable& ToggleButton::propertyTable() {
    using T = ToggleButton;
    static const PropertyTable table = PropertyTable(PushButton::propertyTable())
                                           .boolean<T>("isSelected", &T::isSelected, &T::setSelected)
                                           .boolean<T>("isToggle", &T::isToggle, &T::setToggle);
    return table;
}

void ToggleButton::setSelected(bool selected) {
    if (this->selected == selected) return;
    this->selected = selected;
    invalidate();
    dispatchEventWith(Event::CHANGE);
}

void ToggleButton::setDefaultSelectedSkin(Ref<DisplayObject> skin) {
    defaultSelectedSkin = skinOf(std::move(skin));
    invalidate();
}

void ToggleButton::setSelectedSkin(ButtonState state, Ref<DisplayObject> skin) {
    // Indexed by the state's number, as skinForState reads it.
    selectedSkins[static_cast<std::size_t>(state)] = skinOf(std::move(skin));
    invalidate();
}

void ToggleButton::trigger() {
    // A change handler may dispose of the button or release it. The reference keeps the object
    // valid, and the check below then skips the base trigger.
    const auto held = refOf(this);
    if (toggle) setSelected(!selected);
    if (!isDisposed()) PushButton::trigger();
}

const PushButton::Skin& ToggleButton::skinForState() const {
    if (selected) {
        // Falls back from the state's selected skin to the default selected one, then to the
        // unselected skins.
        const Skin& own = selectedSkins[static_cast<std::size_t>(state())];
        if (own.object) return own;
        if (defaultSelectedSkin.object) return defaultSelectedSkin;
    }
    return PushButton::skinForState();
}

}  // namespace zubrix
