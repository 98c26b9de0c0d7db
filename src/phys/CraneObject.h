#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

namespace zubrix {

namespace physics {
class Body;
class Joint;
class World;
}  // namespace physics

struct CraneObjPosData;
class CraneSimulatorListener;
class RouletteObject;

// The crane of one crane game: two arms on pivots below a core, a frame that bounds their swing, seven
// sensors in and around the claw, and a kinematic control body that moves the whole crane by velocity.
//
// It runs a state machine once a world step: controllable, descending, catching (close, lift, return) and
// opening. The drop works by mass: from the fall start of the catch on, the object in the claw's bottom
// sensor grows heavier until the claw cannot hold it; how long that lasts follows the roulette's result and
// how deep the object sits. A catch always runs to its open phase, after which the crane is controllable.
class CraneObject : public Object {
public:
    enum State { STATE_CONTROLABLE = 0, STATE_DOWN = 1, STATE_CATCH = 2, STATE_OPEN = 3 };
    enum CatState : unsigned { CAT_STATE_NORMAL = 0, CAT_STATE_GOOD = 1, CAT_STATE_SUPER = 2 };

    static constexpr int PHASE_READY = 40;
    static constexpr int PHASE_CATCHING = 50;
    static constexpr int PHASE_PICKUP = 100;
    static constexpr int PHASE_LIFT_BRAKE = 8000;
    static constexpr int PHASE_LIFT_STOP = 8100;
    static constexpr int PHASE_MOVE_LEFT = 8120;
    static constexpr int PHASE_MOVE_BRAKE = 14000;
    static constexpr int PHASE_RELEASE_WAIT = 14250;
    static constexpr int PHASE_RELEASE = 14300;

    static constexpr double DEFAULT_CRANE_POW = 2000;
    static constexpr double CRANE_PUT_BACK_POW = 5050;
    static constexpr double MIN_CRANE_SIDEMOVE_SP = 100;
    static constexpr double SHORT_TOUCH_TIME = 300;
    static constexpr double MAX_CRANE_SIDEMOVE_SP = 240;
    static constexpr double ADD_CRANE_DOWN_SP = 5;
    static constexpr double MAX_CRANE_DOWN_SP = 150;
    static constexpr double TOUCHING_CRANE_DOWN_SP = 3;
    static constexpr int MAX_DOWN_STRESS_TIME = 20;
    static constexpr int ADD_DOWN_STRESS_TIME = 20;
    static constexpr double MAX_PICKUP_SP = 150;
    static constexpr double NON_PRIZE_PICKUP_SP = 300;
    static constexpr double MIN_PICKUP_SP = 4;
    static constexpr double MAX_RETURN_SIDEMOVE_SP = 90;
    static constexpr double NON_PRIZE_RETURN_SIDEMOVE_SP = 360;
    static constexpr double MIN_RETURN_SIDEMOVE_SP = 20;
    static constexpr double IDLE_VY_MAX = 40;
    static constexpr unsigned NON_PRIZE_TIME = 10;
    static constexpr int BASE_PRIZE_FALL_TIME = 120;
    static constexpr double MAX_ADDED_PRIZE_MASS_S = 500;
    static constexpr double MAX_ADDED_PRIZE_MASS_L = 700;
    static constexpr double MASS_PRIZE = 1;
    static constexpr double ARM_LOCK_ANGLE = 0.595;
    // Arm pictures are drawn this tall, whatever their size in the atlas.
    static constexpr double ARM_HEIGHT = 70;
    static constexpr double CONTROL_WELD_LIMIT = 32767;
    static constexpr int SENSOR_TOP = 0;
    static constexpr int SENSOR_MID = 1;
    static constexpr int SENSOR_BTM = 2;

    CraneObject(CraneSimulatorListener& scene, Ref<physics::World> world);
    ~CraneObject() override;

    // Builds the crane from the three crane-part records (0 left arm, 1 right arm, 2 core) or, without them,
    // from the position definition. Throws std::runtime_error when the crane atlas lacks an arm or the core.
    void setupNormalCrane(const std::vector<Ref<CraneObjPosData>>* records);

    // One world step, after the world's advance, its schedule and the move of the buttons.
    void update();
    void moveLeft();
    void moveRight();
    void moveStop();
    // Starts the descent; false, doing nothing, unless the crane is controllable.
    bool prizeCatchStart();
    bool isControlableState() const { return craneState == STATE_CONTROLABLE; }
    State state() const { return craneState; }
    int count() const { return craneCount; }

    // From the roulette's stop effect.
    void setAddMassTime(int addTime);
    unsigned setCatState(unsigned state);
    void setSuperCrane() { isSuperCrane = true; }
    void startCraneCatch() { craneCatch = true; }

    // Something entered the goal: the next open phase ends early.
    void finishCrane();

    // The scene's values for the credit.
    void rouletteSetting(int goodNum = -1, bool isUltra = false);
    void rouletteStart();
    // Developer aids: the roulette stops as at a catch start; the arms' power flips, and on they may turn.
    void rouletteStop();
    void debugCraneOpenClose() { isCranePowerOn = !isCranePowerOn; }
    // Takes every body and joint of the crane out of the world; they keep their last poses.
    void removeBody();
    void setRouletteWinState(int winState);
    void setPrizeFallTime(int fallTime) { prizeFallTime = fallTime; }
    void setCraneSideSpeed(int speed) { craneSideSpeed = speed; }
    void setCranePushStressSp(int speed) { pushStressSp = speed; }
    void setCranePushStressTime(int time) { pushStressTime = time; }
    void setSuccessPercent(int percent) { successPercent = percent; }
    // The scene's answer to the first droppedPrize of a credit.
    void prizeDropped();
    void animeQuake(const std::string& animation);
    void animeArmPower(const std::string& animation);
    void animeBomb(const std::string& animation);
    void endItemAnime();
    // The core's position; without `bomb`, 15 points above it, where the camera looks.
    Point getCranePos(bool bomb = false) const;

