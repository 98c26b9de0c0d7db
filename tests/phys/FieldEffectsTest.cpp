/*
 * Checks what happens to the prizes, obstacles and bombs on the crane field: how they are created,
 * how they look, how a tap finds them, and how quakes, explosions and disposal affect them. The
 * fixture builds a world but does not start it; pile() adds eight prizes and a crane and starts
 * it, while other tests do just the part they need. The movement tests wait until the pile is
 * asleep, note its positions, trigger an effect and compare. Effects end on the scene's clock, so
 * their state is read at chosen times.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "CraneTestScene.h"
#include "data/compati/def/CraneItemEffectBombExpDef.h"
#include "data/compati/def/CraneObjPosDef.h"
#include "data/compati/def/RandomPosDef.h"
#include "data/compati/record/CraneItemEffectQuake.h"
#include "data/compati/record/CraneObjPosData.h"
#include "data/compati/record/ServicePrize.h"
#include "phys/BombObject.h"
#include "phys/CraneConstants.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "phys/FieldObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/World.h"

namespace zubrix {
namespace {

struct Field : ::testing::Test {
    CraneTestScene scene;
    Ref<CraneSimulator> world;

    void SetUp() override { world = scene.buildWorld(false); }

    // A pile of eight prizes on the ledge, spawned 18 steps apart, left to fall asleep.
    void pile() {
        // createPrizeLoop gets no records below, so it takes the prizes from this layout, which
        // must be filled first. The prizes stand at x 300 to 790 and appear at steps 1, 19 and so
        // on up to 127, about two seconds after the start.
        scene.posDef->prizes.emplace();
        for (int i = 0; i < 8; ++i) {
            auto place = std::make_shared<RandomPosDef>();
            place->basex = 300 + 70 * (i % 8);
            place->y = 500;
            place->appearTime = 1 + 18 * i;
            place->scale = 0.8;
            scene.posDef->prizes->push_back(place);
        }
        world->createPrizeLoop(nullptr, nullptr);
        world->createCrane(nullptr);
        world->setupBodyListener();
        world->start();
    }

    // Objects without a body are passed over, and an empty field counts as asleep. While prizes
    // are still due to appear, a caller must check their number as well.
    bool asleep() const {
        for (const auto& object : world->getFieldObjects()) {
            if (object->getBody() && !object->getBody()->isSleeping()) return false;
        }
        return true;
    }

    // Needs a body on every object, unlike asleep(). The order is that of the field's list, which
    // largestMove relies on to pair the positions.
    std::vector<Point> positions() const {
        std::vector<Point> all;
        for (const auto& object : world->getFieldObjects()) all.push_back(object->getBody()->position());
        return all;
    }

    // Both lists must come from the same set of objects, because entries are compared by index up
    // to the length of from.
    static double largestMove(const std::vector<Point>& from, const std::vector<Point>& to) {
        double largest = 0;
        for (std::size_t i = 0; i < from.size(); ++i) largest = std::max(largest, (to[i] - from[i]).length());
        return largest;
    }
};

TEST_F(Field, NumbersColoursByPrizeAndMakesDelayedPrizesInTheirStep) {
    std::vector<Ref<ServicePrize>> prizes;
    std::vector<Ref<CraneObjPosData>> records;
    for (int id : {5, 5, 9, 5, 7}) {
        auto prize = std::make_shared<ServicePrize>();
        prize->id = id;
        prizes.push_back(prize);
        records.push_back(prizeRecord(200 + 100 * static_cast<double>(records.size()), 500, 0, 0.8, 30));
    }
    records[0]->appearTime = 0;
    world->createPrizeLoop(&prizes, &records);
    ASSERT_EQ(world->getFieldObjects().size(), 1u) << "appear time 0 comes at once";
    world->start();
    // Step 29 is one short of the appearance step 30, so the four delayed prizes are still
    // missing; the next 16 ms bring them all.
    scene.run(16 * 29);
    EXPECT_EQ(world->getFieldObjects().size(), 1u);
    scene.run(16);
    ASSERT_EQ(world->getFieldObjects().size(), 5u);
    std::vector<std::int32_t> colours;
    for (const auto& object : world->getFieldObjects()) colours.push_back(object->colorType());
    // Colours are numbered by the first appearance of an id: 5 gets 0, 9 gets 1 and 7 gets 2, and
    // a repeated 5 gets 0 again. The kind does not follow the id: the second prize shares the
    // first one's id and is still SUB.
    EXPECT_EQ(colours, (std::vector<std::int32_t>{0, 0, 1, 0, 2}));
    EXPECT_EQ(world->getFieldObjects()[0]->prizeType(), PrizeType::MAIN);
    EXPECT_EQ(world->getFieldObjects()[1]->prizeType(), PrizeType::SUB);
    EXPECT_EQ(scene.mainPrizes, 1);
}

// A prize's colour type picks its animation and its practice picture; only an oval prize has colours.
TEST_F(Field, ThePracticeLooksFollowTheShapeAndTheColourType) {
    struct Case {
        std::int32_t shape;
        std::int32_t colour;
        const char* animation;
        const char* practiceAnimation;
        const char* picture;
    };
    // For an oval prize the number in the animation name is the colour plus 2, so 1 gives
    // prize_loop3 and 5 gives prize_loop7. Other shapes keep the plain name in both modes, yet
    // their practice picture still follows the colour, and -1 gives the same yellow as 5.
    for (const auto& [shape, colour, animation, practiceAnimation, picture] : {
             Case{FieldObject::PRIZE_SHAPE_OVAL, 1, "prize_loop3", "prize_loop3_tutorial", "object0@bg_red"},
             Case{FieldObject::PRIZE_SHAPE_OVAL, 3, "prize_loop5", "prize_loop5_tutorial",
                  "object0@bg_green"},
             Case{FieldObject::PRIZE_SHAPE_OVAL, 5, "prize_loop7", "prize_loop7_tutorial",
                  "object0@bg_yellow"},
             Case{FieldObject::PRIZE_SHAPE_SQUARE, 2, "prize_loop", "prize_loop", "object0@bg_blue"},
             Case{1, -1, "prize_loop", "prize_loop", "object0@bg_yellow"},
         }) {
        const auto prize =
            make<FieldObject>(scene, nullptr, FieldObject::Kind::Prize, PrizeType::SUB, nullptr);
        prize->setupPrize({}, nullptr, shape, colour);
        EXPECT_EQ(prize->getPrizeAnimeName(false), animation) << shape << " " << colour;
        EXPECT_EQ(prize->getPrizeAnimeName(true), practiceAnimation) << shape << " " << colour;
        EXPECT_EQ(prize->getImageTutorial(), picture) << shape << " " << colour;
    }
    const auto obstacle =
        make<FieldObject>(scene, nullptr, FieldObject::Kind::Obstacle, PrizeType::OBSTACLE, nullptr);
    EXPECT_EQ(obstacle->getImageTutorial(), "object0@bg_gray");
}

TEST_F(Field, MakesNoBodyForAMissingPrizeOrAnUnusableScale) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<Ref<CraneObjPosData>> records;
    for (double scale : {0.8, 0.0, -1.0, nan, inf}) records.push_back(prizeRecord(400, 500, 0, scale));
    // One prize for five records: the others have none.
    std::vector<Ref<ServicePrize>> prizes{std::make_shared<ServicePrize>()};
    world->createPrizeLoop(&prizes, &records, false);
    std::vector<Ref<CraneObjPosData>> obstacles{prizeRecord(500, 500, 0, nan)};
    obstacles[0]->id = 3;
    world->createObstacle(PrizeType::OBSTACLE, &obstacles, false);
    // Five prizes and one obstacle: a record that gets no body still takes its place in the list,
    // so the indexes below match the records.
    ASSERT_EQ(world->getFieldObjects().size(), 6u);
    EXPECT_NE(world->getFieldObjects()[0]->getBody(), nullptr);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(world->getFieldObjects()[i]->getBody(), nullptr) << i;
    // A plain obstacle keeps its own scale whatever the record says.
    ASSERT_NE(world->getFieldObjects()[5]->getBody(), nullptr);
    // Both calls go over a list in which four objects have no body, and must pass over those. The
    // obstacle has to get its own mass back, not that of a prize.
    world->setAllObjectMassZero();
    world->setAllObjectMassDefault();
    EXPECT_DOUBLE_EQ(world->getFieldObjects()[5]->getBody()->mass(), FieldObject::MASS_OBSTACLE);
}

TEST_F(Field, PicksTheObjectUnderATapButNeverItsSensorCopy) {
    std::vector<Ref<CraneObjPosData>> obstacles{prizeRecord(500, 600, 21)};
    obstacles[0]->id = 3;
    world->createObstacle(PrizeType::OBSTACLE, &obstacles, false);
    const auto body = world->getFieldObjects()[0]->getBody();
    const Point origin = body->position();
    EXPECT_EQ(world->getTouchObjInfo(origin + Point{40, 0}, 1), 21);
    // The same point, 40 to the right, hits at a scale of 1 and misses at 0.5, so the second
    // argument shrinks the area that counts. A miss gives -1, a hit the record's mid.
    EXPECT_EQ(world->getTouchObjInfo(origin + Point{40, 0}, 0.5), -1);
    // Only the copy lies under the tap once the main body has gone.
    world->getSpace()->remove(body);
    EXPECT_EQ(world->getTouchObjInfo(origin, 1), -1);
    EXPECT_EQ(world->getTouchObjInfo({800, 200}, 1), -1);
}

TEST_F(Field, ThePileSleepsAndTheQuakeAndTheBombMoveIt) {
    // On the first machine's shipped art.
    world->dispose();
    scene.useShippedArt(1);
    world = scene.buildWorld(false, 1);
    pile();
    // The count is checked too, because asleep() would already hold before the last prizes have
    // appeared.
    ASSERT_TRUE(scene.runUntil([&] { return world->getFieldObjects().size() == 8 && asleep(); }, 8000));
    auto before = positions();

    CraneItemEffectQuake quake;
    quake.zeroGravity = false;
    quake.surfaceVelx = 400;
    quake.surfaceVely = 800;
    quake.surfaceVelxByLoop = -1;
    quake.surfaceLoopNum = 0;
    quake.surfaceIntervalSec = 0.2;
    world->vibrateFloor(&quake);
    EXPECT_EQ(scene.shakes, 1);
    // 190 ms round up to 12 frames, 192 ms, just inside the interval of 200 ms. The next 20 ms add
    // two frames and reach 224 ms, when the floor must be still again.
    scene.run(190);
    EXPECT_DOUBLE_EQ(world->getFloorBodies()[0]->surfaceVelocity().x, 400);
    scene.run(20);
    EXPECT_EQ(world->getFloorBodies()[0]->surfaceVelocity().x, 0) << "one interval only";
    EXPECT_EQ(scene.itemEffectsFinished, 1);
    EXPECT_DOUBLE_EQ(world->getSpace()->linearDrag(), CraneSimulator::DEFAULT_WORLDLINEARDRAG);
    EXPECT_GT(largestMove(before, positions()), 5);

    // The pile has to come to rest again, or movement left over from the quake would be credited
    // to the bomb.
    ASSERT_TRUE(scene.runUntil([&] { return asleep(); }, 8000));
    before = positions();
    std::vector<Ref<CraneItemEffectBombExpDef>> explosion;
    for (int angle : {0, 180}) {
        auto blast = std::make_shared<CraneItemEffectBombExpDef>();
        blast->angle = angle;
        blast->velocity = 1100;
        blast->mass = 2;
        blast->scale = 1;
        blast->time = 0.3;
        explosion.push_back(blast);
    }
    // x 550 is close to the middle of the pile, which was dropped between 300 and 790, so the two
    // blasts, at 0 and 180 degrees, have prizes on both sides.
    world->getCraneObject()->getControlBody()->setPosition({550, 250});
    scene.run(100);
    world->createBomb(PrizeType::BOMB, 0, true, &explosion);
    // This moment has to fall after the explosion but before the prizes get their normal mass
    // back, because the light mass is checked next. The second that follows covers the return to
    // MASS_PRIZE.
    scene.run(3100);
    ASSERT_TRUE(world->getBomb()->hasExploded());
    EXPECT_DOUBLE_EQ(world->getFieldObjects()[0]->getBody()->mass(), FieldObject::MASS_LIGHT);
    scene.run(1000);
    EXPECT_DOUBLE_EQ(world->getFieldObjects()[0]->getBody()->mass(), FieldObject::MASS_PRIZE);
    EXPECT_EQ(scene.itemEffectsFinished, 2);
    EXPECT_GT(largestMove(before, positions()), 5);
}

TEST_F(Field, AReplacedBombLeavesTheWorld) {
    world->createCrane(nullptr);
    world->createBomb(PrizeType::BOMB, 4, true, nullptr);
    const auto first = world->getBomb();
    world->createBomb(PrizeType::BOMB, 5, false, nullptr);
    EXPECT_TRUE(first->isDisposed());
    EXPECT_EQ(first->getBody()->world(), nullptr);
    world->start();
    // Four seconds are longer than the 3.1 seconds within which the bomb in the pile test goes
    // off, so a timeline that was still running would show here.
    scene.run(4000);
    EXPECT_FALSE(first->hasExploded()) << "its timeline stopped with it";
    EXPECT_EQ(scene.itemEffectsFinished, 0);
}

TEST_F(Field, DisposalStopsEveryTimerAndLatePictures) {
    // Holds back the picture of the first prize alone; the flag is cleared before pile(), whose
    // prizes get theirs at once. That first prize is object 0 and has no body while it waits.
    scene.holdPrizePictures = true;
    std::vector<Ref<CraneObjPosData>> late{prizeRecord(400, 500, 1)};
    world->createPrizeLoop(nullptr, &late, false);
    scene.holdPrizePictures = false;
    pile();
    scene.run(2000);
    std::vector<Ref<CraneObjPosData>> goal{prizeRecord(76, 700, 2)};
    world->createPrizeLoop(nullptr, &goal, false);
    // Stops as soon as the prize has been counted, so its removal, due half a second later, is
    // still pending when the world is disposed. The quake, the bomb and the roulette are started
    // for the same reason.
    scene.runUntil([&] { return !world->getGotModelIds().empty(); }, 2000);
    world->vibrateFloor(nullptr);
    world->createBomb(PrizeType::BOMB, 0, true, nullptr);
    world->getCraneObject()->rouletteSetting(3, false);
    const auto bomb = world->getBomb();
    const auto spawned = world->getFieldObjects().size();
    world->dispose();
    // The late picture arrives at a disposed world and must neither give object 0 a body nor add
    // an object. The five seconds after it outlast the timers started above, and none of them may
    // report a finished effect.
    for (auto& ready : scene.heldPrizePictures) ready();
    scene.run(5000);
    EXPECT_TRUE(bomb->isDisposed());
    EXPECT_EQ(world->getFieldObjects().size(), spawned);
    EXPECT_EQ(world->getFieldObjects()[0]->getBody(), nullptr);
    EXPECT_EQ(scene.itemEffectsFinished, 0);
}

}  // namespace
}  // namespace zubrix
