/*
 * Records a frame as batches plus one mark per quad, then finds where two frames may look
 * different. Textures must be noted before the batches that draw them are added, because add()
 * mixes each texture's recorded version into the signatures of its quads. changedSince() compares
 * only signatures and bounds, so it still works after forgetDrawing() has dropped batches and
 * textures. Differences go through addArea(), which joins nearby rectangles and caps their number.
 */
#include "platform/display/FrameRecord.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/display/GpuTexture.h"

namespace zubrix {
namespace {

// A running hash in which each part is mixed with all that came before, so the order of the add()
// calls matters. Two quads count as the same when their values are equal; nothing else is
// compared.
struct Signature {
    std::uint64_t value = 0xcbf29ce484222325ULL;

    void add(std::uint64_t part) {
        value ^= part + 0x9e3779b97f4a7c15ULL + (value << 6) + (value >> 2);
        value *= 0x100000001b3ULL;
    }
    void add(float part) { add(std::uint64_t{std::bit_cast<std::uint32_t>(part)}); }
};

double areaOf(const Rectangle& rectangle) {
    return rectangle.width * rectangle.height;
}

// Two areas are drawn as one where that costs little more than drawing each: each area drawn costs a pass
// over every batch that meets it, and the painter's clears.
constexpr double MERGE_GROWTH = 1.3;
constexpr double MERGE_SLACK = 32 * 32;

// Two 100 x 100 areas with a gap of 10 between them unite to 21000, under 20000 * 1.3 + 1024 =
// 27024, and merge. Two 10 x 10 areas 1000 apart unite to 10100, over 200 * 1.3 + 1024 = 1284, and
// stay apart.
bool worthMerging(const Rectangle& a, const Rectangle& b) {
    return areaOf(a.united(b)) <= (areaOf(a) + areaOf(b)) * MERGE_GROWTH + MERGE_SLACK;
}

void addArea(std::vector<Rectangle>& areas, Rectangle more) {
    if (more.isEmpty()) return;
    for (std::size_t index = 0; index < areas.size();) {
        if (worthMerging(areas[index], more)) {
            more = more.united(areas[index]);
            areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(index));
            // The rectangle has grown, so areas passed over earlier may now be worth merging with
            // it: start again. Each restart has removed an area, so the loop ends.
            index = 0;
        } else {
            ++index;
        }
    }
    areas.push_back(more);
    if (areas.size() <= FrameRecord::MAX_AREAS) return;
    // Too many: the two whose union grows least become one.
    std::size_t first = 0, second = 1;
    double least = -1;
    for (std::size_t a = 0; a < areas.size(); ++a)
        for (std::size_t b = a + 1; b < areas.size(); ++b) {
            const double growth = areaOf(areas[a].united(areas[b])) - areaOf(areas[a]) - areaOf(areas[b]);
            if (least < 0 || growth < least) {
                least = growth;
                first = a;
                second = b;
            }
        }
    // The list was one over the limit, so one union is enough. The result is not tested against
    // the others again, and areas in the list may overlap.
    areas[first] = areas[first].united(areas[second]);
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(second));
}

}  // namespace

// Drops the steps and marks so far, so the record describes only what follows its last clear.
// Texture versions and held references stay.
void FrameRecord::clear(std::uint32_t color, double alpha) {
    clearColor_ = color;
    clearAlpha_ = alpha;
    cleared = true;
    steps_.clear();
    marks.clear();
}

// Runs of the same texture stop at the first line. Otherwise the version is stored under the GL
// name, replacing an older one, and a reference is kept; a texture noted again after another one
// is simply held twice.
void FrameRecord::noteTexture(const GpuTexture& texture) {
    if (&texture == lastNoted) return;
    lastNoted = &texture;
    const auto found = std::find_if(versions.begin(), versions.end(),
                                    [&](const auto& entry) { return entry.first == texture.name(); });
    if (found != versions.end())
        found->second = texture.version();
    else
        versions.emplace_back(texture.name(), texture.version());
    held.push_back(refOf(&texture));
}

// `lastNoted` has to go with the references: once a texture is no longer held, a new one could lie
// at the same address and be taken for already noted. Marks, versions and the clear stay for the
// next comparison.
void FrameRecord::forgetDrawing() {
    steps_.clear();
    held.clear();
    lastNoted = nullptr;
}

std::uint64_t FrameRecord::versionOf(unsigned texture) const {
    for (const auto& [name, version] : versions)
        if (name == texture) return version;
    // The painter's own white picture, which never changes.
    return 0;
}

