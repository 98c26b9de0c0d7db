#pragma once

#include <optional>

#include "platform/display/DisplayObjectContainer.h"

namespace zubrix {

// The plain container, which may clip what it draws to a rectangle of its own space.
class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;

    // Also limits the bounds and the area that takes touches.
    const std::optional<Rectangle>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rectangle> clipRect);

    Rectangle boundsIn(const DisplayObject* space) const override;
    Ref<DisplayObject> hitTest(Point local) override;
    void render(Painter& painter) override;

private:
    std::optional<Rectangle> clipRect_;
};

}  // namespace zubrix
