#pragma once

namespace zubrix {

// How the portrait design area of 640 x 1136 points fits a screen: the logical stage has one side exactly
// the design's and the other at least as long, and the design area sits centred on the longer side.
struct DesignFit {
    static constexpr int DESIGN_WIDTH = 640;
    static constexpr int DESIGN_HEIGHT = 1136;

    int stageWidth = DESIGN_WIDTH;
    int stageHeight = DESIGN_HEIGHT;
    // Where the design area begins on the stage; one of the two is always 0.
    int sceneX = 0;
    int sceneY = 0;

    // For a screen of that many pixels.
    static DesignFit of(double screenWidth, double screenHeight);
};

}  // namespace zubrix
