#include <gtest/gtest.h>

#include "ShippedPlay.h"

namespace zubrix {
namespace {

// A few seeds of each shipped machine, on its packaged art; the benchmark runs two hundred.
class ShippedMachineTest : public testing::TestWithParam<int> {};

TEST_P(ShippedMachineTest, HoldsAWinDropsALossAndKeepsAGreatWinThroughItsFall) {
    const struct {
        int fallTime, winState, mainGot;
        bool greatWin;
    } credits[] = {{-1, 1, 1, false}, {200, 0, 0, false}, {150, 2, 1, true}};
    for (const auto& credit : credits) {
        for (unsigned seed = 0; seed < 2; ++seed) {
            const auto outcome = ShippedPlay{GetParam(), seed, credit.fallTime, credit.winState}.run();
            SCOPED_TRACE(testing::Message() << "fall time " << credit.fallTime << ", seed " << seed);
            EXPECT_TRUE(outcome.settled);
            EXPECT_TRUE(outcome.controllable);
            EXPECT_EQ(outcome.mainGot, credit.mainGot);
            EXPECT_TRUE(outcome.restedAfterOpening);
            EXPECT_TRUE(outcome.sound);
            EXPECT_EQ(outcome.greatWinShown, credit.greatWin);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, ShippedMachineTest, testing::Values(1, 2, 3),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Machine" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace zubrix
