#pragma once

#include "platform/controls/DragData.h"
#include "platform/core/Geometry.h"
#include "platform/display/Event.h"

namespace zubrix {

// Told by the drag-and-drop manager: "dragStart" and "dragComplete" to the source, "dragEnter",
// "dragMove", "dragExit" and "dragDrop" to a drop target. None bubbles.
class DragDropEvent : public Event {
public:
    static constexpr std::string_view DRAG_START = "dragStart";
    static constexpr std::string_view DRAG_COMPLETE = "dragComplete";
    static constexpr std::string_view DRAG_ENTER = "dragEnter";
    static constexpr std::string_view DRAG_MOVE = "dragMove";
    static constexpr std::string_view DRAG_EXIT = "dragExit";
    static constexpr std::string_view DRAG_DROP = "dragDrop";

    DragDropEvent(std::string_view type, const DragData& data, Point global, bool dropped = false)
        : Event(type), data_(data), global_(global), dropped_(dropped) {}

    const DragData& dragData() const { return data_; }
    // Where the finger is, in stage points.
    Point global() const { return global_; }
    // On "dragComplete": whether a target took the drop.
    bool isDropped() const { return dropped_; }

private:
    const DragData& data_;
    Point global_;
    bool dropped_;
};

}  // namespace zubrix
