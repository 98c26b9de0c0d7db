/*
 * Moves a virtual clock by hand and compares its readings: milliseconds, seconds and the wall
 * date. The virtual clock belongs to the whole process, so the fixture resets the services after
 * each test.
 */
#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "platform/runtime/Clock.h"

namespace zubrix {
namespace {

struct ClockTest : testing::Test {
    void TearDown() override { resetServices(); }
};

TEST_F(ClockTest, VirtualClocksMoveOnlyWhenAdvancedAndAddUpFractions) {
    Clock::useVirtual(1'000'000);
    EXPECT_TRUE(Clock::isVirtual());
    EXPECT_EQ(Clock::millis(), 0u);
    EXPECT_EQ(Clock::wallMillis(), 1'000'000);

    // Two halves add up to one whole millisecond, and the negative step takes nothing away.
    Clock::advance(0.5);
    Clock::advance(0.5);
    Clock::advance(-20);
    EXPECT_EQ(Clock::millis(), 1u);
    EXPECT_DOUBLE_EQ(Clock::seconds(), 0.001);
    EXPECT_EQ(Clock::wallMillis(), 1'000'001);
}

TEST_F(ClockTest, TheDateMayJumpBackWhileTheMonotonicClockGoesOnAndWraps) {
    Clock::useVirtual(5000);
    Clock::advance(100);
    Clock::setWallMillis(10);
    // 2^32 + 7 on top of 100 makes 4,294,967,403 ms: millis() keeps the low 32 bits, 107, while
    // seconds() keeps it all.
    Clock::advance(4'294'967'296.0 + 7);
    EXPECT_EQ(Clock::wallMillis(), 10 + 4'294'967'303LL);
    EXPECT_EQ(Clock::millis(), 107u);
    EXPECT_DOUBLE_EQ(Clock::seconds(), 4'294'967.403);
}

TEST_F(ClockTest, ResettingTheServicesReturnsToTheSystemClocks) {
    Clock::useVirtual(0);
    resetServices();
    EXPECT_FALSE(Clock::isVirtual());
    EXPECT_GT(Clock::wallMillis(), 1'600'000'000'000LL);
}

}  // namespace
}  // namespace zubrix
