#pragma once

#include <cstdint>

#include "platform/display/FragmentFilter.h"

namespace zubrix {

// A blurred halo of one colour behind the object. With an offset it is a drop shadow (DropShadowFilter).
class GlowFilter : public FragmentFilter {
public:
    explicit GlowFilter(std::uint32_t color = 0xFFFF00, double alpha = 1, double blur = 1,
                        double strength = 1)
        : color_(color), alpha_(alpha), blur_(blur), strength_(strength) {}

    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t color) {
        color_ = color;
        changed();
    }
    double alpha() const { return alpha_; }
    void setAlpha(double alpha) {
        alpha_ = alpha;
        changed();
    }
    double blur() const { return blur_; }
    void setBlur(double blur) {
        blur_ = blur;
        changed();
    }
    // Multiplies the halo's alpha before it is clamped, so that it grows denser and wider.
    double strength() const { return strength_; }
    void setStrength(double strength) {
        strength_ = strength;
        changed();
    }

protected:
    double padding() const override;
    std::vector<Layer> process(const Ref<GpuTexture>& source, double pixelsPerPoint) override;
    virtual Point offset() const { return {}; }

private:
    std::uint32_t color_;
    double alpha_;
    double blur_;
    double strength_;
};

}  // namespace zubrix
