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

}  // namespace

bool BatchQueue::add(const Kind& kind, std::span<const BatchVertex> quads, const Rectangle& bounds,
                     bool tinted) {
    const std::size_t count = quads.size() / 4;
    if (count == 0) return true;
    // The piece must come after the last batch that it overlaps, if any.
    std::optional<std::size_t> last;
    for (std::size_t index = batches_.size(); index > 0 && !last; --index)
        if (overlaps(batches_[index - 1], bounds)) last = index - 1;
    const std::size_t first = last.value_or(0);
    auto joined = std::find_if(
        batches_.begin() + static_cast<std::ptrdiff_t>(first), batches_.end(), [&](const Batch& batch) {
            return batch.kind == kind && batch.vertices.size() / 4 + count <= MAX_QUADS;
        });
    if (joined == batches_.end()) {
        if (batches_.size() >= MAX_BATCHES) return false;
        // Right after the last batch that it overlaps, so that what comes later of its kind can join it.
        const std::size_t at = last ? *last + 1 : 0;
        joined = batches_.insert(batches_.begin() + static_cast<std::ptrdiff_t>(at),
                                 Batch{kind, {}, false, {}, bounds});
    }
    joined->vertices.insert(joined->vertices.end(), quads.begin(),
                            quads.begin() + static_cast<std::ptrdiff_t>(count * 4));
    joined->tinted = joined->tinted || tinted;
    joined->bounds = joined->pieces.empty() ? bounds : joined->bounds.united(bounds);
    joined->pieces.push_back(bounds);
    return true;
}

}  // namespace zubrix
