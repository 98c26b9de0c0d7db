/*
 * Drives a crane through a simulated world and checks its placing, its side movement, the full
 * catch cycle, the drop, the press mode and the hiding of the roulette. Input goes in through the
 * simulator's crane calls or the scene's playCredit, time advances only through the scene's run
 * and runUntil, and results are read from the crane, its control body and the scene's counters.
 * Definitions in the scene are changed before buildWorld. Prizes, where a test has them, are
 * created before the crane, and the body listener is set up before start.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "CraneTestScene.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/CraneObjPosDef.h"
#include "data/compati/def/RandomPosDef.h"
#include "data/compati/record/CraneObjPosData.h"
#include "phys/BodyInfo.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "phys/FieldObject.h"
#include "phys/RouletteObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/World.h"

namespace zubrix {
namespace {

// Both references are null until build() or the test itself fills them; tests that need prizes do
// the set-up by hand, because build() creates none.
struct Crane : ::testing::Test {
    CraneTestScene scene;
    Ref<CraneSimulator> world;
    Ref<CraneObject> crane;

    void build(bool server = false, const std::vector<Ref<CraneObjPosData>>* records = nullptr) {
        world = scene.buildWorld(server);
        world->createCrane(records);
        crane = world->getCraneObject();
        world->setupBodyListener();
        world->start();
    }
    Ref<physics::Body> control() const { return crane->getControlBody(); }
};

TEST_F(Crane, StandsWhereItsRecordsSayWithTheirModelIds) {
    // The records differ so that the source of each value shows: the crane's x of 250 matches the
    // third record, while that record's y of 999 must not turn up in the position.
    std::vector<Ref<CraneObjPosData>> records{prizeRecord(0, 0, 11), prizeRecord(0, 0, 12),
                                              prizeRecord(250, 999, 13)};
    build(true, &records);
    EXPECT_DOUBLE_EQ(crane->getCraneScale(), 0.25);
    EXPECT_EQ(crane->getCranePos(true).x, 250);
    EXPECT_EQ(crane->getCranePos(true).y, 300) << "the height of the position definition, always";
    EXPECT_EQ(crane->getCranePos().y, 285);
    ASSERT_EQ(scene.registered.size(), 3u);
    std::vector<std::int32_t> ids;
    // The registration order matters, as the ids are compared as a list. The any_cast throws if a
    // registered body carries no BodyInfo.
    for (const auto& body : scene.registered)
        ids.push_back(*std::any_cast<BodyInfo>(body->userData()).modelId);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{11, 12, 13}));
    // There are no prizes in this world, so what is checked here are the moving parts of the
    // crane: none of them may have a mass that gravity acts on.
    for (const auto& body : world->getSpace()->bodies()) {
        if (body->type() != physics::BodyType::Static) {
            EXPECT_EQ(body->gravityMass(), 0);
        }
    }
}

TEST_F(Crane, OpensOnceAfterItsBuildThenMovesSlowlyAndThenFast) {
    build();
    // Time is given in steps of 16 ms: 151 steps leave the count of finished plays at 0, and one
    // more step brings it to 1.
    scene.run(16 * 151);
    EXPECT_EQ(scene.playsFinished, 0);
    scene.run(16);
    EXPECT_EQ(scene.playsFinished, 1) << "in the crane's 152nd step";
    ASSERT_TRUE(crane->isControlableState());
    world->craneRightOn();
    // Ten steps into the hold the speed is still the minimum; twenty steps later it has reached
    // the maximum.
    scene.run(160);
    EXPECT_DOUBLE_EQ(control()->velocity().x, CraneObject::MIN_CRANE_SIDEMOVE_SP);
    scene.run(320);
    EXPECT_DOUBLE_EQ(control()->velocity().x, CraneObject::MAX_CRANE_SIDEMOVE_SP);
    world->craneStopOn();
    scene.run(32);
    world->craneRightOn();
    scene.run(32);
    EXPECT_DOUBLE_EQ(control()->velocity().x, CraneObject::MIN_CRANE_SIDEMOVE_SP) << "a new hold starts slow";
}

TEST_F(Crane, StopsAtTheWallsAndStillMovesAway) {
    build();
    scene.runUntil([&] { return crane->isControlableState(); }, 5000);
    world->craneLeftOn();
    scene.run(3000);
    const double held = control()->position().x;
    // The resting position at the wall has to be a whole number, and the speed exactly 0, not just
    // small.
    EXPECT_EQ(held, std::floor(held));
    EXPECT_EQ(control()->velocity().x, 0);
    world->craneStopOn();
    world->craneRightOn();
    scene.run(500);
    EXPECT_GT(crane->getCranePos().x, held + 20);
}

TEST_F(Crane, DescendsFasterUntilItPressesThenClosesLiftsReturnsAndOpens) {
    world = scene.buildWorld(false);
    std::vector<Ref<CraneObjPosData>> records{prizeRecord(400, 640, 7)};
    world->createPrizeLoop(nullptr, &records, false);
    world->createCrane(nullptr);
    crane = world->getCraneObject();
    world->setupBodyListener();
    world->start();
    scene.runUntil([&] { return crane->isControlableState(); }, 5000);
    crane->rouletteSetting(3, false);
    // The start is accepted only while the crane is controllable, so the wait above has to come
    // first. The roulette is started separately, right after it.
    ASSERT_TRUE(world->craneStartOn());
    crane->rouletteStart();
    scene.run(16 * 10);
    EXPECT_EQ(crane->state(), CraneObject::STATE_DOWN);
    EXPECT_GT(control()->velocity().y, 40);
    scene.run(16 * 30);
    EXPECT_DOUBLE_EQ(control()->velocity().y, CraneObject::MAX_CRANE_DOWN_SP);
    EXPECT_FALSE(world->craneStartOn()) << "only a controllable crane starts a descent";

    ASSERT_TRUE(scene.runUntil([&] { return crane->state() == CraneObject::STATE_CATCH; }, 10000));
    // y grows downwards: the crane starts near 300, has to get below 550 here, and after the lift
    // must be more than 200 above this value.
    const double bottom = crane->getCranePos(true).y;
    EXPECT_GT(bottom, 550);
    EXPECT_EQ(crane->count(), CraneObject::PHASE_READY);
    ASSERT_TRUE(scene.runUntil([&] { return crane->count() > CraneObject::PHASE_CATCHING; }, 5000));
    // Taken before the arms close, as the later check compares against it: closing turns the left
    // arm to a smaller angle.
    const double openAngle = crane->getBodyCraneL()->rotation();
    ASSERT_TRUE(scene.runUntil([&] { return crane->count() > CraneObject::PHASE_PICKUP; }, 2000));
    EXPECT_LT(crane->getBodyCraneL()->rotation(), openAngle - 0.1) << "the left arm closed";
    EXPECT_EQ(scene.rouletteStops, 1);
    ASSERT_TRUE(scene.runUntil([&] { return crane->count() >= CraneObject::PHASE_MOVE_LEFT; }, 10000));
    EXPECT_LT(crane->getCranePos(true).y, bottom - 200);
    EXPECT_EQ(scene.liftsFinished, 1);
    ASSERT_TRUE(scene.runUntil([&] { return crane->state() == CraneObject::STATE_OPEN; }, 10000));
    EXPECT_LT(crane->getCranePos().x, 150);
    // The opening after the build has already counted as a finished play, so the check is for one
    // more than the value held here and not for a fixed number.
    const int finished = scene.playsFinished;
    ASSERT_TRUE(scene.runUntil([&] { return crane->isControlableState(); }, 5000));
    EXPECT_EQ(scene.playsFinished, finished + 1);
    EXPECT_NEAR(crane->getBodyCraneL()->rotation(), CraneObject::ARM_LOCK_ANGLE, 1e-9);
    EXPECT_NEAR(crane->getBodyCraneR()->rotation(), -CraneObject::ARM_LOCK_ANGLE, 1e-9);
}

TEST_F(Crane, IsControllableAfterEveryCatchOfAPileAndNothingLeavesTheField) {
    scene.posDef->prizes.emplace();
    // Ten prizes in three heights, 450, 410 and 370, appear at times 1, 19, 37 and so on up to
    // 163, with scales from 0.6 to 0.87.
    for (int i = 0; i < 10; ++i) {
        auto place = std::make_shared<RandomPosDef>();
        place->basex = 250;
        place->rndOffx = 550;
        place->y = 450 - 40 * (i % 3);
        place->appearTime = 1 + 18 * i;
        place->scale = 0.6 + 0.03 * i;
        scene.posDef->prizes->push_back(place);
    }
    world = scene.buildWorld(false);
    world->createPrizeLoop(nullptr, nullptr);
    world->createCrane(nullptr);
    crane = world->getCraneObject();
    world->setupBodyListener();
    world->start();
    // The four credits share one world, so whatever a catch leaves behind, in the crane or in the
    // pile, is there for the next one.
    for (double x : {450.0, 300.0, 620.0, 520.0}) {
        crane->rouletteSetting(4, false);
        ASSERT_TRUE(scene.playCredit(x)) << x;
        for (const auto& body : world->getSpace()->bodies()) {
            if (body->type() == physics::BodyType::Static) continue;
            const auto p = body->position();
            // A position that is not finite ends the test at once, while one outside the bounds is
            // reported and the loop goes on.
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            EXPECT_TRUE(p.x > -200 && p.x < 1100 && p.y > 0 && p.y < 900) << p.x << ", " << p.y;
        }
    }
}

TEST_F(Crane, SetsUpTheDropFromThisCatchsFallStart) {
    world = scene.buildWorld(true);
    std::vector<Ref<CraneObjPosData>> records{prizeRecord(400, 640, 7)};
    world->createPrizeLoop(nullptr, &records, false);
    world->createCrane(nullptr);
    crane = world->getCraneObject();
    world->setupBodyListener();
    world->start();
    const auto prize = world->getFieldObjects()[0]->getBody();
    // An empty credit whose fall start is 0, then a losing credit: the drop of the first must not carry into
    // the second, which would then keep its prize.
    crane->setRouletteWinState(1);
    // The prize rests at x 400 and this credit is played at 700, so the claw comes up empty.
    crane->setPrizeFallTime(0);
    crane->rouletteSetting(3, false);
    ASSERT_TRUE(scene.playCredit(700));
    crane->setRouletteWinState(0);
    crane->setPrizeFallTime(200);
    crane->rouletteSetting(3, false);
    double heaviest = 0;
    const int finished = scene.playsFinished;
    // The credit is steered by hand instead of through playCredit, so that the prize's mass can be
    // sampled along the way. While the crane is controllable it is stopped, then sent towards x
    // 400 until it is within 3 of it, and then started.
    scene.runUntil(
        [&] {
            if (crane->isControlableState() && scene.playsFinished == finished) {
                world->craneStopOn();
                if (std::abs(crane->getCranePos().x - 400) > 3) {
                    crane->getCranePos().x < 400 ? world->craneRightOn() : world->craneLeftOn();
                } else if (world->craneStartOn()) {
                    crane->rouletteStart();
                }
            }
            // The peak has to be kept as it goes, because the mass can fall back to its normal
            // value once the prize leaves the claw's sensors.
            heaviest = std::max(heaviest, prize->mass());
            return scene.playsFinished > finished && crane->isControlableState();
        },
        60000);
    // A mass above twice the normal one shows that the prize was made heavier during this catch,
    // so the empty list below comes from a drop and not from a claw that missed.
    EXPECT_GT(heaviest, 2 * FieldObject::MASS_PRIZE);
    EXPECT_TRUE(world->getGotModelIds().empty());
}

TEST_F(Crane, PressesAPrizeAtThePressingSpeedOnlyInPressMode) {
    // Not a multiple of the descent's acceleration, which the free fall passes through.
    constexpr double PRESSING_SPEED = 7;
    for (bool press : {true, false}) {
        // Each mode gets a scene of its own, since the definitions must be set before the world is
        // built.
        CraneTestScene other;
        other.gameDef->useCranePress = press;
        other.gameDef->pushStressSp = static_cast<std::int32_t>(PRESSING_SPEED);
        other.gameDef->pushStressTime = 60;
        auto simulator = other.buildWorld(false);
        std::vector<Ref<CraneObjPosData>> records{prizeRecord(400, 640, 7)};
        simulator->createPrizeLoop(nullptr, &records, false);
        simulator->createCrane(nullptr);
        simulator->setupBodyListener();
        simulator->start();
        const auto claw = simulator->getCraneObject();
        other.runUntil([&] { return claw->isControlableState(); }, 5000);
        ASSERT_TRUE(simulator->craneStartOn());
        claw->rouletteStart();
        int pressing = 0;
        other.runUntil(
            [&] {
                const double vy = claw->getControlBody()->velocity().y;
                // Adds 1 for each check during the descent that finds exactly the pressing speed.
                // The exact comparison is meant: a speed that only comes near 7 does not count.
                if (claw->state() == CraneObject::STATE_DOWN) pressing += vy == PRESSING_SPEED;
                return claw->state() == CraneObject::STATE_CATCH;
            },
            10000);
        // Holds both ways: at least one match with the press mode on, and none at all with it off.
        EXPECT_EQ(pressing > 0, press);
    }
}

TEST_F(Crane, LeavesTheRouletteHiddenUntilAnItemAnimationEnds) {
    build();
    crane->animeQuake("quake");
    EXPECT_FALSE(scene.rouletteVisible);
    // After the quake the roulette comes back by itself within 600 ms. After the bomb the same
    // time leaves it hidden, and it returns only once endItemAnime has been called.
    scene.run(600);
    EXPECT_TRUE(scene.rouletteVisible);
    crane->animeBomb("bomb");
    scene.run(600);
    EXPECT_FALSE(scene.rouletteVisible);
    crane->endItemAnime();
    scene.run(600);
    EXPECT_TRUE(scene.rouletteVisible);
}

}  // namespace
}  // namespace zubrix
