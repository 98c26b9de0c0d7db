/*
 * Feeds single touches to a swipe tracker and checks when a swipe comes out and between which
 * points. The tracker keeps its state from one report to the next, so the order of the reports in
 * a test is what is being tested.
 */
#include <optional>

#include <gtest/gtest.h>

#include "platform/display/Touch.h"
#include "toolkit/util/SwipeTracker.h"

namespace zubrix {
namespace {

Touch at(TouchPhase phase, double x, double y, bool cancelled = false) {
    Touch touch;
    touch.phase = phase;
    touch.global = {x, y};
    touch.cancelled = cancelled;
    return touch;
}

// An area of 100 by 100 points at the origin, grown by 10 on every side.
struct Swipes : ::testing::Test {
    SwipeTracker tracker;
    int areaAsked = 0;
    std::optional<SwipeTracker::Swipe> report(TouchPhase phase, double x, double y, bool cancelled = false) {
        // The area is handed over as a callback, and the counter shows how often the tracker asks
        // for it.
        return tracker.track(at(phase, x, y, cancelled), 10, [this] {
            ++areaAsked;
            return Rectangle{0, 0, 100, 100};
        });
    }
};

TEST_F(Swipes, AFingerThatLeavesDropsTheSwipeAndOneThatReturnsStartsItAgain) {
    EXPECT_FALSE(report(TouchPhase::Began, 50, 50));
    EXPECT_FALSE(report(TouchPhase::Moved, 105, 50)) << "inside the margin";
    // The margin puts the right edge at 110, so 105 was still inside and 120 is out.
    EXPECT_FALSE(report(TouchPhase::Moved, 120, 50));
    EXPECT_FALSE(report(TouchPhase::Ended, 120, 50)) << "ended outside after leaving";

    report(TouchPhase::Began, 50, 50);
    report(TouchPhase::Moved, 150, 50);
    report(TouchPhase::Moved, 90, 40);
    const auto swipe = report(TouchPhase::Ended, 20, 30);
    ASSERT_TRUE(swipe);
    EXPECT_EQ(swipe->start, (Point{90, 40})) << "from where it came back";
    EXPECT_EQ(swipe->end, (Point{20, 30}));
    EXPECT_FALSE(swipe->cancelled);
}

TEST_F(Swipes, ASecondBeginningKeepsTheHeldSwipeAndASystemEndIsMarked) {
    report(TouchPhase::Began, 10, 10);
    report(TouchPhase::Began, 80, 80);
    // Two beginnings, but the area was asked for once: the second touch is ignored while a swipe
    // is held, and the start stays at 10, 10.
    EXPECT_EQ(areaAsked, 1);
    // An end by the system still returns the swipe, with the flag set, and frees the tracker like
    // any other end.
    const auto swipe = report(TouchPhase::Ended, 60, 10, true);
    ASSERT_TRUE(swipe);
    EXPECT_EQ(swipe->start, (Point{10, 10}));
    EXPECT_TRUE(swipe->cancelled);
    EXPECT_FALSE(report(TouchPhase::Ended, 60, 10)) << "one end a swipe";
}

}  // namespace
}  // namespace zubrix
