/*
 * Tests rigid-body physics in small worlds that are stepped by hand and compared with figures
 * worked out from gravity, mass and time. Helpers supply boxes, a static floor and a world with
 * gravity; y grows downwards, so a falling box gains y. The fixture turns contact events into
 * lines of text, which lets a test compare a whole sequence of steps, phases and bodies at once.
 * Bodies and listeners are set up first, then step() moves time on, and poses, velocities or the
 * log are read afterwards.
 */
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/physics/Body.h"
#include "platform/physics/Joint.h"
#include "platform/physics/World.h"

namespace zubrix::physics {
namespace {

constexpr Tag FLOOR{0};
constexpr Tag BOX{1};
constexpr Tag ZONE{2};
constexpr double GRAVITY = 1600;

Ref<Body> box(World& world, Point centre, double side = 20, BodyType type = BodyType::Dynamic) {
    auto body = make<Body>(type);
    body->addPolygon(rectanglePolygon({-side / 2, -side / 2, side, side}));
    body->setPosition(centre);
    body->addTag(BOX);
    world.add(body);
    return body;
}

Ref<Body> floorOf(World& world, double top = 100) {
    auto floor = make<Body>(BodyType::Static);
    floor->addPolygon(rectanglePolygon({-500, top, 1000, 40}));
    floor->addTag(FLOOR);
    world.add(floor);
    return floor;
}

Ref<World> fallingWorld() {
    auto world = make<World>();
    world->setGravity({0, GRAVITY});
    return world;
}

void run(World& world, int steps) {
    for (int i = 0; i < steps; ++i) world.step();
}

class PhysicsWorld : public testing::Test {
protected:
    void TearDown() override { resetServices(); }

    // Every event as "phase kind first-second", numbered by the step in which it came.
    void record(World& world, Tag first, Tag second) {
        // The strings are picked by the enumerators' integer values, so their order must match
        // Phase and Contact. The listener copies both arrays, as references to them would dangle
        // once record() returns. The world is held by reference and has to outlive the calls.
        const char* phases[] = {"begin", "ongoing", "end"};
        const char* contacts[] = {"collision", "sensor"};
        for (const Phase phase : {Phase::Begin, Phase::Ongoing, Phase::End}) {
            for (const Contact contact : {Contact::Collision, Contact::Sensor}) {
                world.listen(
                    owner.get(), phase, contact, first, second,
                    [this, &world, phase, contact, phases, contacts](const Ref<Body>& a, const Ref<Body>& b) {
                        log.push_back(std::to_string(world.stepCount()) + " " +
                                      phases[static_cast<int>(phase)] + " " +
                                      contacts[static_cast<int>(contact)] + " " + name(*a) + "-" + name(*b));
                    });
            }
        }
    }

    // Looks a body up by address when an event arrives, so names may be filled before or after
    // record(), but before the step. A body not listed shows as "?".
    std::string name(const Body& body) const {
        for (const auto& [known, text] : names) {
            if (known == &body) return text;
        }
        return "?";
    }

