/*
 * Checks how a screen size becomes a stage size and the offset that centres the 640 x 1136 design
 * area on it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/DesignFit.h"

namespace zubrix {
namespace {

TEST(DesignFit, FitsTheDesignAreaToAnyScreen) {
    struct Case {
        double width, height;
        int stageWidth, stageHeight, sceneX, sceneY;
    };
    // 1080 x 1920 keeps the width 640 and gets the height 640 * 1920 / 1080 = 1137.8, so 1138,
    // with (1138 - 1136) / 2 = 1 above. A width of 853 leaves 213 over, and half of that drops to
    // 106.
    const std::vector<Case> cases = {
        {640, 1136, 640, 1136, 0, 0},    {1080, 1920, 640, 1138, 0, 1},   {1536, 2048, 852, 1136, 106, 0},
        {1125, 2436, 640, 1386, 0, 125}, {1080, 2400, 640, 1422, 0, 143}, {853, 1136, 853, 1136, 106, 0},
        {320, 568, 640, 1136, 0, 0},
    };
    for (const auto& c : cases) {
        const auto fit = DesignFit::of(c.width, c.height);
        EXPECT_EQ(fit.stageWidth, c.stageWidth) << c.width << "x" << c.height;
        EXPECT_EQ(fit.stageHeight, c.stageHeight) << c.width << "x" << c.height;
        EXPECT_EQ(fit.sceneX, c.sceneX) << c.width << "x" << c.height;
        EXPECT_EQ(fit.sceneY, c.sceneY) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace zubrix
