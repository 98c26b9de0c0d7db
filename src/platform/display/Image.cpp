/*
 * Builds the vertices that show a texture over a quad's area. The setters store the texture, a
 * grid or the hollow flag and mark the vertices as changed; buildVertices() later picks one of
 * four layouts from that state: the plain quad without a texture, nine slices, tiles, or a single
 * piece. The three textured layouts work out rectangles in the image's space together with the
 * matching parts of the texture, and hand each pair to addPiece(), which appends four vertices.
 */
#include "platform/display/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/display/Texture.h"

namespace zubrix {

// The base is initialised before texture_, so the sizes are read before the move empties the
// parameter. A null texture gives an image of 0 by 0.
Image::Image(Ref<Texture> texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), texture_(std::move(texture)) {}

const PropertyTable& Image::propertyTable() {
    // Built on the first call and then shared: a copy of the Quad's table with the texture
    // property added, so the Quad's own table stays as it is.
    static const PropertyTable table =
        PropertyTable(Quad::propertyTable()).texture<Image>("texture", &Image::texture, &Image::setTexture);
    return table;
}

void Image::setTexture(Ref<Texture> texture) {
    if (texture_ == texture) return;
    texture_ = std::move(texture);
    // The vertices hold u and v worked out from the old texture, so they must be built again even
    // though the size stays.
    setVerticesChanged();
}

void Image::readjustSize() {
    if (texture_) setLocalSize(texture_->width(), texture_->height());
}

void Image::setScale9Grid(std::optional<Rectangle> grid) {
    // Takes precedence over a tile grid when both are set; nullopt brings back the tile grid or
    // the single piece.
    scale9Grid_ = grid;
    setVerticesChanged();
}

void Image::setHollow(bool isHollow) {
    if (hollow == isHollow) return;
    hollow = isHollow;
    setVerticesChanged();
}

void Image::setTileGrid(std::optional<Rectangle> grid) {
    tileGrid_ = grid;
    setVerticesChanged();
}

std::optional<Rectangle> Image::opaqueArea() const {
    // Slices, tiles and trimmed regions may leave parts of the image uncovered, so no area is
    // promised for them. Without a texture the grids have no effect on the vertices, and the
    // Quad's answer holds.
    if (texture_ && (scale9Grid_ || tileGrid_ || texture_->frame())) return std::nullopt;
    return Quad::opaqueArea();
}

const GpuTexture* Image::gpuTexture() const {
    return texture_ ? texture_->gpu().get() : nullptr;
}

// `area` in this image's space shows `part` of the texture, in units of the texture's size (0 to 1).
void Image::addPiece(std::vector<MeshVertex>& into, const Rectangle& area, const Rectangle& part) const {
    // Slices or tiles squeezed to nothing add no vertices. The code below reads texture_
    // unchecked, so callers must have ruled out null, as buildVertices() does.
    if (area.isEmpty() || part.isEmpty()) return;
    const double width = localWidth();
    const double height = localHeight();
    for (const auto& [fx, fy] : QUAD_CORNERS) {
        const double x = area.x + fx * area.width;
        const double y = area.y + fy * area.height;
        // Shading goes by the place in the whole image, not in the piece, so that corner colours
        // blend across all pieces: x = 30 in an image 120 wide is shaded at 0.25. A side of 0
        // takes 0 instead of dividing by it.
        MeshVertex vertex = shade(width > 0 ? x / width : 0, height > 0 ? y / height : 0);
        vertex.x = static_cast<float>(x);
        vertex.y = static_cast<float>(y);
        const Point uv = texture_->uv(part.x + fx * part.width, part.y + fy * part.height);
        vertex.u = static_cast<float>(uv.x);
        vertex.v = static_cast<float>(uv.y);
        into.push_back(vertex);
    }
}

void Image::buildVertices(std::vector<MeshVertex>& into) const {
    if (!texture_) {
        Quad::buildVertices(into);
        return;
    }
    if (scale9Grid_) return buildNineSlices(into);
    if (tileGrid_) return buildTiles(into);
    // A trimmed region sits inside its frame, and the frame fills the image.
    const double sx = localWidth() / texture_->width();
    const double sy = localHeight() / texture_->height();
    Rectangle area{0, 0, localWidth(), localHeight()};
    if (const auto& frame = texture_->frame()) {
        const double regionWidth = texture_->pixelRegion().width / texture_->scale();
        const double regionHeight = texture_->pixelRegion().height / texture_->scale();
        // The frame's offset is negated to give the region's place. With a texture 100 wide, an
        // image 200 wide, frame x = -5 and a region of 160 pixels at scale 2, sx is 2 and the
        // piece runs from 10 to 170.
        area = {-frame->x * sx, -frame->y * sy, regionWidth * sx, regionHeight * sy};
    }
    addPiece(into, area, {0, 0, 1, 1});
}

// With a texture 100 wide, a grid from 10 to 90, a width of 200 and scaleX 2, left and right are 5
// each, which the scale turns back into 10 on the parent. The columns then meet at 0, 5, 195 and
// 200, and show the texture from 0, 0.1, 0.9 to 1.
void Image::buildNineSlices(std::vector<MeshVertex>& into) const {
    const Rectangle& grid = *scale9Grid_;
    const double textureWidth = texture_->width();
    const double textureHeight = texture_->height();
    const double width = localWidth();
    const double height = localHeight();
    // Corner sizes in this space that come out unscaled on the parent, shrunk together when they overlap.
    const double sx = std::abs(scaleX()) > 0 ? std::abs(scaleX()) : 1;
    const double sy = std::abs(scaleY()) > 0 ? std::abs(scaleY()) : 1;
    double left = grid.x / sx;
    double right = (textureWidth - grid.right()) / sx;
    double top = grid.y / sy;
    double bottom = (textureHeight - grid.bottom()) / sy;
    // Left and right of 10 each in a width of 10 give f = 0.5, so both become 5 and the middle
    // column has no width, which addPiece() skips.
    if (left + right > width && left + right > 0) {
        const double f = width / (left + right);
        left *= f;
        right *= f;
    }
    if (top + bottom > height && top + bottom > 0) {
        const double f = height / (top + bottom);
        top *= f;
        bottom *= f;
    }
    const std::array<double, 4> xs{0, left, width - right, width};
    const std::array<double, 4> ys{0, top, height - bottom, height};
    const std::array<double, 4> us{0, grid.x / textureWidth, grid.right() / textureWidth, 1};
    const std::array<double, 4> vs{0, grid.y / textureHeight, grid.bottom() / textureHeight, 1};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            if (hollow && row == 1 && column == 1) continue;
            addPiece(into, {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                     {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]});
        }
    }
}