    Ref<Object> owner = make<Object>();
    std::vector<std::pair<const Body*, std::string>> names;
    std::vector<std::string> log;
};

TEST_F(PhysicsWorld, ABodyFallsComesToRestAndSleepsKeepingItsPoseOnceRemoved) {
    auto world = fallingWorld();
    floorOf(*world);
    auto body = box(*world, {0, 0});
    EXPECT_EQ(world->awakeBodies(), std::vector{body});

    int steps = 0;
    // A step lasts 0.016 seconds, so 400 steps are 6.4 seconds. The limit keeps a body that fails
    // to fall asleep from hanging the test.
    while (!body->isSleeping() && steps < 400) {
        world->step();
        ++steps;
    }
    EXPECT_TRUE(body->isSleeping());
    // It falls 90 points in about a third of a second and then rests half a second.
    EXPECT_GT(steps * World::STEP_SECONDS, 0.8);
    EXPECT_LT(steps * World::STEP_SECONDS, 2.0);
    EXPECT_NEAR(body->position().y, 90, 1.5);
    EXPECT_TRUE(world->awakeBodies().empty());

    const Point rest = body->position();
    world->remove(body);
    world->remove(body);
    EXPECT_EQ(body->world(), nullptr);
    EXPECT_FALSE(body->isSleeping());
    EXPECT_EQ(body->position(), rest);
    EXPECT_EQ(world->bodies().size(), 1u);
}

TEST_F(PhysicsWorld, ChangingASleepingBodyWakesIt) {
    auto world = fallingWorld();
    floorOf(*world);
    auto body = box(*world, {0, 89});
    run(*world, 60);
    ASSERT_TRUE(body->isSleeping());
    body->setMass(3);
    EXPECT_FALSE(body->isSleeping());
}

TEST_F(PhysicsWorld, BodiesAsleepStayInContactSilentlyUntilTheyWake) {
    auto world = fallingWorld();
    auto floor = floorOf(*world);
    auto body = box(*world, {0, 89});
    names = {{floor.get(), "F"}, {body.get(), "B"}};
    record(*world, FLOOR, BOX);
    while (!body->isSleeping()) world->step();
    const auto slept = world->stepCount();
    run(*world, 10);
    body->applyImpulse({0, -1});
    world->step();
    EXPECT_EQ(log.front(), "1 begin collision F-B");
    // One begin, one ongoing line per step up to the one in which it fell asleep, and one more
    // after waking. If it slept at step 40, that is 1 + 40 + 1 = 42 lines, the last from step 51.
    // The ten steps asleep add none, and waking brings neither an end nor a second begin.
    EXPECT_EQ(log.size(), slept + 2);
    EXPECT_EQ(log[log.size() - 2], std::to_string(slept) + " ongoing collision F-B");
    EXPECT_EQ(log.back(), std::to_string(slept + 11) + " ongoing collision F-B");
}

TEST_F(PhysicsWorld, PairsEndBeforeOthersBeginAndGoOnOncePerStep) {
    auto world = make<World>();
    auto left = make<Body>(BodyType::Static);
    left->addPolygon(rectanglePolygon({0, 0, 50, 50}), true);
    left->addTag(ZONE);
    auto right = left->copy();
    right->setPosition({60, 0});
    world->add(left);
    world->add(right);
    // A kinematic body jumps from one zone into the other between two steps.
    auto mover = box(*world, {40, 25}, 10, BodyType::Kinematic);
    names = {{left.get(), "L"}, {right.get(), "R"}, {mover.get(), "M"}};
    record(*world, ZONE, BOX);

    world->step();
    // The mover is 10 wide: at 40 it covers 35 to 45, inside the left zone, and at 70 it covers 65
    // to 75, inside the right one. The next step finds both changes and must report the end first.
    mover->setPosition({70, 25});
    world->step();
    world->step();
    // The removal logs nothing by itself. Step 4 reports the end, and step 5 adds nothing more.
    world->remove(mover);
    world->step();
    world->step();
    EXPECT_EQ(log, (std::vector<std::string>{"1 begin sensor L-M", "1 ongoing sensor L-M", "2 end sensor L-M",
                                             "2 begin sensor R-M", "2 ongoing sensor R-M",
                                             "3 ongoing sensor R-M", "4 end sensor R-M"}));
}

// The box carries both BOX and ZONE, so one contact matches both recordings. Each listener gets
// the bodies in the order of its own tags, hence B-F and F-B, and within a phase the listeners are
// called in the order they were added.
TEST_F(PhysicsWorld, ABodyWithSeveralTagsIsHeardByEveryMatchingListenerInTheirOrder) {
    auto world = fallingWorld();
    auto floor = floorOf(*world);
    auto body = box(*world, {0, 89});
    body->addTag(ZONE);
    names = {{floor.get(), "F"}, {body.get(), "B"}};
    record(*world, ZONE, FLOOR);
    record(*world, FLOOR, BOX);
    auto silenced = make<Object>();
    world->listen(silenced.get(), Phase::Begin, Contact::Collision, FLOOR, BOX,
                  [this](auto&, auto&) { log.push_back("silenced"); });
    silenced->dispose();
    std::string reported;
    addErrorReporter([&](const std::exception& error) { reported = error.what(); });
    // Stepping from inside a listener throws. The exception goes to the error reporter instead of
    // leaving the outer step(), and the ongoing events still arrive after it.
    world->listen(owner.get(), Phase::Begin, Contact::Collision, BOX, FLOOR,
                  [&](auto&, auto&) { world->step(); });

    world->step();
    EXPECT_EQ(log, (std::vector<std::string>{"1 begin collision B-F", "1 begin collision F-B",
                                             "1 ongoing collision B-F", "1 ongoing collision F-B"}));
    EXPECT_EQ(reported, "physics: a world cannot step inside its own step");
}

TEST_F(PhysicsWorld, ListenersMayRemoveBodiesAndDisposeTheWorld) {
    auto world = fallingWorld();
    auto floor = floorOf(*world);
    auto first = box(*world, {-50, 89});
    auto second = box(*world, {50, 89});
    names = {{floor.get(), "F"}, {first.get(), "1"}, {second.get(), "2"}};
    Point removedAt;
    // Both boxes touch the floor in step 1, but this listener was added first and removes them at
    // the first begin. The listener from record() then hears no begin, and the second box is not
    // announced at all. Step 2 ends the pair whose begin was delivered, so the log holds F-1 and
    // no F-2.
    world->listen(owner.get(), Phase::Begin, Contact::Collision, FLOOR, BOX,
                  [&](auto&, const Ref<Body>& body) {
                      removedAt = first->position();
                      world->remove(first);
                      world->remove(second);
                      log.push_back("removed by " + name(*body));
                  });
    record(*world, FLOOR, BOX);
    // Added after record(), so the end is logged before the world is disposed. The third step()
    // then meets a disposed world and must do nothing.
    world->listen(owner.get(), Phase::End, Contact::Collision, FLOOR, BOX,
                  [&](auto&, auto&) { world->dispose(); });

    world->step();
    world->step();
    world->step();
    EXPECT_EQ(log, (std::vector<std::string>{"removed by 1", "2 end collision F-1"}));
    EXPECT_TRUE(world->bodies().empty());
    EXPECT_EQ(first->position(), removedAt);
}

TEST_F(PhysicsWorld, SensorsIgnoreCollisionMasksAndSolidsObeyThem) {
    struct Case {
        bool sensor;
        Filter zone;
        bool heard;
    };
    const Filter noSolids{.collisionGroup = 1, .collisionMask = 0};
    const Filter noSensing{.sensorGroup = 1, .sensorMask = 0};
    // A mask of 0 admits no group. Sensor contacts obey the sensor mask and solid ones the
    // collision mask, so noSolids silences a solid zone but not a sensor. The third case also
    // shows that contact between a static and a kinematic body is reported.
    for (const Case& check : {Case{true, noSolids, true}, Case{true, noSensing, false}, Case{false, {}, true},
                              Case{false, noSolids, false}}) {
        auto world = make<World>();
        auto zone = make<Body>(BodyType::Static);
        zone->addPolygon(rectanglePolygon({0, 0, 50, 50}), check.sensor);
        zone->setFilter(check.zone);
        zone->addTag(ZONE);
        world->add(zone);
        box(*world, {25, 25}, 10, BodyType::Kinematic);
        bool heard = false;
        world->listen(owner.get(), Phase::Begin, check.sensor ? Contact::Sensor : Contact::Collision, ZONE,
                      BOX, [&](auto&, auto&) { heard = true; });
        world->step();
        EXPECT_EQ(heard, check.heard) << "sensor " << check.sensor;
    }
}

TEST_F(PhysicsWorld, AWeldHoldsUpToItsForceAndNeverUnlimited) {
    for (const double mass : {10.0, 30.0}) {
        auto world = fallingWorld();
        auto hook = box(*world, {0, 0}, 10, BodyType::Static);
        auto load = box(*world, {0, 40});
        // Turned before the weld is made, so the weld keeps the angle of 0.3 instead of pulling
        // the load back to 0.
        load->setRotation(0.3);
        load->setMass(mass);
        auto weld = Joint::weld(hook, load, {0, 20});
        world->add(weld);
        weld->setMaxForce(32767);
        run(*world, 120);
        // 10 weighs 16000 and hangs still; 30 weighs 48000 and is dragged down through the weld.
        if (mass < 20) {
            EXPECT_NEAR(load->position().y, 40, 0.5);
            EXPECT_NEAR(load->rotation(), 0.3, 0.01);
        } else {
            // With the weld pulling at its full 32767, the remaining 15233 accelerate a mass of 30
            // by about 508. In 1.92 seconds that makes some 940 points, far past the bound.
            EXPECT_GT(load->position().y, 200);
        }
        weld->setMaxForce(INFINITY);
        EXPECT_EQ(weld->maxForce(), Joint::WELD_UNLIMITED_FORCE);
    }
}

TEST_F(PhysicsWorld, AWeldToABodyThatCannotTurnHoldsItsPositionAlone) {
    auto world = fallingWorld();
    auto hook = box(*world, {0, 0}, 10, BodyType::Kinematic);
    auto load = box(*world, {0, 40});
    load->setMass(1);
    load->setRotationLocked(true);
    auto weld = Joint::weld(hook, load, {0, 0});
    world->add(weld);
    // Neither a kinematic nor a static body yields to forces, so this pivot has nothing to move.
    // The world accepts it but leaves it inactive.
    auto idle = Joint::pivot(hook, box(*world, {100, 0}, 10, BodyType::Static), {50, 0});
    world->add(idle);
    hook->setVelocity({100, 0});
    run(*world, 60);
    EXPECT_NEAR(load->position().x, hook->position().x, 0.5);
    EXPECT_NEAR(load->position().y, 40, 0.5);
    EXPECT_EQ(load->rotation(), 0);
    EXPECT_TRUE(weld->isActive());
    EXPECT_FALSE(idle->isActive());
}

TEST_F(PhysicsWorld, GravityPullsTheGravityMassAndDragsSlowBodies) {
    auto world = fallingWorld();
    auto weightless = box(*world, {0, 0});
    weightless->setGravityMass(0);
    auto light = box(*world, {100, 0});
    light->setMass(4);
    light->setGravityMass(1);
    auto normal = box(*world, {200, 0});
    run(*world, 10);
    EXPECT_EQ(weightless->velocity(), (Point{0, 0}));
    // Gravity pulls on the gravity mass while the mass resists: 1600 * 1 / 4 = 400, which gives 64
    // after 0.16 seconds, against 256 for the normal box.
    EXPECT_NEAR(light->velocity().y, GRAVITY / 4 * 0.16, 1e-6);
    EXPECT_NEAR(normal->velocity().y, GRAVITY * 0.16, 1e-6);

    world->setGravity({});
    world->setLinearDrag(1);
    world->setAngularDrag(2);
    weightless->setVelocity({100, 0});
    weightless->setAngularVelocity(1);
    // 125 steps make 2 seconds, so a drag of 1 leaves exp(-2), about 13.5 of the 100, and an
    // angular drag of 2 leaves exp(-4).
    run(*world, 125);
    EXPECT_NEAR(weightless->velocity().x, 100 * std::exp(-2.0), 1e-6);
    EXPECT_NEAR(weightless->angularVelocity(), std::exp(-4.0), 1e-9);
}

TEST_F(PhysicsWorld, AnAngularImpulseActsThroughOneStep) {
    auto world = make<World>();
    auto body = box(*world, {0, 0});
    // An impulse of twice the moment gives an angular velocity of 2. It builds up during the step,
    // so the body turns by less than the full 0.032, and it is spent afterwards: the second step
    // leaves the velocity at 2.
    body->applyAngularImpulse(body->moment() * 2);
    world->step();
    EXPECT_NEAR(body->angularVelocity(), 2, 1e-9);
    // Struck at once, it would have turned by 0.032 in the step.
    EXPECT_LT(body->rotation(), 0.02);
    world->step();
    EXPECT_NEAR(body->angularVelocity(), 2, 1e-9);
    body->setRotationLocked(true);
    body->applyAngularImpulse(1000);
    world->step();
    EXPECT_EQ(body->angularVelocity(), 0);
}

TEST_F(PhysicsWorld, FrictionWithoutStaticFrictionIsCappedAndMaterialsActOnExistingContacts) {
    // Ten steps bring the box down on the floor before it is pushed. With changeLate it slides one
    // step without friction and gets its material while the contact exists, so the contact must
    // take up the new values instead of keeping those it began with.
    auto slide = [&](Material material, bool changeLate) {
        auto world = fallingWorld();
        floorOf(*world)->setMaterial({.friction = 1});
        auto body = box(*world, {0, 89});
        body->setMass(100);
        run(*world, 10);
        body->setMaterial(changeLate ? Material{.friction = 0} : material);
        body->setVelocity({100, 0});
        world->step();
        if (changeLate) body->setMaterial(material);
        run(*world, 62);
        return body->velocity().x;
    };
    // Pressed with 160000, a grip of friction 10 would stop it at once; capped at 4000 it slows by 40 a
    // second.
    EXPECT_NEAR(slide({.friction = 10, .staticFriction = 0}, false), 60, 3);
    EXPECT_NEAR(slide({.friction = 10, .staticFriction = 1}, false), 0, 0.5);
    EXPECT_NEAR(slide({.friction = 10, .staticFriction = 1}, true), 0, 0.5);
    EXPECT_NEAR(slide({.friction = 0}, false), 100, 0.5);
}

TEST_F(PhysicsWorld, ASurfaceVelocityWakesAndCarriesWhatRestsOnIt) {
    auto world = fallingWorld();
    auto floor = floorOf(*world);
    floor->setMaterial({.friction = 1});
    auto body = box(*world, {0, 89});
    run(*world, 60);
    ASSERT_TRUE(body->isSleeping());
    floor->setSurfaceVelocity({200, 300});
    EXPECT_FALSE(body->isSleeping());
    run(*world, 60);
    EXPECT_NEAR(body->velocity().x, 200, 5);
    EXPECT_GT(body->position().x, 100);
}

TEST_F(PhysicsWorld, ABodyTurnsAboutItsCentroidAndReportsItsOrigin) {
    auto world = make<World>();
    auto body = make<Body>();
    body->addPolygon(rectanglePolygon({0, -5, 20, 10}));
    body->addPolygon(rectanglePolygon({20, -5, 20, 10}));
    body->setPosition({100, 100});
    world->add(body);
    EXPECT_NEAR(body->centroid().x, 120, 1e-9);
    body->setAngularVelocity(std::numbers::pi / 2 / (World::STEP_SECONDS * 10));
    run(*world, 10);
    EXPECT_NEAR(body->rotation(), std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(body->centroid().x, 120, 1e-6);
    EXPECT_NEAR(body->centroid().y, 100, 1e-6);
    // The two rectangles span x 0 to 40, which puts the centroid 20 to the right of the origin. A
    // quarter turn takes the origin's offset from (-20, 0) to (0, -20), so position() moves to
    // (120, 80) while the centroid stays at (120, 100).
    EXPECT_NEAR(body->position().x, 120, 1e-6);
    EXPECT_NEAR(body->position().y, 80, 1e-6);
}

TEST_F(PhysicsWorld, BadValuesThrowInsteadOfAborting) {
    auto world = make<World>();
    auto body = box(*world, {0, 0});
    auto other = make<World>();
    const auto invalid = [](auto action) { EXPECT_THROW(action(), std::invalid_argument); };
    invalid([&] { body->setMass(0); });
    invalid([&] { body->setMass(-1); });
    invalid([&] { body->setMass(NAN); });
    invalid([&] { body->setPosition({INFINITY, 0}); });
    invalid([&] { body->setVelocity({NAN, 0}); });
    invalid([&] { body->addPolygon({{0, 0}, {10, 10}, {20, 20}}); });
    invalid([&] { body->addPolygon({{0, 0}, {10, 0}}); });
    invalid([&] { body->setMaterial({.density = 0}); });
    invalid([&] { body->addTag(Tag{64}); });
    invalid([&] { Joint::weld(body, body, {}); });
    invalid([&] { Joint::pivot(body, make<Body>(), {})->setMaxForce(0); });
    EXPECT_THROW(other->add(body), std::logic_error);

    // What Chipmunk would abort on is kept for later or left idle.
    auto kinematic = box(*world, {50, 0}, 10, BodyType::Kinematic);
    // The mass is stored while the body is kinematic and must still be 20 once it turns dynamic,
    // with a weld attached and the world already stepped.
    kinematic->setMass(20);
    EXPECT_EQ(kinematic->mass(), 20);
    auto ground = box(*world, {0, 50}, 10, BodyType::Static);
    world->add(Joint::weld(ground, kinematic, {25, 25}));
    auto empty = make<Body>();
    world->add(empty);
    auto stiff = box(*world, {0, 100});
    stiff->setRotationLocked(true);
    empty->setRotationLocked(true);
    world->add(Joint::weld(stiff, empty, {0, 100}));
    world->step();
    kinematic->setType(BodyType::Dynamic);
    world->step();
    EXPECT_EQ(kinematic->mass(), 20);
    world->dispose();
    // A disposed world ignores step() but refuses add(), and its bodies no longer name it as their
    // world.
    world->step();
    EXPECT_THROW(world->add(make<Body>()), std::logic_error);
    EXPECT_EQ(body->world(), nullptr);
}

TEST_F(PhysicsWorld, FindsSolidBodiesNearAPointThatPassAFilter) {
    auto world = make<World>();
    auto near = box(*world, {10, 0}, 10);
    auto far = box(*world, {60, 0}, 10);
    auto sensor = make<Body>();
    sensor->addPolygon(rectanglePolygon({-5, -5, 10, 10}), true);
    world->add(sensor);
    auto masked = box(*world, {0, 10}, 10);
    // -3 has every bit set but the one of value 2, so this body refuses group 2. A query with
    // prizes, which is in that group, passes it over; a query without a filter finds it.
    masked->setFilter({.collisionGroup = 2, .collisionMask = -3});
    EXPECT_EQ(world->bodiesInCircle({}, 50), (std::vector{near, masked}));
    const Filter prizes{.collisionGroup = 2};
    EXPECT_EQ(world->bodiesInCircle({}, 50, &prizes), std::vector{near});
    // The nearest edge of far lies at x 55: a radius of 50 misses it, and 55 just touches it,
    // which counts as found.
    EXPECT_EQ(world->bodiesInCircle({}, 55, &prizes), (std::vector{near, far}));
}

TEST_F(PhysicsWorld, ACopyIsIndependentOfItsOriginal) {
    auto original = make<Body>();
    original->addPolygon(rectanglePolygon({-10, -10, 20, 20}));
    original->addPolygon(rectanglePolygon({10, -10, 20, 20}), true);
    original->setMass(5);
    original->addTag(BOX);
    original->setPosition({3, 4});
    auto twin = original->copy();
    twin->scaleShapes(0.5, 0.5);
    EXPECT_EQ(original->polygon(1), rectanglePolygon({10, -10, 20, 20}));
    EXPECT_EQ(twin->polygon(1), rectanglePolygon({5, -5, 10, 10}));
    EXPECT_TRUE(twin->isSensor(1));
    EXPECT_EQ(twin->mass(), 5);
    EXPECT_TRUE(twin->hasTag(BOX));
    EXPECT_EQ(twin->position(), (Point{3, 4}));
    // The mass stays at 5 while the lengths halve. The moment goes with the square of length, so
    // the twin has a quarter of the original's.
    EXPECT_NEAR(twin->moment() * 4, original->moment(), 1);
}

}  // namespace
}  // namespace zubrix::physics
