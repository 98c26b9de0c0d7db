#pragma once

#include <optional>

#include "platform/core/Owned.h"
#include "toolkit/dnd/DragDropComponent.h"
#include "toolkit/dnd/DragSourceListener.h"

namespace zubrix {

class RenderTexture;
class TouchEvent;
struct Touch;

// A component that a finger can drag: a touch that began on it and then moves, by any distance, starts a
// drag that carries the component under its format, with a picture of it under the finger. A touch that
// ends without moving drags nothing. While some drag is under way, a finger that leaves it stops the
// scroller that holds it.
class DragSourceComponent : public DragDropComponent {
public:
    DragSourceComponent() = default;

    void setDragSourceListener(DragSourceListener listener) { sourceListener = std::move(listener); }
    bool isTracking() const { return trackedTouch.has_value(); }

protected:
    void init() override;
    void onDispose() override;

private:
    void onTouch(TouchEvent& event);
    void startDrag(const Touch& touch);
    void disposeAvatar();

    DragSourceListener sourceListener;
    std::optional<int> trackedTouch;
    Owned<RenderTexture> avatarTexture;
};

}  // namespace zubrix
