#pragma once

#include <array>

#include "platform/display/FragmentFilter.h"

namespace zubrix {

// Maps each pixel's straight colour through a 4 x 5 matrix, row by row: R' = m0 R + m1 G + m2 B + m3 A + m4,
// and so on for G, B and A, with channels from 0 to 1. The adjustments concatenate onto what is there.
class ColorMatrixFilter : public FragmentFilter {
public:
    using Values = std::array<double, 20>;
    static constexpr Values IDENTITY{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    explicit ColorMatrixFilter(const Values& matrix = IDENTITY) : matrix_(matrix) {}

    const Values& matrix() const { return matrix_; }
    void setMatrix(const Values& matrix) {
        matrix_ = matrix;
        changed();
    }
    void reset() {
        matrix_ = IDENTITY;
        changed();
    }

    // Applies `matrix` after the current one.
    void concat(const Values& matrix);
    void invert();
    // -1 grey, 0 unchanged, 1 doubly saturated.
    void adjustSaturation(double saturation);
    // Adds to each channel, from -1 to 1.
    void adjustBrightness(double brightness);
    // Moves the colours toward 0xRRGGBB by `amount` from 0 to 1.
    void tint(std::uint32_t color, double amount = 1);

protected:
    std::vector<Layer> process(const Ref<GpuTexture>& source, double pixelsPerPoint) override;

private:
    Values matrix_;
};

}  // namespace zubrix
