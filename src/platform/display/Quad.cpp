/*
 * Keeps a rectangle's size and four corner colours and alphas, and turns them into vertices that
 * are cached between draws. Setters go through setVerticesChanged(), which marks the cache stale
 * and asks for a redraw; render() then rebuilds it before handing it to the painter. Subclasses
 * may replace the vertices and the texture while keeping this cycle.
 */
#include "platform/display/Quad.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/display/GpuTexture.h"
#include "platform/display/Painter.h"

namespace zubrix {
namespace {

void checkCorner(int corner) {
    if (corner < 0 || corner > 3) throw std::out_of_range("a quad has corners 0 to 3");
}

double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

}  // namespace

Quad::Quad(double width, double height, std::uint32_t color) : width_(width), height_(height) {
    colors.fill(color);
}

const PropertyTable& Quad::propertyTable() {
    static const PropertyTable table = PropertyTable(DisplayObject::propertyTable())
                                           .number<Quad>(
                                               "color", [](const Quad& quad) { return double(quad.color()); },
                                               [](Quad& quad, std::uint32_t color) { quad.setColor(color); });
    return table;
}

// The mask drops bits above 0xRRGGBB: 0xFF112233 is stored as 0x112233.
void Quad::setColor(std::uint32_t color) {
    colors.fill(color & 0xFFFFFF);
    setVerticesChanged();
}

std::uint32_t Quad::vertexColor(int corner) const {
    checkCorner(corner);
    return colors[static_cast<std::size_t>(corner)];
}

void Quad::setVertexColor(int corner, std::uint32_t color) {
    checkCorner(corner);
    colors[static_cast<std::size_t>(corner)] = color & 0xFFFFFF;
    setVerticesChanged();
}

double Quad::vertexAlpha(int corner) const {
    checkCorner(corner);
    return alphas[static_cast<std::size_t>(corner)];
}

void Quad::setVertexAlpha(int corner, double alpha) {
    checkCorner(corner);
    alphas[static_cast<std::size_t>(corner)] = alpha;
    setVerticesChanged();
}

void Quad::setLocalSize(double width, double height) {
    width_ = width;
    height_ = height;
    setVerticesChanged();
}

// Maps the untransformed rectangle straight into the asked space, without reading the cached
// vertices, so it is right even before a rebuild.
Rectangle Quad::boundsIn(const DisplayObject* space) const {
    return transformationMatrixTo(space).mapBounds({0, 0, width_, height_});
}

void Quad::setVerticesChanged() {
    verticesChanged = true;
    requireRedraw();
}

// Mixes along the top and bottom edges by u, then between the two results by v. Colours go channel
// by channel, since mixing the packed number would spill one channel into the next. With corner 0
// at 0xFF0000 and corner 1 at 0x0000FF, u = 0.5 and v = 0 give 127.5 for red and blue, rounded to
// 128: 0x800080.
MeshVertex Quad::shade(double u, double v) const {
    MeshVertex vertex;
    if (colors[0] == colors[1] && colors[0] == colors[2] && colors[0] == colors[3]) {
        vertex.color = colors[0];
    } else {
        std::uint32_t color = 0;
        for (int shift : {16, 8, 0}) {
            auto channel = [&](int corner) {
                return double(colors[static_cast<std::size_t>(corner)] >> shift & 0xFF);
            };
            const double value = mix(mix(channel(0), channel(1), u), mix(channel(2), channel(3), u), v);
            color |= static_cast<std::uint32_t>(std::lround(value)) << shift;
        }
        vertex.color = color;
    }
    vertex.alpha = static_cast<float>(mix(mix(alphas[0], alphas[1], u), mix(alphas[2], alphas[3], u), v));
    return vertex;
}

void Quad::buildVertices(std::vector<MeshVertex>& into) const {
    for (const auto& [u, v] : QUAD_CORNERS) {
        MeshVertex vertex = shade(u, v);
        vertex.x = static_cast<float>(u * width_);
        vertex.y = static_cast<float>(v * height_);
        into.push_back(vertex);
    }
}

std::optional<Rectangle> Quad::opaqueArea() const {
    // One corner below 1 is enough to refuse, since the blend makes the area near it translucent.
    if (std::any_of(alphas.begin(), alphas.end(), [](double alpha) { return alpha < 1; }))
        return std::nullopt;
    // A texture whose GL name is 0 has no picture to cover anything with; without a texture, the
    // corner alphas alone decide.
    if (const auto* texture = gpuTexture(); texture && (!texture->isOpaque() || texture->name() == 0))
        return std::nullopt;
    return Rectangle{0, 0, width_, height_};
}

void Quad::render(Painter& painter) {
    // Grids keep their corners' size on the parent, so their vertices depend on the scale too.
    if (verticesChanged || builtScaleX != scaleX() || builtScaleY != scaleY()) {
        // Emptied first because buildVertices() appends; otherwise the old corners would be drawn
        // again with the new.
        vertices.clear();
        buildVertices(vertices);
        verticesChanged = false;
        builtScaleX = scaleX();
        builtScaleY = scaleY();
    }
    painter.drawQuads(vertices, gpuTexture());
}

}  // namespace zubrix
