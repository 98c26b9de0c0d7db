/*
 * Shows part of an image through a rectangular mask whose position or width follows the percent.
 * The setters for percent and direction both end in setPercent(), which adjusts the mask, and
 * visibleArea() reads the result back from the mask and the image.
 */
#include "toolkit/display/GeneralGauge.h"

#include <algorithm>

#include "platform/display/Image.h"
#include "platform/display/Texture.h"

namespace zubrix {

// The texture must not be null, as its size is read here for the mask.
GeneralGauge::GeneralGauge(Ref<Texture> texture, double percent)
    : texture_(texture),
      image_(make<Image>(texture)),
      maskQuad(make<Quad>(texture->width(), texture->height())),
      percent_(percent) {}

void GeneralGauge::init() {
    Sprite::init();
    addChild(image_);
    setMask(maskQuad);
    // The constructor only stored the percent; this applies it to the mask.
    setPercent(percent_);
}

const PropertyTable& GeneralGauge::propertyTable() {
    using G = GeneralGauge;
    static const PropertyTable table = PropertyTable(Sprite::propertyTable())
                                           .number<G>("percent", &G::percent, &G::setPercent)
                                           .boolean<G>("fromLeft", &G::fromLeft, &G::setFromLeft)
                                           .texture<G>("texture", &G::texture, &G::setTexture)
                                           .number<G>("color", &G::color, &G::setColor);
    return table;
}

void GeneralGauge::setPercent(double percent) {
    percent_ = percent;
    const double full = image_->localWidth();
    // The percent is a fraction, with 1 for full. At width 200 and 0.25, 50 points show: with
    // fromLeft the mask moves to x 150 and leaves 150 to 200 visible, otherwise it shrinks to 0 to
    // 50.
    const double shown = full * percent;
    if (fromLeft_) {
        maskQuad->setX(full - shown);
    } else {
        maskQuad->setLocalSize(shown, maskQuad->localHeight());
    }
    requireRedraw();
}

void GeneralGauge::setFromLeft(bool fromLeft) {
    fromLeft_ = fromLeft;
    // Each direction changes a different mask value, so the one the other direction used is put
    // back first.
    if (fromLeft) {
        maskQuad->setLocalSize(image_->localWidth(), maskQuad->localHeight());
    } else {
        maskQuad->setX(0);
    }
    setPercent(percent_);
}

void GeneralGauge::setTexture(Ref<Texture> texture) {
    texture_ = texture;
    if (texture) image_->setTexture(std::move(texture));
    requireRedraw();
}

std::uint32_t GeneralGauge::color() const {
    return image_->color();
}

void GeneralGauge::setColor(std::uint32_t color) {
    image_->setColor(color);
}

Rectangle GeneralGauge::visibleArea() const {
    const double left = std::max(maskQuad->x(), 0.0);
    const double top = std::max(maskQuad->y(), 0.0);
    const double right = std::min(maskQuad->x() + maskQuad->localWidth(), image_->localWidth());
    const double bottom = std::min(maskQuad->y() + maskQuad->localHeight(), image_->localHeight());
    // Where mask and image do not overlap the differences turn negative, and the size becomes 0.
    return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

}  // namespace zubrix
