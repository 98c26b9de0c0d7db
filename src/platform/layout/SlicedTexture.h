#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

namespace zubrix {

class Texture;

// A texture whose centre stretches while the rest keeps its size: three slices along one axis (the centre
// then spans the other axis whole) or nine. An image made from it takes the centre as its scale9Grid.
class SlicedTexture : public Object {
public:
    enum class Direction { Horizontal, Vertical };

    // `centre` in the texture's points.
    SlicedTexture(Ref<Texture> texture, const Rectangle& centre)
        : texture_(std::move(texture)), centre_(centre) {}

    // The first region is `first` and the middle one `middle` of the texture's length along the direction.
    static Ref<SlicedTexture> threeSlice(Ref<Texture> texture, double first, double middle,
                                         Direction direction);
    // The centre in fractions of the texture's width and height.
    static Ref<SlicedTexture> nineSlice(Ref<Texture> texture, const Rectangle& ratios);

    const Ref<Texture>& texture() const { return texture_; }
    const Rectangle& centre() const { return centre_; }

private:
    Ref<Texture> texture_;
    Rectangle centre_;
};

}  // namespace zubrix
