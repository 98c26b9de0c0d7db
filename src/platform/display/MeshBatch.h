#pragma once

#include <cstdint>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/MeshVertex.h"

namespace zubrix {

class Texture;

// Many quads of one GL texture, filled by other code (text fields, skeletons, particles) and drawn in one
// go. The quads stay until clear().
class MeshBatch : public DisplayObject {
public:
    MeshBatch() = default;

    // Any texture of the GL texture that the quads will sample; null: plain colour.
    const Ref<Texture>& texture() const { return texture_; }
    void setTexture(Ref<Texture> texture);

    // Shows `region` (null: all of the batch's texture) from (0, 0) to its size, mapped by `placement`.
    // Throws std::invalid_argument for a region of another GL texture.
    void addQuad(const Texture* region, const Matrix& placement = {}, std::uint32_t color = 0xFFFFFF,
                 double alpha = 1);
    // A plain or stretched quad: `area` in the batch's space shows `region` (null: the whole texture).
    void addQuad(const Rectangle& area, const Texture* region = nullptr, std::uint32_t color = 0xFFFFFF,
                 double alpha = 1);
    // Four vertices a quad; their u and v already in the GL texture.
    void addVertices(const std::vector<MeshVertex>& quads);
    void clear();

    int numQuads() const { return static_cast<int>(vertices.size() / 4); }
    const std::vector<MeshVertex>& quadVertices() const { return vertices; }

    Rectangle boundsIn(const DisplayObject* space) const override;
    void render(Painter& painter) override;
    // The upright bounds, through `m`, of the quads of the batches; at least one of them holds a quad.
    static Rectangle boundsOfQuads(const std::vector<const MeshBatch*>& batches, const Matrix& m);

private:
    const Texture* checked(const Texture* region) const;

    Ref<Texture> texture_;
    std::vector<MeshVertex> vertices;
};

}  // namespace zubrix
