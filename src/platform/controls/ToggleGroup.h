#pragma once

#include <vector>

#include "platform/display/EventDispatcher.h"

namespace zubrix {

class ToggleButton;

// At most one of its toggle buttons is selected. With a selection required (the default), the first one
// added is selected and the selected one cannot be deselected but by selecting another. A selected button
// that joins takes the selection; the selected one that leaves is deselected. "change" follows every
// change of the selection. The group does not keep its buttons alive.
class ToggleGroup : public EventDispatcher {
public:
    static constexpr int NONE = -1;

    void addItem(ToggleButton& item);
    void removeItem(ToggleButton& item);
    void removeAllItems();
    int numItems();
    // Null outside the range.
    Ref<ToggleButton> itemAt(int index);

    int selectedIndex();
    // NONE deselects all, unless a selection is required; an index outside the range does nothing.
    void setSelectedIndex(int index);
    Ref<ToggleButton> selectedItem();

    bool isSelectionRequired() const { return selectionRequired; }
    void setSelectionRequired(bool required);

private:
    void prune();
    void onItemChange(ToggleButton& item);

    struct Item {
        Weak<ToggleButton> button;
        ListenerId listener;
    };
    std::vector<Item> items;
    Weak<ToggleButton> selected;
    bool selectionRequired = true;
    bool changing = false;
};

}  // namespace zubrix
