#pragma once

#include <any>
#include <vector>

#include "platform/display/EventDispatcher.h"

namespace zubrix {

// The items that a list shows, of any type. Every change dispatches "change".
class ListCollection : public EventDispatcher {
public:
    ListCollection() = default;
    explicit ListCollection(std::vector<std::any> items) : items_(std::move(items)) {}

    int size() const { return static_cast<int>(items_.size()); }
    // Throws std::out_of_range outside the range.
    const std::any& itemAt(int index) const;
    const std::vector<std::any>& items() const { return items_; }

    void setItems(std::vector<std::any> items);
    void addItem(std::any item);
    // `index` from 0 to size(); throws std::out_of_range otherwise.
    void addItemAt(int index, std::any item);
    void setItemAt(int index, std::any item);
    void removeItemAt(int index);
    // Tells the list that an item changed inside.
    void updateItemAt(int index);

private:
    void check(int index, int size) const;

    std::vector<std::any> items_;
};

}  // namespace zubrix
