#pragma once

#include <any>
#include <string>

#include "platform/controls/LayoutGroup.h"

namespace zubrix {

class List;

// A row of a list: a layout group that shows one item. A list makes only as many as are in view and
// hands them other items as it scrolls, so a renderer must show whatever item it is given last, in
// commitData(). A tap on it that no scroller took selects its item.
class ListItemRenderer : public LayoutGroup {
public:
    const std::any& data() const { return data_; }
    int index() const { return index_; }
    // The list that shows it, or null.
    List* owner() const { return owner_; }
    bool isSelected() const { return selected; }

protected:
    void init() override;
    // The item, the index or the selection changed.
    virtual void commitData() {}

private:
    friend class List;

    void assign(List* owner, int index, const std::any& data, bool selected);

    std::any data_;
    int index_ = -1;
    List* owner_ = nullptr;
    std::string factoryId;
    bool selected = false;
    int touchId = -1;
};

}  // namespace zubrix
