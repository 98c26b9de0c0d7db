/*
 * Plays one credit on a world with a single prize of model id 7 and checks whether that prize
 * reaches the goal for three pairs of win state and fall time. Every test calls build() first,
 * since world is null until then, and then reads the world's list of got model ids and what the
 * scene recorded.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "CraneTestScene.h"
#include "data/compati/record/CraneObjPosData.h"
#include "phys/CraneObject.h"
#include "phys/FieldObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/World.h"

namespace zubrix {
namespace {

// A server play with one prize resting under the crane, and the crane set up for one credit.
struct HeldPrize : ::testing::Test {
    CraneTestScene scene;
    Ref<CraneSimulator> world;

    void build(int fallTime, int winState = 1) {
        world = scene.buildWorld(true);
        std::vector<Ref<CraneObjPosData>> records{prizeRecord(400, 640, 7)};
        world->createPrizeLoop(nullptr, &records, false);
        world->createCrane(nullptr);
        world->setupBodyListener();
        world->start();
        auto crane = world->getCraneObject();
        crane->setRouletteWinState(winState);
        crane->rouletteSetting(3, false);
        crane->setPrizeFallTime(fallTime);
        scene.run(2000);
    }
};

TEST_F(HeldPrize, ReachesTheGoalOnceWithAFallTimeThatNeverComes) {
    build(-1);
    ASSERT_TRUE(scene.playCredit(400));
    // Running on after the credit gives a second goal report time to show up, so the count of 1
    // below means once and not merely once so far.
    scene.run(3000);
    EXPECT_EQ(world->getGotModelIds(), std::vector<std::int32_t>{7});
    EXPECT_EQ(scene.gotReports, 1);
}

TEST_F(HeldPrize, IsDroppedBeforeTheGoalWithFallTime200) {
    build(200, 0);
    ASSERT_TRUE(scene.playCredit(400));
    scene.run(3000);
    EXPECT_TRUE(world->getGotModelIds().empty());
    EXPECT_GE(scene.drops, 1);
}

TEST_F(HeldPrize, IsKeptByAGreatWinWhoseFallTimeComes) {
    build(150, 2);
    ASSERT_TRUE(scene.playCredit(400));
    scene.run(3000);
    EXPECT_EQ(world->getGotModelIds(), std::vector<std::int32_t>{7});
    // Searches the whole list, so other animations before or after it do not matter.
    EXPECT_NE(std::find(scene.craneAnimations.begin(), scene.craneAnimations.end(), "catch_veryrare"),
              scene.craneAnimations.end());
}

}  // namespace
}  // namespace zubrix
