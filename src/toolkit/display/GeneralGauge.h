#pragma once

#include "platform/display/Sprite.h"

namespace zubrix {

class Image;
class Quad;
class Texture;

// A bar that shows a fraction: the full bar's image, of which a mask lets only part show. From the left
// (the default), the right-hand part of percent x width shows and a falling percent empties the bar from
// the left; otherwise the left-hand part shows. The mask is made once at the texture's size and never
// grows taller; percent is not clamped.
//
// Sizing scales the whole gauge; GeneralGaugeZ2D resizes its image instead.
class GeneralGauge : public Sprite {
public:
    explicit GeneralGauge(Ref<Texture> texture, double percent = 1);

    static const PropertyTable& propertyTable();
    const PropertyTable& properties() const override { return propertyTable(); }

    double percent() const { return percent_; }
    void setPercent(double percent);
    bool fromLeft() const { return fromLeft_; }
    void setFromLeft(bool fromLeft);
    const Ref<Texture>& texture() const { return texture_; }
    // Null keeps the image's texture.
    void setTexture(Ref<Texture> texture);
    std::uint32_t color() const;
    void setColor(std::uint32_t color);

    // The part of the image that shows, in the gauge's space.
    Rectangle visibleArea() const;

protected:
    void init() override;
    Image& image() const { return *image_; }

private:
    Ref<Texture> texture_;
    Ref<Image> image_;
    Ref<Quad> maskQuad;
    double percent_;
    bool fromLeft_ = true;
};

}  // namespace zubrix
