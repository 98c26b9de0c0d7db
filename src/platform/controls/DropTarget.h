#pragma once

namespace zubrix {

// Marks a display object that can take drops. The drag-and-drop manager tells the first such object under
// the finger, or up from there, of a drag that enters it; the target accepts the drag with
// DragDropManager::acceptDrag() while it hears "dragEnter".
class DropTarget {
public:
    virtual ~DropTarget() = default;
};

}  // namespace zubrix