    // Contact notifications of the world's listeners.
    void touchingAnyBody();
    void releaseAnyBody();
    void touchCraneBody();
    void touchArmAndFloor();
    void touchCraneLimit();
    void piercePrize();
    void ongoingSensorTop(const Ref<physics::Body>& object);
    void ongoingSensorMid(const Ref<physics::Body>& object);
    void ongoingSensorBtm(const Ref<physics::Body>& object);
    void offSensorTop(const Ref<physics::Body>& object);
    void offSensorMid(const Ref<physics::Body>& object);
    void offSensorBtm(const Ref<physics::Body>& object);
    void ongoingSensorLeft() { sizeSensor[0] = true; }
    void offSensorLeft() { sizeSensor[0] = false; }
    void ongoingSensorRight() { sizeSensor[1] = true; }
    void offSensorRight() { sizeSensor[1] = false; }
    void touchOnRegionLeft(double x);
    void touchOffRegionLeft() { isRegionTouchLeft = false; }
    void touchOnRegionRight(double x);
    void touchOffRegionRight() { isRegionTouchRight = false; }
    void touchOnRegionUp() { isRegionTouchUp = true; }
    void touchOffRegionUp() { isRegionTouchUp = false; }
    void touchOnRegionLeftBrake() { isRegionTouchLeftBrake = true; }
    void touchOffRegionLeftBrake() { isRegionTouchLeftBrake = false; }
    void touchOnRegionUpBrake() { isRegionTouchUpBrake = true; }
    void touchOffRegionUpBrake() { isRegionTouchUpBrake = false; }

    const Ref<physics::Body>& getBodyCraneL() const { return bodyCraneL; }
    const Ref<physics::Body>& getBodyCraneR() const { return bodyCraneR; }
    const Ref<physics::Body>& getBodyCraneC() const { return bodyCraneC; }
    const Ref<physics::Body>& getControlBody() const { return controlBody; }
    const std::vector<Ref<physics::Body>>& getSensorBodies() const { return sensorBodies; }
    const Ref<RouletteObject>& getRoulette() const { return roulette; }
    double getCraneScale() const { return craneScale; }
    CraneSimulatorListener* scene() const { return scene_; }

protected:
    void onDispose() override;

private:
    void touch(bool longTouch);
    void moveSide(int direction);
    void setControlVelocity(Point velocity);
    void setControlVelocityY(double vy);
    void setArmsRotatable(bool rotatable);
    void setArmsMaterial(int which);
    void downStep();
    void startCatch();
    bool catchStep();
    void openStep();
    void dropUpdate();
    void exitRule(int sensor, const Ref<physics::Body>& object);
    void growMass(const Ref<physics::Body>& object);
    bool isServer() const;
    int sideSpeedLimit() const;
    int pushSpeed() const;
    int pushTime() const;
    bool usePress() const;

    CraneSimulatorListener* scene_;
    Ref<physics::World> world;
    Ref<RouletteObject> roulette;
    Ref<physics::Body> bodyCraneL;
    Ref<physics::Body> bodyCraneR;
    Ref<physics::Body> bodyCraneC;
    Ref<physics::Body> frame;
    Ref<physics::Body> controlBody;
    std::vector<Ref<physics::Body>> sensorBodies;
    Ref<physics::Joint> craneJoint;
    std::vector<Ref<physics::Joint>> joints;
    double craneScale = 1;
    Point cranePosition;
    bool controlMovable = true;
    bool controlWeldLimited = false;

    State craneState = STATE_OPEN;
    int craneCount = -1;
    double mainCraneSp = 0;
    double mainCraneSideSp = 0;
    bool isCranePowerOn = false;
    double cranePower = DEFAULT_CRANE_POW;
    double cranePutBackPower = CRANE_PUT_BACK_POW;
    std::int32_t lastMoveButtonTouchTime = 0;
    bool moveHeld = false;
    int downStressCount = 0;
    bool isArmTouching = false;
    bool isArmTouchingLong = false;
    bool isForceTouching = false;
    int prizeFallTime = 0;
    int craneSideSpeed = 0;
    int pushStressSp = 0;
    int pushStressTime = 0;
    int successPercent = 0;
    int addPhase = -1;
    // The fall start of the catch, a catch count; a negative fall time from the server never comes.
    std::uint32_t fallStart = PHASE_MOVE_LEFT;
    // Set by this catch's roulette: the drop is never set up from an earlier catch's fall start.
    bool fallStartGiven = false;
    std::array<int, 2> fallNums{0, 0};
    std::array<bool, 3> sensoredSwitch{true, true, true};
    unsigned sensorDepth = 0;
    std::array<bool, 2> sizeSensor{false, false};
    bool isInitAddMassSystem = false;
    bool isFallPowerOn = false;
    bool isCatchSuccess = true;
    double maxPrizeMass = 1;
    bool onNonPrizeCounter = true;
    bool isNonPrizeMove = true;
    unsigned nonPrizeCount = 0;
    double idleVy = 0;
    bool idleVyAdd = true;
    bool isRegionTouchLeft = false;
    bool isRegionTouchRight = false;
    bool isRegionTouchUp = false;
    bool isRegionTouchLeftBrake = false;
    bool isRegionTouchUpBrake = false;
    double regionLPosX = 0;
    double regionRPosX = 0;
    bool isSuperCrane = false;
    unsigned catState = CAT_STATE_NORMAL;
    bool craneCatch = false;
    bool isFinishCrane = false;
};

}  // namespace zubrix
