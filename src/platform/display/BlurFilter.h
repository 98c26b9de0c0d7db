/*
 * Holds one blur radius per axis. Each setter stores its value and then calls changed(), even when
 * the value is the same; padding() and process() read the radii anew on each call.
 */
#pragma once

#include "platform/display/FragmentFilter.h"

namespace zubrix {

// A Gaussian blur; the amounts are radii in points.
class BlurFilter : public FragmentFilter {
public:
    explicit BlurFilter(double blurX = 1, double blurY = 1) : blurX_(blurX), blurY_(blurY) {}

    double blurX() const { return blurX_; }
    void setBlurX(double blurX) {
        blurX_ = blurX;
        changed();
    }
    double blurY() const { return blurY_; }
    void setBlurY(double blurY) {
        blurY_ = blurY;
        changed();
    }

protected:
    double padding() const override;
    std::vector<Layer> process(const Ref<GpuTexture>& source, double pixelsPerPoint) override;

private:
    double blurX_;
    double blurY_;
};

}  // namespace zubrix
