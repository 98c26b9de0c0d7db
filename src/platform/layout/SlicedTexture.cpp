/*
 * Turns fractions of a texture's size into the centre rectangle, in points, that a SlicedTexture
 * keeps beside the texture.
 */
#include "platform/layout/SlicedTexture.h"

#include "platform/display/Texture.h"

namespace zubrix {

Ref<SlicedTexture> SlicedTexture::threeSlice(Ref<Texture> texture, double first, double middle,
                                             Direction direction) {
    // The size is read before the texture is moved into the result.
    const double width = texture->width();
    const double height = texture->height();
    // For a 100 by 40 texture with 0.25 and 0.5, horizontal gives x 25, width 50 and the full
    // height 40; vertical gives y 10, height 20 and the full width 100.
    const Rectangle centre = direction == Direction::Horizontal
                                 ? Rectangle{first * width, 0, middle * width, height}
                                 : Rectangle{0, first * height, width, middle * height};
    return make<SlicedTexture>(std::move(texture), centre);
}

Ref<SlicedTexture> SlicedTexture::nineSlice(Ref<Texture> texture, const Rectangle& ratios) {
    const double width = texture->width();
    const double height = texture->height();
    const Rectangle centre{ratios.x * width, ratios.y * height, ratios.width * width, ratios.height * height};
    return make<SlicedTexture>(std::move(texture), centre);
}

}  // namespace zubrix
