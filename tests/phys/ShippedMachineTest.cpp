#include <gtest/gtest.h>

#include "CraneTestScene.h"
#include "ShippedPlay.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/CraneObjPosDef.h"
#include "data/compati/def/RandomPosDef.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"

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

// What the crane needs of a layout, and the badge that the machine's tiles show.
TEST_P(ShippedMachineTest, LaysOutPrizesTheClawCanGripAndNamesPicturesThatShip) {
    CraneTestScene scene;
    scene.useShippedArt(GetParam());
    EXPECT_NEAR(scene.posDef->craney, 300, 20);
    const auto& prizes = *scene.posDef->prizes;
    ASSERT_FALSE(prizes.empty());
    for (const auto& place : prizes) {
        EXPECT_GE(place->scale, 0.6);
        EXPECT_LE(place->scale, 0.9);
    }
    // The main prize drops in last, onto a settled field; the others one after another.
    for (std::size_t i = 1; i < prizes.size(); ++i) {
        EXPECT_GT(prizes[0]->appearTime, prizes[i]->appearTime);
        for (std::size_t j = 1; j < i; ++j) EXPECT_NE(prizes[i]->appearTime, prizes[j]->appearTime);
    }
    EXPECT_GE(prizes[0]->appearTime, 160);
    const auto& icon = scene.gameDef->icon;
    if (!icon.empty()) {
        const auto atlas = Files::readText(Folders::package() + "/rsrc/atlas/prizeList0.xml");
        EXPECT_NE(atlas.find("\"prizeList0@" + icon + "\""), std::string::npos) << icon;
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, ShippedMachineTest, testing::Values(1, 2, 3),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Machine" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace zubrix
