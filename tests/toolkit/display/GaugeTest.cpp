/*
 * Checks which rectangle of its image a gauge leaves visible as percent, direction and width
 * change, by reading visibleArea() back after the setters.
 */
#include <gtest/gtest.h>

#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/OffscreenWindow.h"
#include "toolkit/display/GeneralGauge.h"
#include "toolkit/display/GeneralGaugeZ2D.h"

namespace zubrix {
namespace {

struct GaugeTest : OffscreenWindowTest {
    Ref<Texture> bar = Texture::fromBitmap(Bitmap(400, 20, 0xFFFFFFFF));
};

TEST_F(GaugeTest, ThePercentShowsThatPartOfTheBarFromTheChosenEnd) {
    // The shown width is percent times the image width, so 0.25 of 400 gives 100. With fromLeft
    // true that part ends at the right edge, which puts x at 400 - 100 = 300; with false it starts
    // at 0.
    const struct {
        bool fromLeft;
        double percent;
        double left;
        double width;
    } cases[] = {
        {false, 0.25, 0, 100}, {true, 0.25, 300, 100}, {true, 0, 400, 0},
        {true, 1, 0, 400},     {false, 0, 0, 0},       {false, 1, 0, 400},
    };
    for (const auto& each : cases) {
        const auto gauge = make<GeneralGauge>(bar);
        gauge->setFromLeft(each.fromLeft);
        gauge->setPercent(each.percent);
        const Rectangle shown = gauge->visibleArea();
        EXPECT_EQ(shown.x, each.left) << each.fromLeft << " " << each.percent;
        EXPECT_EQ(shown.width, each.width) << each.fromLeft << " " << each.percent;
        EXPECT_EQ(shown.height, 20);
    }
}

TEST_F(GaugeTest, AStretchedGaugeKeepsItsMaskUntilThePercentIsSetAgain) {
    const auto gauge = make<GeneralGaugeZ2D>(Texture::fromBitmap(Bitmap(200, 20, 0xFFFFFFFF)), 0.5);
    gauge->setFromLeft(false);
    gauge->setWidth(400);
    EXPECT_EQ(gauge->visibleArea().width, 100);
    // The percent is 0.5 already, yet setting it again has to compute the mask anew from the
    // stretched width: 0.5 * 400 = 200, where the 200 wide image had given 100.
    gauge->setPercent(0.5);
    EXPECT_EQ(gauge->visibleArea().width, 200);

    // Back from the left: the mask spans the whole image and moves to its middle.
    gauge->setFromLeft(true);
    EXPECT_EQ(gauge->visibleArea().x, 200);
    EXPECT_EQ(gauge->visibleArea().width, 200);

    gauge->setTexture(nullptr);
    EXPECT_FALSE(gauge->texture());
}

}  // namespace
}  // namespace zubrix
