#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/display/BatchQueue.h"
#include "platform/display/BlendMode.h"
#include "platform/display/MeshVertex.h"
#include "platform/display/PaintTarget.h"

namespace zubrix {

class DisplayObject;
class FrameRecord;
class GpuTexture;

// The batching GLES2 renderer. Quads wait in a BatchQueue, which gathers those of one GL texture (or two, in
// a batch that covers little), blend mode and scissor into one draw call wherever drawing them out of order
// changes no pixel; upright quads are cut to their clip on the processor, so that clips need no scissor. The
// queue goes to the GPU when the mask or the target changes, or when something else draws with GL. Needs the
// window's context from the first drawing until it is destroyed.
class Painter {
public:
    struct State {
        Matrix matrix;
        double alpha = 1;
        BlendMode blendMode = BlendMode::Normal;
        // What is being drawn, for reports of what it draws wrongly.
        const DisplayObject* object = nullptr;
    };

    Painter();
    ~Painter();

    // The process's painter, for the one GL context; it goes when the services are reset.
    static Painter& shared();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Targets nest; popping goes back to the previous one, with its clip and mask. With a record, what is
    // drawn on this target, its clear included, goes into the record rather than to the GPU, until it is
    // popped; what is drawn on the targets pushed over it, as a filter's, is drawn at once.
    void pushTarget(const PaintTarget& target, FrameRecord* record = nullptr);
    void popTarget();
    // Draws a record on the current target, only within `area` (view points) when there is one. Returns the
    // draw calls that it took.
    int replay(const FrameRecord& record, const std::optional<Rectangle>& area);

    // While set, every texture drawn is added to `into`, as a filter learns what its picture of an object was
    // drawn from. Returns the list that was set before, for nesting.
    std::vector<const GpuTexture*>* collectTextures(std::vector<const GpuTexture*>* into);
    std::vector<const GpuTexture*>* texturesCollected() const { return collected; }

    // While set, drawObject() leaves out whatever is drawn before `cover` and does not hold it: the cover
    // hides it. Null draws everything.
    void setCover(const DisplayObject* cover);
    // The whole target, colour 0xRRGGBB.
    void clear(std::uint32_t color, double alpha);

    // Draws a visible object with its own transformation, alpha, blend mode, mask and filter.
    void drawObject(DisplayObject& object);
    // The same with `placement` and `alpha` in place of the object's own.
    void drawObjectAt(DisplayObject& object, const Matrix& placement, double alpha);

    // The object's mask and content in the current state, without its filter: what a filter draws.
    void drawContent(DisplayObject& object);

    State& state() { return states.back(); }
    void pushState();
    void popState();
    // Clips to a rectangle of the current space (its upright bounds on the target), within the current clip.
    void pushClip(const Rectangle& local);
    void popClip();

    // Quads of four vertices each, in the current space; null texture: plain colour. A disposed texture
    // shows nothing, and is reported once as an error, with the path of the object that draws it.
    void drawQuads(std::span<const MeshVertex> vertices, const GpuTexture* texture);
    // Sends what is batched, in as few draw calls as the queue found.
    void flush();

    // What a frame would draw over one point: each quad that covers it with some colour, in the order that
    // the frame draws them, the last on top.
    struct ProbedQuad {
        // The objects being drawn, outermost first: the last is the one whose quad it is, which may be a
        // part of an object that is not in the tree itself, as a button's background.
        std::vector<const DisplayObject*> drawing;
        const GpuTexture* texture;
        // Its picture is gone, so that it shows nothing.
        bool dead;
    };
    // A walk of the tree that draws nothing and touches no GL state: `root`, drawn as the stage draws it
    // (its points are the stage's), told at `point`. A filtered object counts as drawn without its filter;
    // a mask counts by its bounds, as it does for touches. Quads of any texture count as covering all of
    // their area: pictures are not sampled.
    std::vector<ProbedQuad> probe(DisplayObject& root, Point point);

    // Each object that a frame would draw, as the frame draws it: its placement on the stage and the area
    // of the stage that the clips above it leave it, a mask counting by its bounds; none when unclipped.
    using Visitor = std::function<void(DisplayObject& object, const Matrix& toStage,
                                       const std::optional<Rectangle>& clip)>;
    // A walk like probe's, drawing nothing, that hands each of them to `visit` before its content.
    void walk(DisplayObject& root, const Visitor& visit);

    int drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }
    // Pixels per point of the current target.
    double pixelsPerPoint() const;
    const PaintTarget& target() const;

private:
    struct Gl;
    struct Frame {
        PaintTarget target;
        std::vector<Rectangle> clips;
        int stencilLevel = 0;
        FrameRecord* record = nullptr;
    };

    void applyTarget();
    void applyStencil(int level, unsigned maskOperation);
    void drawBatches(const std::vector<BatchQueue::Batch>& batches, const std::optional<Rectangle>& limit);
    bool hiddenByCover(const DisplayObject& object);
    void drawMask(DisplayObject& mask, bool erase);
    void probeQuads(std::span<const MeshVertex> vertices, const GpuTexture* texture);
    // A walk that draws nothing: a probe's or a visitor's.
    bool dry() const { return probing || walking; }
    // The root's whole area, for a dry walk to draw within.
    void pushDryFrame(DisplayObject& root);
    // The path of what is being drawn, for reports.
    std::string pathOfDrawn() const;

    std::unique_ptr<Gl> gl;
    std::vector<State> states{State{}};
    std::vector<Frame> frames;
    int drawCalls_ = 0;
    std::vector<const GpuTexture*>* collected = nullptr;
    const DisplayObject* cover = nullptr;
    bool coverReached = false;
    // While a probe walks: its point, and what it has found.
    std::optional<Point> probing;
    const Visitor* walking = nullptr;
    std::vector<ProbedQuad> probed;
};

}  // namespace zubrix