void Image::buildTiles(std::vector<MeshVertex>& into) const {
    const Rectangle& grid = *tileGrid_;
    const double sx = std::abs(scaleX()) > 0 ? std::abs(scaleX()) : 1;
    const double sy = std::abs(scaleY()) > 0 ? std::abs(scaleY()) : 1;
    // Dividing by the scale keeps a tile's size on the parent when the image is scaled.
    const double tileWidth = (grid.width > 0 ? grid.width : texture_->width()) / sx;
    const double tileHeight = (grid.height > 0 ? grid.height : texture_->height()) / sy;
    const double width = localWidth();
    const double height = localHeight();
    // A grid of more tiles than one draw call holds is a mistake in the grid: it shows nothing.
    constexpr double MAX_TILES = 16383;
    // Written as !(size > 0) so that NaN is turned away too; a step of 0 would keep the loops
    // below from ending. The + 1 allows for a tile cut off at the start: 100 / 32 + 1 rounds up to
    // 5 columns.
    if (!(tileWidth > 0) || !(tileHeight > 0) ||
        std::ceil(width / tileWidth + 1) * std::ceil(height / tileHeight + 1) > MAX_TILES)
        return;
    // Starts at or before the left edge, so that no gap is left there. With tiles 32 wide an
    // offset of 10 starts at -22, while -10 stays -10, as fmod keeps the sign.
    const double startX = std::fmod(grid.x / sx, tileWidth) - (grid.x > 0 ? tileWidth : 0);
    const double startY = std::fmod(grid.y / sy, tileHeight) - (grid.y > 0 ? tileHeight : 0);
    for (double y = startY; y < height; y += tileHeight) {
        for (double x = startX; x < width; x += tileWidth) {
            const Rectangle tile{x, y, tileWidth, tileHeight};
            const Rectangle shown = tile.intersected({0, 0, width, height});
            // An offset of exactly one tile, 32, starts at -32, and that first tile lies wholly
            // outside.
            if (shown.isEmpty()) continue;
            // A tile cut by the edge shows just the matching part of the texture: from -22, the
            // visible 10 of 32 start at 0.6875 and span 0.3125.
            addPiece(into, shown,
                     {(shown.x - x) / tileWidth, (shown.y - y) / tileHeight, shown.width / tileWidth,
                      shown.height / tileHeight});
        }
    }
}

}  // namespace zubrix