// Everything that a whole batch shares is hashed once into `kind`, and each quad continues from a
// copy. With the texture's version in it, a quad at the same place with the same texture name
// still differs once the pixels have changed.
void FrameRecord::add(int stencilLevel, unsigned maskOperation, std::vector<BatchQueue::Batch>&& batches) {
    for (const auto& batch : batches) {
        Signature kind;
        kind.add(std::uint64_t{batch.kind.texture});
        kind.add(versionOf(batch.kind.texture));
        kind.add(std::uint64_t{batch.secondTexture});
        kind.add(versionOf(batch.secondTexture));
        kind.add(static_cast<std::uint64_t>(batch.kind.blend));
        kind.add(static_cast<std::uint64_t>(static_cast<std::int64_t>(stencilLevel)));
        kind.add(std::uint64_t{maskOperation});
        if (const auto& scissor = batch.kind.scissor) {
            for (const double edge : {scissor->x, scissor->y, scissor->width, scissor->height})
                kind.add(std::bit_cast<std::uint64_t>(edge));
        }
        const auto& vertices = batch.vertices;
        // Four vertices in a row make one quad; the bounds are the smallest upright rectangle
        // around them, so a rotated quad is covered too.
        for (std::size_t first = 0; first + 4 <= vertices.size(); first += 4) {
            Signature quad = kind;
            float left = vertices[first].x, right = left, top = vertices[first].y, bottom = top;
            for (std::size_t corner = first; corner < first + 4; ++corner) {
                const BatchVertex& v = vertices[corner];
                quad.add(v.x);
                quad.add(v.y);
                quad.add(v.u);
                quad.add(v.v);
                std::uint32_t color = 0;
                std::memcpy(&color, v.color.data(), sizeof color);
                // Widened to 64 bits before the shift so that the colour's top byte survives:
                // colour 0x11223344 with unit 1 gives 0x1122334401.
                quad.add(std::uint64_t{color} << 8 | v.unit);
                left = std::min(left, v.x);
                right = std::max(right, v.x);
                top = std::min(top, v.y);
                bottom = std::max(bottom, v.y);
            }
            Rectangle bounds{left, top, double(right) - left, double(bottom) - top};
            // A change shows only inside the scissor. Bounds left empty by this are skipped by
            // addArea().
            if (batch.kind.scissor) bounds = bounds.intersected(*batch.kind.scissor);
            marks.push_back({quad.value, bounds});
        }
    }
    // Moved only now, since the loop above reads the vertices.
    steps_.push_back({stencilLevel, maskOperation, std::move(batches)});
}

std::vector<Rectangle> FrameRecord::changedSince(const FrameRecord& previous) const {
    constexpr Rectangle EVERYWHERE{-1e9, -1e9, 2e9, 2e9};
    if (!cleared || !previous.cleared || clearColor_ != previous.clearColor_ ||
        clearAlpha_ != previous.clearAlpha_)
        return {EVERYWHERE};
    const auto& before = previous.marks;
    // Most of a frame is drawn as the last one was: the same quads first and last.
    std::size_t head = 0;
    while (head < marks.size() && head < before.size() && marks[head].signature == before[head].signature)
        ++head;
    std::size_t tail = 0;
    // Subtracting `head` keeps a quad from being counted at both ends when one frame is much
    // shorter than the other.
    while (tail < marks.size() - head && tail < before.size() - head &&
           marks[marks.size() - 1 - tail].signature == before[before.size() - 1 - tail].signature)
        ++tail;
    const std::size_t oldEnd = before.size() - tail;
    const std::size_t newEnd = marks.size() - tail;

    // The rest is matched quad by quad, each to the earliest of the same signature not yet taken. A quad
    // matched before one that the last frame drew after it has changed places with it: where the two
    // overlap the order shows, and the later one's bounds cover that.
    std::vector<std::pair<std::uint64_t, std::size_t>> sorted;
    sorted.reserve(oldEnd - head);
    for (std::size_t index = head; index < oldEnd; ++index)
        sorted.emplace_back(before[index].signature, index);
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::size_t> taken(sorted.size(), 0);
    std::vector<bool> matched(sorted.size(), false);
    std::vector<Rectangle> changed;
    std::size_t latest = 0;
    bool any = false;
    for (std::size_t index = head; index < newEnd; ++index) {
        const auto signature = marks[index].signature;
        // Pairs sort by signature, then by place, so index 0 finds the first of a group. `taken`
        // at that position counts how many of the group are used up; stepping past the group lands
        // on another signature or the end, which means no match.
        const auto group =
            std::lower_bound(sorted.begin(), sorted.end(), std::pair{signature, std::size_t{0}});
        const auto start = static_cast<std::size_t>(group - sorted.begin());
        const std::size_t at = start + (start < taken.size() ? taken[start] : 0);
        if (at >= sorted.size() || sorted[at].first != signature) {
            addArea(changed, marks[index].bounds);
            continue;
        }
        ++taken[start];
        matched[at] = true;
        const std::size_t place = sorted[at].second;
        // Last frame A B C D, now A C B D: A and D fall to head and tail, C matches place 2, then
        // B matches place 1, which is below 2, so B's bounds are added. `latest` stays at 2 for
        // the quads that follow.
        if (any && place < latest) {
            addArea(changed, marks[index].bounds);
            continue;
        }
        latest = place;
        any = true;
    }
    // What the last frame drew and this one does not must be painted over at its old place. A
    // moved quad has new vertices and so a new signature: its new bounds were added above, its old
    // ones here.
    for (std::size_t at = 0; at < sorted.size(); ++at) {
        if (!matched[at]) addArea(changed, before[sorted[at].second].bounds);
    }
    return changed;
}

}  // namespace zubrix
