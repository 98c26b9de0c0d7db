/*
 * Checks the harness itself: its screenshot, its taps by name and its waiting. Failures that the
 * harness should report are caught by EXPECT_NONFATAL_FAILURE, which passes when exactly such a
 * failure with the given text is raised.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/display/Display.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Folders.h"
#include "support/Harness.h"

namespace zubrix {
namespace {

struct HarnessTest : testing::Test {
    void SetUp() override { Folders::setPackage(testing::TempDir()); }
};

TEST_F(HarnessTest, ShowsTheAppAndTouchesThroughTheWindow) {
    Harness app;
    // The mask drops the top byte, so the comparison takes only the low 24 bits of the pixel.
    EXPECT_EQ(app.screenshot().pixel(320, 568) & 0xFFFFFF, 0xFFF6E9u);

    const auto button = make<Quad>(100, 100);
    button->setName("button");
    button->setPosition(100, 200);
    int ended = 0;
    button->addEventListener(Event::TOUCH, button.get(), [&](Event& event) {
        ended += static_cast<TouchEvent&>(event).touchOn(*button, TouchPhase::Ended).has_value();
    });
    app.display().stage()->addChild(button);
    app.tap("button");
    EXPECT_EQ(ended, 1);

    // Added after the button, the cover lies in front of it, so a tap by name must fail rather
    // than touch what the player could not reach.
    const auto cover = make<Quad>(400, 400);
    cover->setName("cover");
    app.display().stage()->addChild(cover);
    EXPECT_NONFATAL_FAILURE(app.tap("button"), "'cover' is in the way");
    EXPECT_NONFATAL_FAILURE(app.tap("nothing"), "nothing is named nothing");
    EXPECT_EQ(ended, 1);
}

TEST_F(HarnessTest, WaitsInGameTimeAndFailsWhenTheConditionNeverHolds) {
    Harness app;
    int frames = 0;
    // The condition counts its own calls and first holds at the 101st, so the wait must keep
    // asking it.
    EXPECT_TRUE(app.waitUntil([&] { return ++frames > 100; }, "a hundred frames"));
    EXPECT_NONFATAL_FAILURE(app.waitUntil([] { return false; }, "never", 1000), "never");
}

}  // namespace
}  // namespace zubrix
