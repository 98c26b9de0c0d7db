#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/core/Owned.h"
#include "platform/display/PaintTarget.h"

namespace zubrix {

class Bitmap;
class DisplayObject;
class FrameRecord;
class GpuTexture;
class Stage;
class TouchProcessor;
struct PointerEvent;

// The display framework on the window: a stage of logical points shown in a viewport of window pixels,
// touches from the window's pointer, frame events and drawing.
//
// Each frame, the app calls advanceTime() and then render(). A frame in which nothing changed draws nothing
// and leaves the window's picture as it was. The picture is kept in a texture of the window's size, so that a
// frame draws again only the area where it differs from the last one and copies the whole to the window;
// where the GPU cannot draw into such a texture, a frame that changed anything is drawn whole. What an opaque
// layer over the whole stage hides is neither drawn nor filtered.
class Display : public Object {
public:
    using RootFactory = std::function<Ref<DisplayObject>()>;

    // Makes the stage, then the root, which becomes the stage's first child; `makeRoot` may already reach
    // the display through the stage. The viewport starts as the whole window.
    static Ref<Display> create(double stageWidth, double stageHeight, const RootFactory& makeRoot = {});
    template <class Root> static Ref<Display> create(double stageWidth, double stageHeight) {
        return create(stageWidth, stageHeight, [] { return make<Root>(); });
    }

    explicit Display(Ref<Stage> stage);
    ~Display() override;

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
    // The areas of the stage, in points, that the last render drew again: none when it drew nothing, the
    // whole stage when it drew everything.
    const std::vector<Rectangle>& redrawnAreas() const { return redrawnAreas_; }
    // The picture that the window was last given, as captureStage() gives it.
    Bitmap shownPicture();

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
    // Whether it drew anything.
    bool drawStage();
    // The target that keeps the picture, made or made again at the window's size; the window itself where
    // the GPU cannot draw into a texture.
    PaintTarget frameTarget(bool& kept);
    void showKeptFrame();

    Ref<Stage> stage_;
    Ref<DisplayObject> root_;
    Ref<TouchProcessor> touches;
    Rectangle viewport_;
    bool exposed = true;
    unsigned redrawGeneration = 0;
    int drawCalls_ = 0;
    std::vector<Rectangle> redrawnAreas_;
    Owned<GpuTexture> keptFrame;
    bool keepsFrames = true;
    // What the kept picture shows, for the next frame to compare with; null when it must be drawn whole.
    std::unique_ptr<FrameRecord> lastFrame;
    PaintTarget lastTarget;
};

}  // namespace zubrix
