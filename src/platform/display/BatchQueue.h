#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/display/BlendMode.h"

namespace zubrix {

// A corner of a quad as the GPU takes it: its place on the target's view, its coordinates in the GL
// texture and its premultiplied colour.
struct BatchVertex {
    float x, y, u, v;
    std::array<std::uint8_t, 4> color;
    // Which of its batch's textures the corner samples: 0 for the first, 1 for the second. The queue sets it.
    std::uint8_t unit = 0;
};

// The quads that wait to be drawn, sorted into as few batches as leave the picture as it would be drawn in
// order. A piece of quads (what one object hands over) joins the earliest batch of its kind that no piece
// overlapping it comes after, or starts a batch of its own right after the last such piece: pieces that do
// not overlap may be drawn out of order, so that the tiles of a grid, each a background, a picture, marks and
// a text, draw as one batch for each kind rather than a few for each tile. Overlap is told by the pieces'
// bounds on the view; touching edges do not overlap.
//
// A batch may sample a second texture, so that small pieces of two textures drawn one over the other, as a
// picture with marks of another atlas on it, take one draw call rather than one each time the texture
// changes. Each corner says which texture it samples, and samples it at the same coordinates, so that the
// pixels are those of separate batches. Sampling two textures costs every pixel of the batch, so a batch
// takes a second texture only while its pieces cover at most MIXED_AREA of the view.
class BatchQueue {
public:
    // What a batch shares: the GL texture, the blend mode and the scissor (a rectangle on the view, whole
    // pixels), if any.
    struct Kind {
        unsigned texture = 0;
        BlendMode blend = BlendMode::Normal;
        std::optional<Rectangle> scissor;

        friend bool operator==(const Kind&, const Kind&) = default;
    };

    struct Batch {
        // Its first texture is the kind's.
        Kind kind;
        // The texture of the corners whose unit is 1; 0 while there is none.
        unsigned secondTexture = 0;
        std::vector<BatchVertex> vertices;
        // Whether any corner is coloured or translucent.
        bool tinted = false;
        // The bounds of its pieces, and of them all.
        std::vector<Rectangle> pieces;
        Rectangle bounds;
        // The sum of its pieces' areas.
        double area = 0;
    };

    // The most quads that 16-bit indices reach.
    static constexpr std::size_t MAX_QUADS = 16383;
    // Beyond this many batches the search for a place costs more than the draw calls that it saves.
    static constexpr std::size_t MAX_BATCHES = 64;
    // Beyond this area of the view, in square points, sampling a second texture at every pixel of a batch
    // costs a software rasteriser more than the draw call that it saves.
    static constexpr double MIXED_AREA = 128 * 128;

    // Queues a piece of whole quads, at most MAX_QUADS of them. False, with nothing queued, when the queue is
    // full and has to be drawn first.
    bool add(const Kind& kind, std::span<const BatchVertex> quads, const Rectangle& bounds, bool tinted);

    const std::vector<Batch>& batches() const { return batches_; }
    bool empty() const { return batches_.empty(); }
    void clear() { batches_.clear(); }
    // The batches, leaving the queue empty.
    std::vector<Batch> take() { return std::exchange(batches_, {}); }

private:
    std::vector<Batch> batches_;
};

}  // namespace zubrix
