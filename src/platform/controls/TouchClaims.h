#pragma once

#include "platform/core/Object.h"

namespace zubrix {

// Which object has taken a touch for itself, such as a scroller that began to drag or a drag that began.
// Others that follow the same touch give up their part in it: a pressed button then lets go without a
// trigger. A claim lasts until its owner releases it or is disposed or gone.
class TouchClaims {
public:
    // True when the touch is now the owner's, also when it was already; false when another holds it.
    static bool claim(int touchId, const Object& owner);
    static void release(int touchId, const Object& owner);
    // For a control that follows one touch at a time in `touchId` (-1: none): releases the owner's claim on
    // the touch it follows and marks that it follows none. False when it followed none.
    static bool letGo(int& touchId, const Object& owner);
    // The live owner of the touch's claim, or null.
    static Ref<const Object> owner(int touchId);
    // Whether someone other than `object` holds the touch.
    static bool isClaimedByOther(int touchId, const Object& object);
};

}  // namespace zubrix
