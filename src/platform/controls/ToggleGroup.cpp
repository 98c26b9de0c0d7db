/*
 * Keeps a set of toggle buttons exclusive by listening to their change events. Whatever alters a
 * button's selection, its event reaches onItemChange(), which moves the weak `selected` pointer,
 * corrects the other button and dispatches the group's own change. setSelectedIndex() only sets a
 * button's selection and leaves the rest to that same path. The `changing` flag mutes the events
 * that these corrections cause.
 */
#include "platform/controls/ToggleGroup.h"

#include <algorithm>

#include "platform/controls/ToggleButton.h"

namespace zubrix {

// Indices count live buttons only, so code that reads `items` by index prunes first. A button that
// dies moves the later ones down by one.
void ToggleGroup::prune() {
    std::erase_if(items, [](const Item& item) {
        const auto button = item.button.lock();
        return !button || button->isDisposed();
    });
}

void ToggleGroup::addItem(ToggleButton& item) {
    prune();
    // A second entry for the same button would also register a second listener on it.
    if (std::any_of(items.begin(), items.end(),
                    [&](const Item& at) { return at.button.lock().get() == &item; }))
        return;
    const auto id = item.addEventListener(Event::CHANGE, this, [this, &item](Event&) { onItemChange(item); });
    items.push_back({refOf(&item), id});
    // A selected newcomer is handled by a direct call, because it was selected before the listener
    // existed. An unselected one that has to fill an empty selection goes through setSelected(),
    // whose event leads to onItemChange().
    if (item.isSelected() || (selectionRequired && !selectedItem())) {
        if (item.isSelected())
            onItemChange(item);
        else
            item.setSelected(true);
    }
}

void ToggleGroup::removeItem(ToggleButton& item) {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const Item& at) { return at.button.lock().get() == &item; });
    if (found == items.end()) return;
    item.removeEventListener(Event::CHANGE, found->listener);
    items.erase(found);
    if (selected.lock().get() != &item) return;
    // It leaves its selection behind, so that it can join another group without taking that one's away.
    selected.reset();
    // The listener is already removed, so this deselection does not come back to the group.
    item.setSelected(false);
    prune();
    // When another button takes over, its own change event makes the group dispatch; otherwise the
    // loss of the selection is announced here.
    if (selectionRequired && !items.empty())
        setSelectedIndex(0);
    else
        dispatchEventWith(Event::CHANGE);
}

void ToggleGroup::removeAllItems() {
    for (const auto& item : std::vector(items)) {
        if (const auto button = item.button.lock()) button->removeEventListener(Event::CHANGE, item.listener);
    }
    items.clear();
    if (selected.lock()) {
        selected.reset();
        dispatchEventWith(Event::CHANGE);
    }
}

int ToggleGroup::numItems() {
    prune();
    return static_cast<int>(items.size());
}

Ref<ToggleButton> ToggleGroup::itemAt(int index) {
    prune();
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<std::size_t>(index)].button.lock();
}

int ToggleGroup::selectedIndex() {
    const auto current = selectedItem();
    prune();
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (current && items[index].button.lock() == current) return static_cast<int>(index);
    }
    return NONE;
}

void ToggleGroup::setSelectedIndex(int index) {
    if (index == NONE) {
        if (selectionRequired) return;
        if (const auto current = selectedItem()) current->setSelected(false);
        return;
    }
    if (const auto item = itemAt(index)) item->setSelected(true);
}

Ref<ToggleButton> ToggleGroup::selectedItem() {
    auto current = selected.lock();
    // A disposed button counts as no selection, even while someone still holds it.
    return current && !current->isDisposed() ? current : nullptr;
}

void ToggleGroup::setSelectionRequired(bool required) {
    selectionRequired = required;
    if (required && !selectedItem()) setSelectedIndex(0);
}

void ToggleGroup::onItemChange(ToggleButton& item) {
    if (changing) return;
    // A handler may drop the last outside reference to the group; this one keeps it alive until
    // the method returns.
    const auto held = refOf(this);
    const auto current = selectedItem();
    if (item.isSelected()) {
        if (current.get() == &item) return;
        // Moved before the old button is deselected, so that a listener on that button already
        // finds the new selection in the group.
        selected = refOf(&item);
        changing = true;
        if (current) current->setSelected(false);
        changing = false;
    } else {
        if (current.get() != &item) return;
        if (selectionRequired) {
            // The button is selected again with its event muted. The group's selection never
            // moved, so the group dispatches nothing.
            changing = true;
            item.setSelected(true);
            changing = false;
            return;
        }
        selected.reset();
    }
    dispatchEventWith(Event::CHANGE);
}

}  // namespace zubrix
