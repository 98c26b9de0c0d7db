#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/display/BatchQueue.h"

namespace zubrix {

class GpuTexture;

// What a painter drew on a target in one frame, kept rather than drawn: the clear, then the batches of each
// flush with the stencil state that they were drawn in. Comparing it with the last frame's tells where the
// picture may have changed, so that only that area needs to be drawn again.
//
// The record holds the textures that it draws, so that none is reused for another picture before it is drawn.
class FrameRecord {
public:
    struct Step {
        int stencilLevel = 0;
        // 0, or the stencil operation of a mask being drawn.
        unsigned maskOperation = 0;
        std::vector<BatchQueue::Batch> batches;
    };

    void clear(std::uint32_t color, double alpha);
    // Called for each texture that the frame draws, before the flush that draws it.
    void noteTexture(const GpuTexture& texture);
    void add(int stencilLevel, unsigned maskOperation, std::vector<BatchQueue::Batch>&& batches);

    std::uint32_t clearColor() const { return clearColor_; }
    double clearAlpha() const { return clearAlpha_; }
    const std::vector<Step>& steps() const { return steps_; }

    // The areas of the view where this frame's picture may differ from that of `previous`: none when the two
    // draw the same. A quad that either frame draws and the other does not, or that the two draw in another
    // order with respect to the others, counts with its bounds. Changes far apart, as a spinner at the top
    // and a glow at the bottom, make areas of their own, at most MAX_AREAS of them.
    std::vector<Rectangle> changedSince(const FrameRecord& previous) const;

    static constexpr std::size_t MAX_AREAS = 6;
    // Once drawn: lets go of the batches and textures, keeping what a comparison needs.
    void forgetDrawing();

private:
    // One quad, as it comes out on the target.
    struct Mark {
        std::uint64_t signature;
        Rectangle bounds;
    };

    std::uint64_t versionOf(unsigned texture) const;

    std::uint32_t clearColor_ = 0;
    double clearAlpha_ = 0;
    bool cleared = false;
    std::vector<Step> steps_;
    std::vector<Mark> marks;
    // By GL name: the version of its picture when drawn, and the texture itself.
    std::vector<std::pair<unsigned, std::uint64_t>> versions;
    std::vector<Ref<const GpuTexture>> held;
    const GpuTexture* lastNoted = nullptr;
};

}  // namespace zubrix
