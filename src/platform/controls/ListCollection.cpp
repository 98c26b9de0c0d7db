/*
 * Holds the items in a vector and dispatches Event::CHANGE after each edit, so listeners already
 * see the new contents. Indices are checked first: a bad one throws before anything has changed.
 */
#include "platform/controls/ListCollection.h"

#include <stdexcept>

namespace zubrix {

void ListCollection::check(int index, int limit) const {
    if (index < 0 || index >= limit) throw std::out_of_range("list item index out of range");
}

const std::any& ListCollection::itemAt(int index) const {
    check(index, size());
    return items_[static_cast<std::size_t>(index)];
}

void ListCollection::setItems(std::vector<std::any> items) {
    items_ = std::move(items);
    dispatchEventWith(Event::CHANGE);
}

void ListCollection::addItem(std::any item) {
    items_.push_back(std::move(item));
    dispatchEventWith(Event::CHANGE);
}

void ListCollection::addItemAt(int index, std::any item) {
    // One more than size() is the limit here: with 3 items, index 3 is valid and appends.
    check(index, size() + 1);
    items_.insert(items_.begin() + index, std::move(item));
    dispatchEventWith(Event::CHANGE);
}

void ListCollection::setItemAt(int index, std::any item) {
    check(index, size());
    items_[static_cast<std::size_t>(index)] = std::move(item);
    dispatchEventWith(Event::CHANGE);
}

void ListCollection::removeItemAt(int index) {
    check(index, size());
    items_.erase(items_.begin() + index);
    dispatchEventWith(Event::CHANGE);
}

void ListCollection::updateItemAt(int index) {
    // The vector stays as it is; the event alone makes a List measure and fill its rows again.
    check(index, size());
    dispatchEventWith(Event::CHANGE);
}

}  // namespace zubrix
