#pragma once

#include "platform/display/DisplayObject.h"

namespace zubrix {

// What lies under a modal pop-up: it draws nothing and takes every touch aimed at whatever is beneath,
// wherever on the stage it lands.
class ModalOverlay : public DisplayObject {
public:
    ModalOverlay() = default;

    Rectangle boundsIn(const DisplayObject* space) const override;
    Ref<DisplayObject> hitTest(Point local) override;
};

}  // namespace zubrix
