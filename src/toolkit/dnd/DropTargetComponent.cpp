/*
 * Adds capacity to the inherited property table; the table is built at the first call, and values
 * pass as doubles and are cut to whole numbers when set.
 */
#include "toolkit/dnd/DropTargetComponent.h"

namespace zubrix {

const PropertyTable& DropTargetComponent::propertyTable() {
    using D = DropTargetComponent;
    static const PropertyTable table =
        PropertyTable(DragDropComponent::propertyTable())
            .number<D>(
                "capacity", [](const D& target) { return double(target.capacity()); },
                [](D& target, double capacity) { target.setCapacity(static_cast<int>(capacity)); });
    return table;
}

}  // namespace zubrix
