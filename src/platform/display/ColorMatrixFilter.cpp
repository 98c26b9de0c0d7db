/*
 * Gathers colour adjustments in one 4 x 5 matrix, so that process() needs a single transform
 * however many were made. Each adjustment builds a matrix of its own and hands it to concat(),
 * which applies it after what is already there; the order of the calls therefore matters.
 */
#include "platform/display/ColorMatrixFilter.h"

namespace zubrix {
namespace {

// Luminance weights of red, green and blue.
constexpr double LUMA_R = 0.299;
constexpr double LUMA_G = 0.587;
constexpr double LUMA_B = 0.114;

}  // namespace

void ColorMatrixFilter::concat(const Values& after) {
    Values result{};
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::size_t column = 0; column < 5; ++column) {
            // Both matrices count as 5 x 5 with a last row of 0 0 0 0 1, which is why `after` adds
            // its own offset in column 4 only. Brightness 0.2 after an inversion gives red the
            // offset 0.2 + 1 * 1 = 1.2.
            double sum = column == 4 ? after[row * 5 + 4] : 0;
            for (std::size_t k = 0; k < 4; ++k) sum += after[row * 5 + k] * matrix_[k * 5 + column];
            result[row * 5 + column] = sum;
        }
    }
    matrix_ = result;
    changed();
}

void ColorMatrixFilter::invert() {
    concat({-1, 0, 0, 0, 1, 0, -1, 0, 0, 1, 0, 0, -1, 0, 1, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::adjustSaturation(double saturation) {
    // Each row sums to i + s = 1, so greys keep their value. At -1, s is 0 and i is 1, and every
    // colour channel becomes the luminance.
    const double s = saturation + 1;
    const double i = 1 - s;
    concat({i * LUMA_R + s,
            i * LUMA_G,
            i * LUMA_B,
            0,
            0,
            i * LUMA_R,
            i * LUMA_G + s,
            i * LUMA_B,
            0,
            0,
            i * LUMA_R,
            i * LUMA_G,
            i * LUMA_B + s,
            0,
            0,
            0,
            0,
            0,
            1,
            0});
}

void ColorMatrixFilter::adjustBrightness(double brightness) {
    concat({1, 0, 0, 0, brightness, 0, 1, 0, 0, brightness, 0, 0, 1, 0, brightness, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::tint(std::uint32_t color, double amount) {
    // At amount 1 `keep` is 0 and each channel becomes the luminance times that of the tint:
    // 0xFF0000 turns white into pure red.
    const double keep = 1 - amount;
    const double r = (color >> 16 & 0xFF) / 255.0 * amount;
    const double g = (color >> 8 & 0xFF) / 255.0 * amount;
    const double b = (color & 0xFF) / 255.0 * amount;
    concat({keep + r * LUMA_R,
            r * LUMA_G,
            r * LUMA_B,
            0,
            0,
            g * LUMA_R,
            keep + g * LUMA_G,
            g * LUMA_B,
            0,
            0,
            b * LUMA_R,
            b * LUMA_G,
            keep + b * LUMA_B,
            0,
            0,
            0,
            0,
            0,
            1,
            0});
}

std::vector<FragmentFilter::Layer> ColorMatrixFilter::process(const Ref<GpuTexture>& source, double) {
    return {{transformColors(source, matrix_), {}}};
}

}  // namespace zubrix
