#pragma once

#include <functional>

namespace zubrix {

class DragDropEvent;
class DragSourceComponent;
class TouchEvent;

// What a screen decides of a drag source; bind each to its owner. An empty isDraggable lets every touch
// drag.
struct DragSourceListener {
    std::function<bool(TouchEvent& event, DragSourceComponent& source)> isDraggable;
    std::function<void(DragDropEvent& event, DragSourceComponent& source)> dragStarted;
    std::function<void(DragDropEvent& event, DragSourceComponent& source)> dragCompleted;
};

}  // namespace zubrix
