#include <gtest/gtest.h>

#include "CraneTestScene.h"
#include "phys/BodyInfo.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "platform/physics/Body.h"

namespace zubrix {
namespace {

// The drop rule alone: the crane's steps are run without the world, and the sensors report what the test
// says lies in the claw.
struct Drop : ::testing::Test {
    static constexpr int FALL_START = 60;

    CraneTestScene scene;
    Ref<CraneObject> crane;
    Ref<physics::Body> prize = make<physics::Body>();
    bool top = false;
    bool mid = false;
    bool bottom = false;

    void SetUp() override {
        auto world = scene.buildWorld(true);
        world->createCrane(nullptr);
        crane = world->getCraneObject();
        BodyInfo info;
        info.prizeType = 0;
        prize->userData() = info;
        prize->addPolygon(physics::rectanglePolygon({-10, -10, 20, 20}));
        prize->setMass(1);
        while (!crane->isControlableState()) crane->update();
        crane->setPrizeFallTime(FALL_START);
        ASSERT_TRUE(crane->prizeCatchStart());
        crane->touchCraneLimit();
        crane->update();
        ASSERT_EQ(crane->state(), CraneObject::STATE_CATCH);
    }

    // Runs catch steps until the fall start, with the roulette's result given at once.
    void catchTo(bool greatWin) {
        if (greatWin) crane->setSuperCrane();
        crane->setAddMassTime(100);
        crane->startCraneCatch();
        steps(FALL_START - crane->count() + 1);
    }
    // An object leaves a sensor in a world step, and the crane takes its step after it.
    void leave(void (CraneObject::*exit)(const Ref<physics::Body>&)) {
        ((*crane).*exit)(prize);
        crane->update();
    }
    void steps(int count) {
        for (int i = 0; i < count; ++i) {
            if (top) crane->ongoingSensorTop(prize);
            if (mid) crane->ongoingSensorMid(prize);
            if (bottom) crane->ongoingSensorBtm(prize);
            crane->update();
        }
    }
    // The prize grows while it lies in the bottom sensor for a step.
    bool grows() {
        const double before = prize->mass();
        steps(1);
        return prize->mass() > before;
    }
};

TEST_F(Drop, ANormalCatchGrowsThePrizeForThreeSwitchedExits) {
    top = mid = bottom = true;
    catchTo(false);
    EXPECT_TRUE(grows());
    EXPECT_NEAR(prize->mass() - 1, 0.1, 1e-9) << "0.1 a step without both side sensors";
    leave(&CraneObject::offSensorBtm);
    EXPECT_EQ(prize->mass(), 1) << "the first exit from the bottom gives mass 1 back";
    EXPECT_TRUE(grows()) << "and it grows again while the count lasts";
    leave(&CraneObject::offSensorMid);
    EXPECT_TRUE(grows());
    leave(&CraneObject::offSensorTop);
    EXPECT_EQ(prize->mass(), 1);
    EXPECT_FALSE(grows()) << "the third exit used the count up";
}

TEST_F(Drop, AGreatWinHoldsAPrizeThatSitsDeep) {
    mid = bottom = true;
    catchTo(true);
    EXPECT_FALSE(grows());
}

TEST_F(Drop, AGreatWinGrowsAPrizeUpInTheClawUntilOneExit) {
    top = mid = bottom = true;
    catchTo(true);
    EXPECT_TRUE(grows());
    leave(&CraneObject::offSensorTop);
    EXPECT_EQ(prize->mass(), 1);
    EXPECT_FALSE(grows());
}

TEST_F(Drop, GrowsAWidePrizeFasterAndAnObstacleSlower) {
    top = mid = bottom = true;
    crane->ongoingSensorLeft();
    crane->ongoingSensorRight();
    catchTo(false);
    EXPECT_TRUE(grows());
    EXPECT_NEAR(prize->mass() - 1, 0.5, 1e-9);
    crane->offSensorLeft();
    std::any_cast<BodyInfo&>(prize->userData()).prizeType = 2;
    const double before = prize->mass();
    EXPECT_TRUE(grows());
    EXPECT_NEAR(prize->mass() - before, 0.05, 1e-9);
}

}  // namespace
}  // namespace zubrix
