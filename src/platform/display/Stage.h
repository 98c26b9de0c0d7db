#pragma once

#include <cstdint>

#include "platform/display/DisplayObjectContainer.h"

namespace zubrix {

// The root of what is shown, left at the origin. Its size is the logical one, in points, whatever the
// viewport's pixels. A touch on the stage that hits none of its children hits the stage.
class Stage : public DisplayObjectContainer {
public:
    Stage(double width, double height, std::uint32_t color = 0)
        : width_(width), height_(height), color_(color) {}

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    // Dispatches "resize".
    void setStageSize(double width, double height);
    // 0xRRGGBB, what the frame is cleared to.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t color);

    // Whether anything below changed since the last markDrawn().
    bool requiresRedraw() const { return changed; }
    void setRequiresRedraw() { changed = true; }
    void markDrawn() { changed = false; }

    Rectangle boundsIn(const DisplayObject* space) const override;
    Ref<DisplayObject> hitTest(Point local) override;

protected:
    void onRedrawRequired() override { changed = true; }

private:
    double width_;
    double height_;
    std::uint32_t color_;
    bool changed = true;
};

}  // namespace zubrix
