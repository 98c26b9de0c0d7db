/*
 * Scales the screen to the smallest stage that covers the design area, then centres that area
 * along the longer side.
 */
#include "engine/DesignFit.h"

#include <cmath>

namespace zubrix {

DesignFit DesignFit::of(double screenWidth, double screenHeight) {
    DesignFit fit;
    // Written as negations so that NaN, like zero or less, keeps the default fit.
    if (!(screenWidth > 0) || !(screenHeight > 0)) return fit;
    const double ratio = static_cast<double>(DESIGN_WIDTH) / DESIGN_HEIGHT;
    const double scale =
        screenWidth / screenHeight <= ratio ? DESIGN_WIDTH / screenWidth : DESIGN_HEIGHT / screenHeight;
    // Halves round upward.
    fit.stageWidth = static_cast<int>(std::floor(scale * screenWidth + 0.5));
    fit.stageHeight = static_cast<int>(std::floor(scale * screenHeight + 0.5));
    const double scaleX = static_cast<double>(fit.stageWidth) / DESIGN_WIDTH;
    const double scaleY = static_cast<double>(fit.stageHeight) / DESIGN_HEIGHT;
    // A 1000 x 2000 screen gives a 640 x 1280 stage and sceneY 72.
    if (scaleX < scaleY) fit.sceneY = (fit.stageHeight - DESIGN_HEIGHT) / 2;
    if (scaleX > scaleY) fit.sceneX = (fit.stageWidth - DESIGN_WIDTH) / 2;
    return fit;
}

}  // namespace zubrix
