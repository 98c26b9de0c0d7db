/*
 * Runs the crane simulator without a display and checks its timing, sounds, regions, prize
 * counting and clean-up. A CraneTestScene supplies the clock and the settings and records what the
 * simulator reports, and a test builds the world from it, usually adds a crane or prizes, starts
 * it and moves the clock on. The simulator takes no steps before start(), so setup comes first and
 * effects are read after frames have run. The Goal fixture starts its world in SetUp, so its
 * prizes are dropped into a running one.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "CraneTestScene.h"
#include "data/compati/record/CraneObjPosData.h"
#include "phys/BodyInfo.h"
#include "phys/BombObject.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "phys/FieldObject.h"
#include "phys/TracedBodies.h"
#include "platform/physics/Body.h"
#include "platform/physics/World.h"

namespace zubrix {
namespace {

// world stays null until a test calls scene.buildWorld, so steps() and frame() need that first.
// frame() moves the clock by any amount and updates once, without running the scene's delayed
// calls; scene.run does both in frames of 16 ms.
struct World : ::testing::Test {
    CraneTestScene scene;
    Ref<CraneSimulator> world;

    std::int32_t steps() const { return world->getStepCount(); }
    void frame(int ms) {
        scene.clock += ms;
        world->update();
    }
};

TEST_F(World, StepsEvery16MsOfGameTimeAndCarriesTheRest) {
    world = scene.buildWorld(false);
    int scheduled = 0;
    world->addScheduleCallback(1, [&] { ++scheduled; });
    frame(100);
    EXPECT_EQ(steps(), 0) << "nothing steps before the start";
    EXPECT_EQ(scheduled, 0);

    world->start();
    frame(15);
    EXPECT_EQ(steps(), 0);
    // 15 + 17 = 32 ms gives two steps. The next 1000 ms give 62 steps (992 ms), 64 in total, and
    // leave 8 ms, so another 8 ms completes step 65. The 100 ms before the start count for
    // nothing, or the 15 ms frame would already step.
    frame(17);
    EXPECT_EQ(steps(), 2);
    EXPECT_EQ(scheduled, 1);
    frame(1000);
    EXPECT_EQ(steps(), 64);
    frame(8);
    EXPECT_EQ(steps(), 65) << "the 8 ms carried from the long frame";
}

TEST_F(World, RunsScheduledCallsInTheirStep) {
    world = scene.buildWorld(false);
    std::vector<std::string> calls;
    // A delay of zero or less runs inside addScheduleCallback itself, even before the world has
    // started.
    world->addScheduleCallback(0, [&] { calls.push_back("now"); });
    world->addScheduleCallback(-5, [&] { calls.push_back("negative"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "negative"}));
    world->addScheduleCallback(2, [&] { calls.push_back("second"); });
    world->addScheduleCallback(1, [&] {
        calls.push_back("first");
        // Registered during step 1 with a delay of 1, this falls in step 2. It runs after
        // "second", which was registered earlier for that same step.
        world->addScheduleCallback(1, [&] { calls.push_back("nested"); });
    });
    world->start();
    frame(16);
    EXPECT_EQ(calls.back(), "first");
    frame(16);
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "negative", "first", "second", "nested"}));
}

TEST_F(World, PlaysTheMoveSoundOncePerPressAndLetsLeftWin) {
    world = scene.buildWorld(false);
    world->createCrane(nullptr);
    // Thirty calls without a stop count as one press and give one sound. The right press and the
    // last left press add one each, which makes three. Right is not released before that last
    // left, so both directions are held when the world starts.
    for (int i = 0; i < 30; ++i) world->craneLeftOn();
    world->craneStopOn();
    world->craneRightOn();
    world->craneLeftOn();
    EXPECT_EQ(std::count(scene.sounds.begin(), scene.sounds.end(), "se_002"), 3);

    world->setupBodyListener();
    world->start();
    const double x = world->getCraneObject()->getCranePos().x;
    scene.run(4000);
    EXPECT_LT(world->getCraneObject()->getCranePos().x, x - 200);
}

TEST_F(World, SnapshotsEvery60StepsOnlyInAPlayRunByTheServer) {
    for (bool server : {false, true}) {
        CraneTestScene other;
        auto simulator = other.buildWorld(server);
        simulator->start();
        // 3040 ms are 190 steps, which pass 60, 120 and 180 but not 240.
        other.run(16 * 190);
        const std::vector<std::int32_t> expected =
            server ? std::vector<std::int32_t>{60, 120, 180} : std::vector<std::int32_t>{};
        EXPECT_EQ(other.snapshotSteps, expected);
    }
}

TEST_F(World, BuildsTheDefaultRegionsUnderTheTopOfThePlayField) {
    world = scene.buildWorld(false);
    const auto bodies = world->getSpace()->bodies();
    const auto regionOf = [&](physics::Tag tag) -> Rectangle {
        for (const auto& body : bodies) {
            if (!body->hasTag(tag)) continue;
            const auto& polygon = body->polygon(0);
            const auto [minX, maxX] = std::minmax_element(polygon.begin(), polygon.end(),
                                                          [](Point a, Point b) { return a.x < b.x; });
            const auto [minY, maxY] = std::minmax_element(polygon.begin(), polygon.end(),
                                                          [](Point a, Point b) { return a.y < b.y; });
            return {minX->x, minY->y, maxX->x - minX->x, maxY->y - minY->y};
        }
        // An absent tag yields an empty rectangle, whose zero size then fails the width and height
        // checks.
        return {};
    };
    const auto expectRegion = [&](physics::Tag tag, Rectangle expected) {
        const auto region = regionOf(tag);
        EXPECT_NEAR(region.x, expected.x, 1e-9);
        EXPECT_NEAR(region.y, expected.y, 1e-9);
        EXPECT_NEAR(region.width, expected.width, 1e-9);
        EXPECT_NEAR(region.height, expected.height, 1e-9);
    };
    // The expected values follow from the scene's offset of 90 and stage height of 960: this
    // region ends at 80 + 10 = 90, and the left brake region ends at -110 + 1160 = 1050, which is
    // 90 + 960.
    expectRegion(CallbackType::REGION_UP, {0, 80, 960, 10});
    expectRegion(CallbackType::REGION_UP_BRAKE, {0, 160, 1060, 160});
    expectRegion(CallbackType::REGION_LEFT_BRAKE, {0, -110, 50, 960 + 200});
    EXPECT_EQ(world->getFloorBodies().size(), 2u) << "the floor and the slope";
}

TEST_F(World, TracesEachPictureOnceInARun) {
    {
        CraneTestScene first;
        auto simulator = first.buildWorld(false);
        simulator->createCrane(nullptr);
    }
    // The count is taken after a first world has used the pictures, because tests that ran earlier
    // in the process may already have traced some. The second world must then add nothing to it.
    const auto traced = TracedBodies::traceCount();
    world = scene.buildWorld(false);
    world->createCrane(nullptr);
    EXPECT_EQ(TracedBodies::traceCount(), traced);
    // Copies are the world's own: scaling one leaves the next as it was.
    const auto picture = scene.picture("object0@bg_gray");
    auto first = TracedBodies::create("object0@bg_gray", *picture);
    const auto before = first->polygon(0);
    first->scaleShapes(3, 3);
    EXPECT_EQ(TracedBodies::create("object0@bg_gray", *picture)->polygon(0), before);
}

// A prize dropped into the goal from above it.
struct Goal : World {
    void SetUp() override {
        world = scene.buildWorld(false);
        world->setupBodyListener();
        world->start();
    }
    Ref<FieldObject> dropPrize(double x, double y, std::int8_t mid) {
        std::vector<Ref<CraneObjPosData>> records{prizeRecord(x, y, mid)};
        // The record's appearance step defaults to 0, so the prize exists when this returns and is
        // the last in the list.
        world->createPrizeLoop(nullptr, &records, false);
        return world->getFieldObjects().back();
    }
};

TEST_F(Goal, CountsAnObjectThatFallsInAgainOnce) {
    const auto prize = dropPrize(76, 600, 5);
    ASSERT_TRUE(scene.runUntil([&] { return !world->getGotModelIds().empty(); }, 3000));
    EXPECT_EQ(world->getPrizeGeted(), PrizeType::MAIN);
    // Reading the result also clears it, so the second call gives NONE. Another read placed above
    // these two lines would break them.
    EXPECT_EQ(world->getPrizeGeted(), PrizeType::NONE);
    // Out and in again before its removal.
    prize->getBody()->setPosition({76, 650});
    prize->getBody()->setVelocity({0, 0});
    // 100 ms round up to seven frames, 112 ms, so the prize goes back in before the half second to
    // its removal has passed.
    scene.run(100);
    prize->getBody()->setPosition({76, 740});
    scene.run(2000);
    EXPECT_EQ(world->getGotModelIds(), std::vector<std::int32_t>{5});
    EXPECT_EQ(world->getPrizeObjects().size(), 1u);
    EXPECT_EQ(scene.gotReports, 1);
    EXPECT_EQ(prize->getBody()->world(), nullptr) << "taken out half a second after it entered";
}

TEST_F(Goal, NeverCountsABomb) {
    world->createCrane(nullptr);
    // The crane is set to x 76, the column in which the prizes of this fixture are dropped, before
    // the bomb is made.
    world->getCraneObject()->getControlBody()->setPosition({76, 400});
    scene.run(200);
    world->createBomb(PrizeType::BOMB, 9, false, nullptr);
    ASSERT_TRUE(scene.runUntil([&] { return !world->getPrizeObjects().empty(); }, 5000));
    EXPECT_EQ(world->getPrizeGeted(), PrizeType::BOMB);
    EXPECT_TRUE(world->getGotModelIds().empty());
    EXPECT_EQ(scene.gotReports, 0);
    // One second is twice the time after which a counted prize leaves the world, so a removal
    // timer started by mistake would show here.
    scene.run(1000);
    EXPECT_NE(world->getBomb()->getBody()->world(), nullptr);
}

TEST_F(World, TakesEveryObjectAndTheCraneOutOnRequestAndRunsOn) {
    world = scene.buildWorld(true);
    std::vector<Ref<CraneObjPosData>> records{prizeRecord(300, 640, 1), prizeRecord(500, 640, 2)};
    world->createPrizeLoop(nullptr, &records, false);
    world->createCrane(nullptr);
    world->setupBodyListener();
    world->start();
    scene.run(500);
    // This is a copy of the list. Its references keep the objects alive, so they can still be
    // examined once removeAllObj has emptied the world's own list.
    const auto objects = world->getFieldObjects();
    ASSERT_EQ(objects.size(), 2u);
    const auto crane = world->getCraneObject();
    const std::vector<Ref<physics::Body>> craneBodies = {crane->getBodyCraneL(), crane->getBodyCraneR(),
                                                         crane->getBodyCraneC(), crane->getControlBody()};

    world->removeAllObj();
    crane->removeBody();
    EXPECT_TRUE(world->getFieldObjects().empty());
    for (const auto& object : objects) EXPECT_TRUE(object->isDisposed());
    const auto left = world->getSpace()->bodies();
    for (const auto& object : objects) EXPECT_EQ(std::count(left.begin(), left.end(), object->getBody()), 0);
    for (const auto& body : craneBodies) EXPECT_EQ(std::count(left.begin(), left.end(), body), 0);
    for (const auto& body : crane->getSensorBodies())
        EXPECT_EQ(std::count(left.begin(), left.end(), body), 0);
    // The world must go on stepping without its crane and objects, and an unchanged number of
    // bodies shows that nothing puts any back.
    scene.run(1000);
    EXPECT_EQ(world->getSpace()->bodies().size(), left.size());
}

}  // namespace
}  // namespace zubrix
