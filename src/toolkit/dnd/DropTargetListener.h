#pragma once

#include <functional>

namespace zubrix {

class DragDropEvent;
class DragSourceComponent;

// What a screen decides of a drop target; bind each to its owner. The source is null for a drag of
// another format. An empty dragEnter accepts every drag of the target's format.
struct DropTargetListener {
    std::function<bool(DragDropEvent& event, DragSourceComponent* source)> dragEnter;
    std::function<void(DragDropEvent& event, DragSourceComponent* source)> dragExit;
    std::function<void(DragDropEvent& event, DragSourceComponent* source)> dropped;
};

}  // namespace zubrix
