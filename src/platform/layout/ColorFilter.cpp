/*
 * Turns four picture settings into one colour matrix. A setter stores its number and rebuilds the
 * matrix from scratch, so the result depends on the current settings and not on the order in which
 * they were made. Hue and contrast get matrices built here; brightness and saturation use the base
 * class's adjustments.
 */
#include "platform/layout/ColorFilter.h"

#include <cmath>
#include <numbers>

namespace zubrix {
namespace {

// The weights that keep a colour's lightness while its hue turns.
constexpr double HUE_R = 0.213;
constexpr double HUE_G = 0.715;
constexpr double HUE_B = 0.072;

ColorMatrixFilter::Values hueRotation(double turn) {
    const double angle = turn * std::numbers::pi;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Four rows of five numbers, one row for each output channel. The first three numbers of a
    // colour row add up to 1 at any angle, so greys keep their value; at angle 0 the matrix is the
    // identity.
    return {HUE_R + c * (1 - HUE_R) - s * HUE_R,
            HUE_G - c * HUE_G - s * HUE_G,
            HUE_B - c * HUE_B + s * (1 - HUE_B),
            0,
            0,
            HUE_R - c * HUE_R + s * 0.143,
            HUE_G + c * (1 - HUE_G) + s * 0.140,
            HUE_B - c * HUE_B - s * 0.283,
            0,
            0,
            HUE_R - c * HUE_R - s * (1 - HUE_R),
            HUE_G - c * HUE_G + s * HUE_G,
            HUE_B + c * (1 - HUE_B) + s * HUE_B,
            0,
            0,
            0,
            0,
            0,
            1,
            0};
}

// Spreads the channels away from mid-grey, or draws them toward it.
ColorMatrixFilter::Values contrastOf(double contrast) {
    const double s = 1 + contrast;
    // The offset holds 0.5 in place: contrast 1 gives s = 2 and o = -0.5, so 0.75 becomes 1 and
    // 0.25 becomes 0. Contrast -1 gives s = 0 and o = 0.5, a flat grey.
    const double o = (1 - s) / 2;
    return {s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0};
}

}  // namespace

void ColorFilter::setHue(double hue) {
    hue_ = hue;
    update();
}

void ColorFilter::setContrast(double contrast) {
    contrast_ = contrast;
    update();
}

void ColorFilter::setBrightness(double brightness) {
    brightness_ = brightness;
    update();
}

void ColorFilter::setSaturation(double saturation) {
    saturation_ = saturation;
    update();
}

void ColorFilter::update() {
    // Without this, a new setting would be applied on top of the previous matrix.
    reset();
    adjustBrightness(brightness_);
    concat(contrastOf(contrast_));
    adjustSaturation(saturation_);
    concat(hueRotation(hue_));
}

}  // namespace zubrix
