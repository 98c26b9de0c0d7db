#pragma once

#include "platform/controls/DragData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Touch.h"

namespace zubrix {

// One drag at a time: an avatar follows a finger over the stage, and the drop targets beneath hear of it.
//
// What a caller can rely on:
// - The drag claims its touch, so that scrollers and buttons under the finger give it up.
// - A target hears "dragEnter" when the finger comes over it and "dragExit" when it leaves, the drag ends
//   elsewhere or is cancelled; only a target that accepted the drag during its "dragEnter" hears
//   "dragDrop", before "dragExit".
// - The source hears "dragStart" first and "dragComplete" last, once, whether dropped or not.
class DragDropManager {
public:
    static bool isDragging();
    // Starts a drag with the touch that is down now; the avatar, when given, is shown on the source's stage
    // at the touch point plus the offset, and takes no touches. Throws std::logic_error when the source is
    // on no stage; a drag already under way is cancelled first.
    static void startDrag(const Ref<DisplayObject>& source, const Touch& touch, DragData data,
                          Ref<DisplayObject> avatar = nullptr, Point avatarOffset = {});
    // During "dragEnter": the drop will go to `target`.
    static void acceptDrag(DisplayObject& target);
    // Ends the drag without a drop.
    static void cancelDrag();

    static const DragData* dragData();
    static Ref<DisplayObject> dragSource();
    // The target under the finger now, or null.
    static Ref<DisplayObject> dropTarget();
    static bool isAccepted();
};

}  // namespace zubrix
