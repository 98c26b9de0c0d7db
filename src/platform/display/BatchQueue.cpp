#include "platform/display/BatchQueue.h"

#include <algorithm>

namespace zubrix {
namespace {

bool overlap(const Rectangle& a, const Rectangle& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

bool overlaps(const BatchQueue::Batch& batch, const Rectangle& bounds) {
    if (!overlap(batch.bounds, bounds)) return false;
    return std::any_of(batch.pieces.begin(), batch.pieces.end(),
                       [&bounds](const Rectangle& piece) { return overlap(piece, bounds); });
}

// The unit of the batch that samples the kind's texture, if the batch can take the piece: one of its
// textures already, or its second one, area permitting.
std::optional<std::uint8_t> unitFor(const BatchQueue::Batch& batch, const BatchQueue::Kind& kind,
                                    std::size_t count, double area, bool mixing) {
    const auto& own = batch.kind;
    if (own.blend != kind.blend || own.scissor != kind.scissor) return std::nullopt;
    if (batch.vertices.size() / 4 + count > BatchQueue::MAX_QUADS) return std::nullopt;
    const bool mixed = batch.secondTexture != 0;
    if (mixed && batch.area + area > BatchQueue::MIXED_AREA) return std::nullopt;
    if (own.texture == kind.texture) return 0;
    if (mixed && batch.secondTexture == kind.texture) return 1;
    if (mixing && !mixed && batch.area + area <= BatchQueue::MIXED_AREA) return 1;
    return std::nullopt;
}

void append(BatchQueue::Batch& batch, std::uint8_t unit, const BatchQueue::Kind& kind,
            std::span<const BatchVertex> quads, const Rectangle& bounds, double area, bool tinted) {
    if (unit == 1) batch.secondTexture = kind.texture;
    const std::size_t start = batch.vertices.size();
    batch.vertices.insert(batch.vertices.end(), quads.begin(), quads.end());
    for (std::size_t index = start; index < batch.vertices.size(); ++index) batch.vertices[index].unit = unit;
    batch.tinted = batch.tinted || tinted;
    batch.bounds = batch.pieces.empty() ? bounds : batch.bounds.united(bounds);
    batch.pieces.push_back(bounds);
    batch.area += area;
}

}  // namespace

bool BatchQueue::add(const Kind& kind, std::span<const BatchVertex> quads, const Rectangle& bounds,
                     bool tinted) {
    const std::size_t count = quads.size() / 4;
    if (count == 0) return true;
    const double area = bounds.width * bounds.height;
    // The earliest batch that has its texture, or else the earliest that can take it as its second.
    std::uint8_t unit = 0;
    auto joins = [&](bool mixing) {
        return [&, mixing](const Batch& batch) {
            const auto found = unitFor(batch, kind, count, area, mixing);
            if (found) unit = *found;
            return found.has_value();
        };
    };
    // The piece must come after the last batch that it overlaps, if any. Joining the earliest batch of its
    // texture puts it after that batch and all before it, so only those after it need a look: for most
    // pieces of most frames, none.
    const auto own = static_cast<std::size_t>(std::find_if(batches_.begin(), batches_.end(), joins(false)) -
                                              batches_.begin());
    const std::size_t unseen = own < batches_.size() ? own + 1 : 0;
    std::optional<std::size_t> last;
    for (std::size_t index = batches_.size(); index > unseen && !last; --index)
        if (overlaps(batches_[index - 1], bounds)) last = index - 1;
    const auto first = batches_.begin() + static_cast<std::ptrdiff_t>(last.value_or(unseen > 0 ? own : 0));
    auto joined = std::find_if(first, batches_.end(), joins(false));
    if (joined == batches_.end()) joined = std::find_if(first, batches_.end(), joins(true));
    if (joined == batches_.end()) {
        if (batches_.size() >= MAX_BATCHES) return false;
        // Right after the last batch that it overlaps, so that what comes later of its kind can join it.
        const std::size_t at = last ? *last + 1 : 0;
        joined = batches_.insert(batches_.begin() + static_cast<std::ptrdiff_t>(at), Batch{kind});
        unit = 0;
    }
    append(*joined, unit, kind, quads.first(count * 4), bounds, area, tinted);
    return true;
}

}  // namespace zubrix
