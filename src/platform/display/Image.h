#pragma once

#include <optional>

#include "platform/display/Quad.h"

namespace zubrix {

class Texture;

// A quad that shows a texture, tinted by its colours. It takes the texture's size when made.
//
// With a scale9Grid (the centre part, in texture points) the corners keep their size on the parent and
// the edges and centre stretch; a hollow one leaves out the centre, which its picture keeps clear, so that
// neither drawing it nor a change of its colour or alpha costs the area inside. With a tileGrid (the first
// tile's offset and size, in points on the parent; a size of 0 takes the texture's) the texture repeats
// across the image.
class Image : public Quad {
public:
    explicit Image(Ref<Texture> texture);

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    const Ref<Texture>& texture() const { return texture_; }
    // Keeps the size; readjustSize() takes the new texture's.
    void setTexture(Ref<Texture> texture);
    void readjustSize();

    const std::optional<Rectangle>& scale9Grid() const { return scale9Grid_; }
    void setScale9Grid(std::optional<Rectangle> grid);
    bool isHollow() const { return hollow; }
    void setHollow(bool hollow);
    const std::optional<Rectangle>& tileGrid() const { return tileGrid_; }
    void setTileGrid(std::optional<Rectangle> grid);

    // Only a plain picture: no grid, nor a trimmed region.
    std::optional<Rectangle> opaqueArea() const override;

protected:
    void buildVertices(std::vector<MeshVertex>& into) const override;
    const GpuTexture* gpuTexture() const override;

private:
    void addPiece(std::vector<MeshVertex>& into, const Rectangle& area, const Rectangle& part) const;
    void buildNineSlices(std::vector<MeshVertex>& into) const;
    void buildTiles(std::vector<MeshVertex>& into) const;

    Ref<Texture> texture_;
    std::optional<Rectangle> scale9Grid_;
    std::optional<Rectangle> tileGrid_;
    bool hollow = false;
};

}  // namespace zubrix
