#pragma once

#include <functional>

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

namespace zubrix {

class Bitmap;
class DisplayObject;
class Stage;
class TouchProcessor;
struct PointerEvent;

// The display framework on the window: a stage of logical points shown in a viewport of window pixels,
// touches from the window's pointer, frame events and drawing.
//
// Each frame, the app calls advanceTime() and then render(). A frame in which nothing changed draws nothing
// and leaves the window's picture as it was.
class Display : public Object {
public:
    using RootFactory = std::function<Ref<DisplayObject>()>;

    // Makes the stage, then the root, which becomes the stage's first child; `makeRoot` may already reach
    // the display through the stage. The viewport starts as the whole window.
    static Ref<Display> create(double stageWidth, double stageHeight, const RootFactory& makeRoot = {});
    template <class Root> static Ref<Display> create(double stageWidth, double stageHeight) {
        return create(stageWidth, stageHeight, [] { return make<Root>(); });
    }

    explicit Display(Ref<Stage> stage) : stage_(std::move(stage)) {}

    const Ref<Stage>& stage() const { return stage_; }
    const Ref<DisplayObject>& root() const { return root_; }

    // In window pixels, from the top left.
    const Rectangle& viewport() const { return viewport_; }
    void setViewport(const Rectangle& viewport);
    // Window pixels to stage points.
    Point toStage(Point windowPixel) const;

    TouchProcessor& touchProcessor() const { return *touches; }
    // The new processor takes over from now on; the touches under way are cancelled.
    void setTouchProcessor(Ref<TouchProcessor> processor);

    // Handles the queued touches, then dispatches "enterFrame" to every object on the stage that listens.
    void advanceTime(double seconds);

    // Draws the stage into the viewport and presents it, when something changed or was exposed; returns
    // whether it drew.
    bool render();
    void requireRedraw();
    // Of the last render: 0 when it drew nothing.
    int drawCalls() const { return drawCalls_; }

    // The stage as the window shows it: viewport pixels, opaque.
    Bitmap captureStage();
    // The object as it would draw under a parent, without its own placement and alpha: its space's origin
    // at the top left pixel, one pixel per point.
    static Bitmap drawToBitmap(DisplayObject& object, int width, int height);

    // After the GPU context was lost and came back: textures and render textures are made again.
    void restoreContext();

protected:
    void init() override;
    void onDispose() override;

private:
    void onPointer(const PointerEvent& event);
    void drawStage();

    Ref<Stage> stage_;
    Ref<DisplayObject> root_;
    Ref<TouchProcessor> touches;
    Rectangle viewport_;
    bool exposed = true;
    unsigned redrawGeneration = 0;
    int drawCalls_ = 0;
};

}  // namespace zubrix
