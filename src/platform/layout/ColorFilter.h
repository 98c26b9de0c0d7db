#pragma once

#include "platform/display/ColorMatrixFilter.h"

namespace zubrix {

// Hue, contrast, brightness and saturation, each from -1 to 1 with 0 leaving the picture as it is, over a
// colour matrix. Brightness applies first, then contrast, saturation and hue; setting one builds the
// matrix again from all four.
class ColorFilter : public ColorMatrixFilter {
public:
    // -1 and 1 turn the hue half way round the circle.
    double hue() const { return hue_; }
    void setHue(double hue);
    double contrast() const { return contrast_; }
    void setContrast(double contrast);
    double brightness() const { return brightness_; }
    void setBrightness(double brightness);
    // -1 grey, 1 doubly saturated.
    double saturation() const { return saturation_; }
    void setSaturation(double saturation);

private:
    void update();

    double hue_ = 0;
    double contrast_ = 0;
    double brightness_ = 0;
    double saturation_ = 0;
};

}  // namespace zubrix
