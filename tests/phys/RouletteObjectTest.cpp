/*
 * Checks the roulette a crane owns: how its good slots light up, how its marker runs and stops,
 * and how a win is decided and shown. Each test calls build() first, because crane and roulette
 * are empty until then. Time moves in two ways: scene.run() plays the scene for a span, while
 * steps() updates the roulette alone.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "CraneTestScene.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "phys/RouletteObject.h"
#include "util/MersenneTwister.h"

namespace zubrix {
namespace {

struct Roulette : ::testing::Test {
    CraneTestScene scene;
    Ref<CraneObject> crane;
    Ref<RouletteObject> roulette;

    void build(bool server) {
        auto world = scene.buildWorld(server);
        world->createCrane(nullptr);
        crane = world->getCraneObject();
        roulette = crane->getRoulette();
    }
    int goodSlots() const {
        int good = 0;
        for (int slot = 0; slot < RouletteObject::SLOT_NUM; ++slot) {
            good += roulette->slotStatus(slot) == RouletteObject::SLOT_GOOD;
        }
        return good;
    }
    void steps(int count) {
        for (int i = 0; i < count; ++i) roulette->update();
    }
};

TEST_F(Roulette, LightsItsGoodSlotsOneAfterAnotherAfterTheRelight) {
    build(false);
    MersenneTwister::setSeed(7);
    crane->rouletteSetting(3, false);
    EXPECT_EQ(goodSlots(), 0);
    scene.run(500);
    EXPECT_EQ(goodSlots(), 3);
    scene.run(700);
    std::vector<std::string> slots;
    // rfind from position 0 can match only at the very start, so it acts as a prefix test and
    // sounds with other names drop out.
    std::copy_if(scene.sounds.begin(), scene.sounds.end(), std::back_inserter(slots),
                 [](const std::string& s) { return s.rfind("slot", 0) == 0; });
    EXPECT_EQ(slots, (std::vector<std::string>{"slot1", "slot2", "slot3"}));
    const auto lit = std::count_if(scene.roulettePictures.begin(), scene.roulettePictures.end(),
                                   [](const auto& entry) { return entry.second == "roulette0@ring_normal"; });
    EXPECT_EQ(lit, 3);
}

TEST_F(Roulette, RunsBackwardsRoundTheRingAndSlowsWhenStopping) {
    build(false);
    roulette->rouletteStart();
    // The marker takes two updates for a slot, so it stands at 7 after two and at 6 after four.
    steps(2);
    EXPECT_EQ(roulette->markerSlot(), 7) << "slot 0 is followed by slot 7";
    steps(2);
    EXPECT_EQ(roulette->markerSlot(), 6);
    roulette->rouletteStop();
    // 32 updates allow four for each of eight slots, twice the running pace, which leaves room for
    // the slower last turn.
    steps(4 * 8);
    EXPECT_FALSE(roulette->isMoving()) << "the goal comes within one turn";
    EXPECT_EQ(static_cast<unsigned>(roulette->markerSlot()), roulette->goalSlot());
}

TEST_F(Roulette, WinsEveryLocalCatchWithEightGoodSlots) {
    build(false);
    crane->rouletteSetting(8, true);
    scene.run(3000);
    EXPECT_EQ(goodSlots(), 8);
    for (int i = 0; i < 20; ++i) {
        roulette->rouletteStart();
        // No update runs between start and stop, so the result must be known before the marker
        // reaches its goal.
        roulette->rouletteStop();
        EXPECT_TRUE(roulette->isBingoState());
    }
}

TEST_F(Roulette, ShowsTheServersGreatWin) {
    build(true);
    crane->rouletteSetting(2, false);
    scene.run(1000);
    roulette->setWinState(2);
    roulette->setWinState(3);
    roulette->rouletteStart();
    roulette->rouletteStop();
    EXPECT_TRUE(roulette->isSuperBingoState()) << "an unknown result keeps the last";
    // The marker has to come to rest first; the scene then gets time to play the win's animation,
    // pictures and sound.
    steps(4 * 8);
    scene.run(1100);
    EXPECT_EQ(scene.craneAnimations.back(), "power_03");
    EXPECT_EQ(scene.roulettePictures["confirm0"], "roulette0@ring_good");
    EXPECT_NE(std::find(scene.sounds.begin(), scene.sounds.end(), "se_001"), scene.sounds.end());
}

}  // namespace
}  // namespace zubrix
