/*
 * Converts a touch's stage positions into an object's own space and tests whether its target is
 * that object or lies below it.
 */
#include "platform/display/Touch.h"

#include "platform/display/DisplayObjectContainer.h"

namespace zubrix {

Point Touch::location(const DisplayObject& space) const {
    return space.globalToLocal(global);
}

Point Touch::previousLocation(const DisplayObject& space) const {
    return space.globalToLocal(previousGlobal);
}

bool Touch::isTouching(const DisplayObject& object) const {
    if (!target) return false;
    if (target.get() == &object) return true;
    // Only a container can have the target below it; any other object must be the target itself.
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
    return container && container->contains(target.get());
}

}  // namespace zubrix
