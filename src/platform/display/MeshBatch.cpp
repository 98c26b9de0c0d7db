/*
 * Collects quads as a flat list of vertices, four in a row for each, and hands the whole list to
 * the painter in one call. The two addQuad() overloads work out positions and texture coordinates
 * when called, so render() does no geometry. Changes to the list or the texture ask for a redraw.
 */
#include "platform/display/MeshBatch.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/display/Painter.h"
#include "platform/display/Texture.h"

namespace zubrix {

void MeshBatch::setTexture(Ref<Texture> texture) {
    // Quads already added keep their u and v, which were worked out for the texture they were
    // added with.
    texture_ = std::move(texture);
    requireRedraw();
}

const Texture* MeshBatch::checked(const Texture* region) const {
    if (!region) return texture_.get();
    // Compares the GL textures, not the regions, so two regions of one atlas both pass. A region
    // given to a batch without a texture throws.
    if (!texture_ || region->gpu() != texture_->gpu())
        throw std::invalid_argument("a mesh batch draws only regions of its own texture");
    return region;
}

// Without a region or a batch texture the quad has no size, yet it is added and counted.
void MeshBatch::addQuad(const Texture* region, const Matrix& placement, std::uint32_t color, double alpha) {
    region = checked(region);
    const double width = region ? region->width() : 0;
    const double height = region ? region->height() : 0;
    Rectangle area{0, 0, width, height};
    if (region && region->frame()) {
        const auto& frame = *region->frame();
        // The trimmed region is placed inside its frame: frame x = -3 and 40 pixels at scale 2
        // give a quad from 3 to 23, before placement maps it.
        area = {-frame.x, -frame.y, region->pixelRegion().width / region->scale(),
                region->pixelRegion().height / region->scale()};
    }
    for (const auto& [fx, fy] : QUAD_CORNERS) {
        const Point at = placement.map({area.x + fx * area.width, area.y + fy * area.height});
        const Point uv = region ? region->uv(fx, fy) : Point{fx, fy};
        // Keeps the low 24 bits of the colour, so 0xFF336699 is stored as 0x336699; opacity comes
        // from alpha alone.
        vertices.push_back({static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(uv.x),
                            static_cast<float>(uv.y), color & 0xFFFFFF, static_cast<float>(alpha)});
    }
    requireRedraw();
}

// Unlike the other overload this ignores a frame: the trimmed region itself is stretched over the
// whole area.
void MeshBatch::addQuad(const Rectangle& area, const Texture* region, std::uint32_t color, double alpha) {
    region = checked(region);
    for (const auto& [fx, fy] : QUAD_CORNERS) {
        const Point uv = region ? region->uv(fx, fy) : Point{fx, fy};
        vertices.push_back({static_cast<float>(area.x + fx * area.width),
                            static_cast<float>(area.y + fy * area.height), static_cast<float>(uv.x),
                            static_cast<float>(uv.y), color & 0xFFFFFF, static_cast<float>(alpha)});
    }
    requireRedraw();
}

void MeshBatch::addVertices(const std::vector<MeshVertex>& quads) {
    // The integer division drops an incomplete last quad: of 10 vertices, 8 are added. This keeps
    // every later quad starting at a multiple of four.
    vertices.insert(vertices.end(), quads.begin(), quads.begin() + static_cast<long>(quads.size() / 4 * 4));
    requireRedraw();
}

void MeshBatch::clear() {
    if (vertices.empty()) return;
    vertices.clear();
    requireRedraw();
}

Rectangle MeshBatch::boundsIn(const DisplayObject* space) const {
    // With no vertices boundsOfQuads() would return infinite values, so the base class answers
    // instead.
    if (vertices.empty()) return DisplayObject::boundsIn(space);
    return boundsOfQuads({this}, transformationMatrixTo(space));
}

// Maps each vertex before taking the extremes, which fits a rotated batch more closely than
// mapping a finished box would. Empty batches among filled ones change nothing.
Rectangle MeshBatch::boundsOfQuads(const std::vector<const MeshBatch*>& batches, const Matrix& m) {
    double left = std::numeric_limits<double>::infinity();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (const auto* batch : batches) {
        for (const auto& vertex : batch->vertices) {
            const Point at = m.map({vertex.x, vertex.y});
            left = std::min(left, at.x);
            top = std::min(top, at.y);
            right = std::max(right, at.x);
            bottom = std::max(bottom, at.y);
        }
    }
    return {left, top, right - left, bottom - top};
}

void MeshBatch::render(Painter& painter) {
    if (!vertices.empty()) painter.drawQuads(vertices, texture_ ? texture_->gpu().get() : nullptr);
}

}  // namespace zubrix
