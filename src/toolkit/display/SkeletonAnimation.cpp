/*
 * Poses a skeleton from its animation state and turns the pose into mesh batches. Time goes into
 * the state, the state is applied to the skeleton, the world transforms follow, and only then are
 * quads collected. Bounds and drawing read the batches filled last, so a changed pose shows only
 * after a rebuild. Batches are reused between rebuilds, and usedBatches tells how many at the
 * front of the list hold current quads.
 */
#include "toolkit/display/SkeletonAnimation.h"

#include <fmt/format.h>

#include "platform/core/Trace.h"
#include "platform/display/MeshBatch.h"
#include "platform/display/MeshVertex.h"
#include "platform/display/Painter.h"
#include "platform/display/Texture.h"

namespace zubrix {

namespace {

// Every skeleton blend mode other than Add is drawn as Normal.
BlendMode displayBlend(skeleton::BlendMode mode) {
    return mode == skeleton::BlendMode::Add ? BlendMode::Add : BlendMode::Normal;
}

}  // namespace

// The parameter is moved from first, so the other members read resource_, which is declared ahead
// of them and is therefore already filled.
SkeletonAnimation::SkeletonAnimation(SpineResource resource)
    : resource_(std::move(resource)),
      skeleton_(resource_.data),
      state_(std::make_unique<skeleton::AnimationState>(resource_.data)),
      textures(resource_.pages) {}

void SkeletonAnimation::init() {
    DisplayObject::init();
    setTouchable(false);
    rebuild();
}

bool SkeletonAnimation::swapTexture(const Ref<Texture>& texture, std::string_view slot,
                                    std::string_view attachment, std::string_view skin, bool resize) {
    if (!texture) return false;
    const std::string_view skinName = skin.empty() ? std::string_view("default") : skin;
    const std::string_view attachmentName = attachment.empty() ? slot : attachment;
    // The name "default" passes without a lookup; another skin must exist in the data.
    if (skinName != "default" && !resource_.data->findSkin(skinName)) {
        trace(fmt::format("[SkeletonAnimation] {}: no skin \"{}\"", resource_.data->name, skinName));
        return false;
    }
    if (!skeleton_.findAttachment(slot, attachmentName)) return false;
    skeleton_.setSkin(skinName);
    auto page = std::make_shared<skeleton::Page>();
    page->name = "swapped";
    // The page is measured in the texture's size times its scale, cut to whole numbers: a width of
    // 100 at scale 2 gives 200.
    page->width = static_cast<int>(texture->width() * texture->scale());
    page->height = static_cast<int>(texture->height() * texture->scale());
    page->scale = texture->scale();
    if (!skeleton_.setRegion(slot, attachmentName, skeleton::Region::whole(page), resize)) return false;
    // The map is keyed by the page's address, so swappedPages keeps the page alive for as long as
    // the key may be looked up.
    textures[page.get()] = texture;
    swappedPages.push_back(std::move(page));
    rebuild();
    return true;
}

void SkeletonAnimation::refresh() {
    state_->apply(skeleton_);
    skeleton_.updateWorldTransform();
    rebuild();
}

void SkeletonAnimation::advanceTime(double seconds) {
    if (isDisposed()) return;
    state_->update(seconds);
    // A listener may have disposed this skeleton, or its model.
    if (isDisposed()) return;
    refresh();
}

void SkeletonAnimation::rebuild() {
    quads.clear();
    skeleton_.appendQuads(quads);
    usedBatches = 0;
    MeshBatch* batch = nullptr;
    const skeleton::Page* batchPage = nullptr;
    skeleton::BlendMode batchBlend = skeleton::BlendMode::Normal;
    std::vector<MeshVertex> vertices;
    // Hands the collected vertices to the current batch. It must run before `batch` moves to the
    // next one, and once more after the loop for the last run.
    const auto flush = [&] {
        if (batch) batch->addVertices(vertices);
        vertices.clear();
    };
    for (const auto& quad : quads) {
        const auto texture = textures.find(quad.page);
        if (texture == textures.end()) continue;
        // Only neighbouring quads share a batch, which keeps the drawing order: pages A, A, B, A
        // in one blend mode make three batches, not two.
        if (!batch || quad.page != batchPage || quad.blend != batchBlend) {
            flush();
            if (usedBatches == batches.size()) batches.push_back(make<MeshBatch>());
            batch = batches[usedBatches++].get();
            batch->clear();
            batch->setTexture(texture->second);
            batch->setBlendMode(displayBlend(quad.blend));
            batchPage = quad.page;
            batchBlend = quad.blend;
        }
        const Rectangle& uv = quad.uv;
        // The quad's corners run around; a mesh's go row by row.
        const std::array<std::size_t, 4> corner{0, 1, 3, 2};
        for (std::size_t i = 0; i < 4; ++i) {
            const Point at = quad.corners[corner[i]];
            const Point gl = texture->second->uv(uv.x + QUAD_CORNERS[i][0] * uv.width,
                                                 uv.y + QUAD_CORNERS[i][1] * uv.height);
            vertices.push_back({static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(gl.x),
                                static_cast<float>(gl.y), quad.color, static_cast<float>(quad.alpha)});
        }
    }
    flush();
    requireRedraw();
}

Rectangle SkeletonAnimation::boundsIn(const DisplayObject* space) const {
    if (usedBatches == 0) return DisplayObject::boundsIn(space);
    std::vector<const MeshBatch*> used;
    for (std::size_t i = 0; i < usedBatches; ++i) used.push_back(batches[i].get());
    return MeshBatch::boundsOfQuads(used, transformationMatrixTo(space));
}

void SkeletonAnimation::render(Painter& painter) {
    for (std::size_t i = 0; i < usedBatches; ++i) painter.drawObject(*batches[i]);
}

void SkeletonAnimation::onDispose() {
    // The list and its count are emptied together, so a later render or bounds call has no batch
    // to index.
    state_->clearTracks();
    for (auto& batch : batches) batch->dispose();
    batches.clear();
    usedBatches = 0;
    textures.clear();
    DisplayObject::onDispose();
}

}  // namespace zubrix
