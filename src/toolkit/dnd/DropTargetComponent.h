#pragma once

#include "toolkit/dnd/DragDropComponent.h"

namespace zubrix {

// A component that takes drops itself, with a capacity that screens read and set (it is not enforced).
class DropTargetComponent : public DragDropComponent {
public:
    DropTargetComponent() { setAcceptDrop(true); }

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    int numContents() const { return numContents_; }
    int capacity() const { return capacity_; }
    void setCapacity(int capacity) { capacity_ = capacity; }

private:
    int numContents_ = 0;
    int capacity_ = 0;
};

}  // namespace zubrix
