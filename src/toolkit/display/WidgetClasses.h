#pragma once

namespace zubrix {

class ClassRegistry;

// The buttons, gauges, skeletal and particle objects, the effect player and the drag-and-drop components
// by the names that layouts give them ("vesk.display.ImageButton", "vesk.dnd.DragSourceComponent" ...),
// with the properties that their tables cannot carry.
class WidgetClasses {
public:
    WidgetClasses() = delete;

    static void add(ClassRegistry& classes);
};

}  // namespace zubrix
