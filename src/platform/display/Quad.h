#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/MeshVertex.h"

namespace zubrix {

class GpuTexture;

// A rectangle of colour from (0, 0) to its size, with a colour and alpha at each corner (0 top left,
// 1 top right, 2 bottom left, 3 bottom right) blended between them.
class Quad : public DisplayObject {
public:
    static constexpr std::uint32_t WHITE = 0xFFFFFF;

    Quad(double width, double height, std::uint32_t color = WHITE);

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    // The top left corner's; setting it sets all four.
    std::uint32_t color() const { return colors[0]; }
    void setColor(std::uint32_t color);
    std::uint32_t vertexColor(int corner) const;
    void setVertexColor(int corner, std::uint32_t color);
    double vertexAlpha(int corner) const;
    void setVertexAlpha(int corner, double alpha);

    // The size before scaling.
    double localWidth() const { return width_; }
    double localHeight() const { return height_; }
    void setLocalSize(double width, double height);

    Rectangle boundsIn(const DisplayObject* space) const override;
    std::optional<Rectangle> opaqueArea() const override;
    void render(Painter& painter) override;

protected:
    // The corners to draw, four per quad, in this object's space; built again after setVerticesChanged().
    virtual void buildVertices(std::vector<MeshVertex>& into) const;
    virtual const GpuTexture* gpuTexture() const { return nullptr; }
    void setVerticesChanged();
    // The colour and alpha at a point of the local area, from (0, 0) to (1, 1).
    MeshVertex shade(double u, double v) const;

private:
    double width_;
    double height_;
    std::array<std::uint32_t, 4> colors;
    std::array<double, 4> alphas{1, 1, 1, 1};
    mutable std::vector<MeshVertex> vertices;
    mutable bool verticesChanged = true;
    mutable double builtScaleX = 1;
    mutable double builtScaleY = 1;
};

}  // namespace zubrix
