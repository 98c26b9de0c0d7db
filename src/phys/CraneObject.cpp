/*
 * Simulates the crane: it builds the bodies and joints, then steers a kinematic control body that
 * drags the rest along through the states open, controllable, down and catch. setupNormalCrane()
 * must come first. After that update() runs one step of the current state per call, with
 * craneCount as the clock of the catch and open states; a step may set that clock to skip ahead.
 * Contact handlers set flags and counters that later steps read, and some also shift the control
 * body. Calls to the scene can end in disposal, which clears scene_, so it is checked again after
 * several of them.
 */
#include "phys/CraneObject.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/CraneObjPosDef.h"
#include "data/compati/record/CraneObjPosData.h"
#include "phys/BodyInfo.h"
#include "phys/CraneConstants.h"
#include "phys/CraneSimulatorListener.h"
#include "phys/RouletteObject.h"
#include "phys/TracedBodies.h"
#include "platform/physics/AlphaView.h"
#include "platform/physics/Body.h"
#include "platform/physics/Joint.h"
#include "platform/physics/World.h"
#include "util/MersenneTwister.h"

namespace zubrix {

namespace {

using physics::Body;
using physics::BodyType;
using physics::Filter;
using physics::Material;
using CT = CallbackType;

constexpr Material NORMAL_MATERIAL{0, 1.85, 0, 1};
constexpr Material CATCHING_MATERIAL{0, 10, 0, 1};
constexpr Material RELEASE_MATERIAL{0, 0, 0, 1};
constexpr int MATERIAL_NORMAL = 0;
constexpr int MATERIAL_CATCHING = 1;
constexpr int MATERIAL_RELEASE = 2;

constexpr double BODY_MASS = 2;
constexpr double CONTROL_MASS = 20;
constexpr double CONTROL_SIZE = 50;
constexpr double CONTROL_RISE = 100;
constexpr double ARM_X = 30;
constexpr double ARM_Y = 45;
constexpr double PIVOT_X = 49;
constexpr double PIVOT_Y = 48;
constexpr Point LOCKED_ARM_OFFSET{47, 36.5};
constexpr double CAMERA_RISE = 15;
constexpr double IDLE_VY_STEP = 2;
constexpr int NON_PRIZE_FROM_COUNT = 200;
constexpr int LIMIT_TOUCH_STRESS = 20;
constexpr double LIMIT_TOUCH_RISE = 3;
constexpr double PIERCE_RISE = 2;
constexpr int ARM_MATERIAL_COUNT = 150;
constexpr int OPEN_COUNT = 150;
constexpr int FINISHED_OPEN_COUNT = 50;
// A stiff control weld, a little softer than the other joints, so that the pressing crane does not jitter.
const double CONTROL_WELD_BIAS = std::pow(0.9, 1 / physics::World::STEP_SECONDS);

constexpr Filter ARM_FILTER{CollisionGroup::CRANE_ARM, -1, 1, -1};
// A mask has every bit set but those of the groups to pass through. -25 leaves out 8 and 16, so
// the core passes through the arms and the frame, which overlap it.
constexpr Filter CORE_FILTER{CollisionGroup::CRANE_CORE, -25, 1, -1};
// -27 leaves out 2 as well, so the core also passes through prizes while the crane lifts.
constexpr Filter PICKUP_FILTER{CollisionGroup::CRANE_CORE, -27, 1, -1};
// -68 leaves out 1, 2 and 64: the frame ignores border, prizes and floor but still meets the arms,
// which can come to rest against it.
constexpr Filter FRAME_FILTER{CollisionGroup::CRANE_ARM_LIMIT, -68, 1, -1};
// -65536 clears the low 16 bits, where all values of CollisionGroup lie, so the control body
// collides with none of those groups.
constexpr Filter CONTROL_FILTER{CollisionGroup::CRANE_BAR, -65536, 1, -1};

struct SensorLayout {
    physics::Tag tag;
    Rectangle rectangle;
};

// In build order: the bottom, middle and top catch sensors, the side sensors, the region and the limit.
const SensorLayout SENSORS[] = {
    {CT::CB_SENSOR_BTM, {-25, 60, 50, 20}},         {CT::CB_SENSOR_MID, {-25, 40, 50, 20}},
    {CT::CB_SENSOR_TOP, {-25, 20, 50, 20}},         {CT::CB_SENSOR_LEFT, {-55, 20, 30, 60}},
    {CT::CB_SENSOR_RIGHT, {25, 20, 30, 60}},        {CT::CB_SENSOR_REGION, {-75, -100, 150, 150}},
    {CT::CB_SENSOR_LIMIT_CENTER, {-8, 30, 16, 10}},
};

const physics::Polygon FRAME_BAR = physics::rectanglePolygon({-2, 20, 8, 70});
const physics::Polygon FRAME_LEFT = {{-105, 15}, {-44.38, -20}, {-29.38, 5.98}, {-90, 40.98}};
const physics::Polygon FRAME_RIGHT = {{45, -19}, {105.62, 16}, {90.62, 41.98}, {30, 6.98}};

// Throws for a missing or empty picture, since the crane's scale is found by dividing by a
// picture's height.
physics::AlphaView pictureOf(const CraneSimulatorListener& scene, const std::string& name) {
    const auto picture = scene.picture(name);
    if (!picture || picture->width() <= 0 || picture->height() <= 0) {
        throw std::runtime_error("crane: the crane atlas has no picture " + name);
    }
    return *picture;
}

// Without gravity mass the parts do not sag; joints, impulses and contacts move them.
void makeCraneBody(Body& body, const Material& material) {
    body.setMaterial(material);
    body.setMass(BODY_MASS);
    body.setGravityMass(0);
}

}  // namespace

CraneObject::CraneObject(CraneSimulatorListener& scene, Ref<physics::World> world)
    : scene_(&scene), world(std::move(world)) {}

CraneObject::~CraneObject() = default;

// Builds the crane once; bodyCraneC marks one that exists. The pictures are fetched before a body
// is made, so a missing one throws while the world is still untouched. Records go by part: 0 is
// the left arm, 1 the right arm, 2 the core. The core's x comes from its record, else from the
// position definition, else it is 0, while y is never taken from a record.
void CraneObject::setupNormalCrane(const std::vector<Ref<CraneObjPosData>>* records) {
    if (!scene_ || bodyCraneC) return;
    const auto posDef = scene_->getPosDef();
    const auto recordAt = [records](std::size_t i) -> Ref<CraneObjPosData> {
        return records && i < records->size() ? (*records)[i] : nullptr;
    };
    const double craney = posDef ? posDef->craney : 0;
    const auto coreRecord = recordAt(2);
    const double cranex = coreRecord ? coreRecord->x : (posDef ? posDef->cranex : 0);
    cranePosition = {cranex, craney};
    const auto at = [this](Point offset) { return cranePosition + offset; };

    const auto left = pictureOf(*scene_, "crane0@crane_L");
    const auto right = pictureOf(*scene_, "crane0@crane_R");
    const auto core = pictureOf(*scene_, "crane0@crane_C");
    // One scale, taken from the left arm's height, serves the three pictures, so they keep their
    // proportions to one another.
    craneScale = ARM_HEIGHT / left.height();

    // Without a record the scene hands out the id, in the order of the dress() calls: left, right,
    // core. Reordering those calls would change which part gets which id.
    const auto nextModelId = [this, &recordAt](std::size_t part) {
        const auto record = recordAt(part);
        return record ? static_cast<std::int32_t>(record->mid) : scene_->generateModelId4LocalPlay();
    };
    const auto dress = [&](const Ref<Body>& body, std::size_t part) {
        BodyInfo info;
        info.modelId = nextModelId(part);
        info.isCraneBody = true;
        body->userData() = info;
    };

    bodyCraneL = TracedBodies::create("crane0@crane_L", left);
    bodyCraneL->scaleShapes(craneScale, craneScale);
    bodyCraneL->setPosition(at({-ARM_X, ARM_Y}));
    bodyCraneL->setFilter(ARM_FILTER);
    bodyCraneL->addTag(CT::CRANE_ARM);
    dress(bodyCraneL, 0);

    bodyCraneR = TracedBodies::create("crane0@crane_R", right);
    bodyCraneR->scaleShapes(craneScale, craneScale);
    bodyCraneR->setPosition(at({ARM_X, ARM_Y}));
    bodyCraneR->setFilter(ARM_FILTER);
    bodyCraneR->addTag(CT::CRANE_ARM);
    dress(bodyCraneR, 1);

    bodyCraneC = TracedBodies::create("crane0@crane_C", core);
    bodyCraneC->setRotationLocked(true);
    const double s = craneScale;
    // Divided by s because scaleShapes() multiplies by s right after: a width of 20 / s ends up as
    // 20 whatever the picture's size.
    bodyCraneC->addPolygon(physics::rectanglePolygon({-10 / s, 34 / s, 20 / s, 10 / s}));
    bodyCraneC->scaleShapes(s, s);
    bodyCraneC->setPosition(cranePosition);
    bodyCraneC->setFilter(CORE_FILTER);
    bodyCraneC->addTag(CT::CRANE_BODY);
    dress(bodyCraneC, 2);

    frame = make<Body>(BodyType::Dynamic);
    frame->addPolygons({FRAME_BAR, FRAME_LEFT, FRAME_RIGHT});
    frame->setRotationLocked(true);
    frame->setPosition(cranePosition);
    frame->setFilter(FRAME_FILTER);

    for (const auto& body : {bodyCraneL, bodyCraneR, bodyCraneC, frame}) {
        makeCraneBody(*body, RELEASE_MATERIAL);
        world->add(body);
    }
    scene_->registerBody(bodyCraneL);
    scene_->registerBody(bodyCraneR);
    scene_->registerBody(bodyCraneC);

    // Each sensor is a body of its own, so that it can carry its own tag. Welded to the frame,
    // whose rotation is locked, it follows the crane without swinging with the arms.
    for (const auto& sensor : SENSORS) {
        auto body = make<Body>(BodyType::Dynamic);
        body->addPolygon(physics::rectanglePolygon(sensor.rectangle), true);
        body->setRotationLocked(true);
        body->setPosition(cranePosition);
        body->setFilter(FRAME_FILTER);
        body->addTag(sensor.tag);
        makeCraneBody(*body, NORMAL_MATERIAL);
        world->add(body);
        auto weld = physics::Joint::weld(frame, body, cranePosition);
        world->add(weld);
        joints.push_back(std::move(weld));
        sensorBodies.push_back(std::move(body));
    }

    // A kinematic body moves by the velocity it is given and is not pushed back by contacts, so
    // the crane is steered by this velocity, and the weld below pulls the core after it.
    controlBody = make<Body>(BodyType::Kinematic);
    controlBody->addPolygon(
        physics::rectanglePolygon({-CONTROL_SIZE / 2, -CONTROL_SIZE / 2, CONTROL_SIZE, CONTROL_SIZE}));
    controlBody->setRotationLocked(true);
    controlBody->setMaterial(NORMAL_MATERIAL);
    controlBody->setMass(CONTROL_MASS);
    controlBody->setGravityMass(0);
    controlBody->setFilter(CONTROL_FILTER);
    controlBody->setPosition(at({0, -CONTROL_RISE}));
    world->add(controlBody);

    // Kept apart from joints because catchStep() later caps its force; removeBody() therefore
    // removes it separately.
    craneJoint = physics::Joint::weld(controlBody, bodyCraneC, controlBody->position());
    craneJoint->setMaxForce(physics::Joint::WELD_UNLIMITED_FORCE);
    craneJoint->setErrorBias(CONTROL_WELD_BIAS);
    world->add(craneJoint);
    auto tracking = physics::Joint::weld(frame, bodyCraneC, cranePosition);
    world->add(tracking);
    joints.push_back(std::move(tracking));

    const double wR = right.width() * craneScale;
    const double hR = right.height() * craneScale;
    // The hinge is moved inwards by half the scaled width and up by half the scaled height. For an
    // arm 40 wide and 60 high it lies at (-49 + 20, 48 - 30), or (-29, 18) from the core, and its
    // mirror image at (29, 18). The right picture's size is used for both.
    auto pivotL = physics::Joint::pivot(bodyCraneL, bodyCraneC, at({-PIVOT_X + wR / 2, PIVOT_Y - hR / 2}));
    auto pivotR = physics::Joint::pivot(bodyCraneR, bodyCraneC, at({PIVOT_X - wR / 2, PIVOT_Y - hR / 2}));
    world->add(pivotL);
    world->add(pivotR);
    joints.push_back(std::move(pivotL));
    joints.push_back(std::move(pivotR));

    craneState = STATE_OPEN;
    // The first update() raises -1 to 0, the second opens the arms, and at 150 openStep() hands
    // the crane to the player.
    craneCount = -1;
    scene_->playCraneAnimation("idling_loop", nullptr);
    roulette = make<RouletteObject>(*this);
}

bool CraneObject::isServer() const {
    return scene_ && scene_->isServerMode();
}

bool CraneObject::usePress() const {
    const auto def = scene_ ? scene_->getCraneGameDef() : nullptr;
    return def && def->useCranePress;
}

// The lowest sideways speed that catchStep() allows during the lift. It is meant as a negative
// number: with 0 or more the crane does not drift. Outside server mode it is held within a million
// either way, which keeps the cast to int defined, and is 0 without a usable definition.
int CraneObject::sideSpeedLimit() const {
    if (isServer()) return craneSideSpeed;
    const auto def = scene_ ? scene_->getCraneGameDef() : nullptr;
    if (!def || !std::isfinite(def->craneSideSp)) return 0;
    return static_cast<int>(std::clamp(std::trunc(def->craneSideSp), -1e6, 1e6));
}

int CraneObject::pushSpeed() const {
    if (isServer()) return pushStressSp;
    const auto def = scene_ ? scene_->getCraneGameDef() : nullptr;
    return def ? def->pushStressSp : 0;
}

int CraneObject::pushTime() const {
    if (isServer()) return pushStressTime;
    const auto def = scene_ ? scene_->getCraneGameDef() : nullptr;
    return def ? def->pushStressTime : 0;
}

// While controlMovable is off, whatever velocity is asked for becomes zero, so callers need not
// check. The grip turns it off and the lift turns it on again.
void CraneObject::setControlVelocity(Point velocity) {
    if (controlBody) controlBody->setVelocity(controlMovable ? velocity : Point{});
}

void CraneObject::setControlVelocityY(double vy) {
    if (controlBody) setControlVelocity({controlBody->velocity().x, vy});
}

void CraneObject::setArmsRotatable(bool rotatable) {
    for (const auto& arm : {bodyCraneL, bodyCraneR}) {
        arm->setRotationLocked(!rotatable);
        // Leftover spin would otherwise carry over to the next time the arms are freed.
        if (!rotatable) arm->setAngularVelocity(0);
    }
}

void CraneObject::setArmsMaterial(int which) {
    const Material& material = which == MATERIAL_NORMAL     ? NORMAL_MATERIAL
                               : which == MATERIAL_CATCHING ? CATCHING_MATERIAL
                                                            : RELEASE_MATERIAL;
    bodyCraneL->setMaterial(material);
    bodyCraneR->setMaterial(material);
}

void CraneObject::update() {
    if (!scene_ || !bodyCraneC) return;
    // The arms mirror each other, hence the opposite signs. The impulse is given on each call,
    // whatever the state.
    if (isCranePowerOn) {
        bodyCraneL->applyAngularImpulse(-cranePower);
        bodyCraneR->applyAngularImpulse(cranePower);
    } else {
        bodyCraneL->applyAngularImpulse(cranePutBackPower);
        bodyCraneR->applyAngularImpulse(-cranePutBackPower);
    }
    if (roulette) roulette->update();
    switch (craneState) {
        case STATE_DOWN: downStep(); break;
        case STATE_CATCH:
            if (catchStep()) {
                // Decides that a prize was lost. The counter runs from count 200 while nothing is
                // on the bottom sensor, and an object that returns to the sensor resets it, so a
                // short bounce does not count. Once it is decided, the arms are locked and the
                // lift and return use the speeds for an empty crane.
                if (onNonPrizeCounter && !isNonPrizeMove && craneCount >= NON_PRIZE_FROM_COUNT) {
                    if (nonPrizeCount++ >= NON_PRIZE_TIME) {
                        isNonPrizeMove = true;
                        setArmsRotatable(false);
                    }
                }
                dropUpdate();
                // The clock stands still until craneCatch is set. startCatch() clears it, so a
                // catch waits at PHASE_READY.
                if (craneCatch) ++craneCount;
            }
            break;
        case STATE_OPEN: openStep(); break;
        case STATE_CONTROLABLE: break;
    }
    // The step may have ended in a scene call that disposed this crane.
    if (!scene_) return;
    // A triangle wave that makes the waiting crane bob. With a limit of 10 it would run 8, 10, 10,
    // 8: the 12 is cut back to 10 and the direction turns.
    idleVy += idleVyAdd ? IDLE_VY_STEP : -IDLE_VY_STEP;
    if (idleVy > IDLE_VY_MAX) {
        idleVy = IDLE_VY_MAX;
        idleVyAdd = false;
    } else if (idleVy < -IDLE_VY_MAX) {
        idleVy = -IDLE_VY_MAX;
        idleVyAdd = true;
    }
    if (craneState == STATE_CONTROLABLE || craneState == STATE_OPEN) {
        setControlVelocityY(idleVy);
    } else if (craneState == STATE_CATCH && craneCount > PHASE_LIFT_STOP) {
        // Replaces the vertical speed alone, so the sideways return goes on. While an object is
        // held, the crane bobs at half the speed.
        setControlVelocityY(onNonPrizeCounter ? idleVy : idleVy / 2);
    }
}

// Direction is -1 for left and 1 for right. At an edge the crane is put back on the x noted at
// first contact and loses its sideways speed. Elsewhere a press starts slow and becomes fast once
// it has lasted SHORT_TOUCH_TIME.
void CraneObject::moveSide(int direction) {
    if (craneState != STATE_CONTROLABLE || !scene_) return;
    const bool blocked = direction < 0 ? isRegionTouchLeft : isRegionTouchRight;
    if (blocked) {
        const auto position = controlBody->position();
        controlBody->setPosition({direction < 0 ? regionLPosX : regionRPosX, position.y});
        setControlVelocity({0, controlBody->velocity().y});
        return;
    }
    const std::int32_t now = scene_->now();
    if (!moveHeld) {
        moveHeld = true;
        lastMoveButtonTouchTime = now;
    }
    // Unsigned subtraction survives a clock that wraps round: from 2147483647 to -2147483647 gives
    // 2.
    const auto held = static_cast<std::int32_t>(static_cast<std::uint32_t>(now) -
                                                static_cast<std::uint32_t>(lastMoveButtonTouchTime));
    const double speed = held < SHORT_TOUCH_TIME ? MIN_CRANE_SIDEMOVE_SP : MAX_CRANE_SIDEMOVE_SP;
    setControlVelocity({direction * speed, controlBody->velocity().y});
}

void CraneObject::moveLeft() {
    moveSide(-1);
}

void CraneObject::moveRight() {
    moveSide(1);
}

void CraneObject::moveStop() {
    if (craneState != STATE_CONTROLABLE || !controlBody) return;
    setControlVelocity({0, controlBody->velocity().y});
    // The next press is thereby timed anew and starts slow again.
    moveHeld = false;
    lastMoveButtonTouchTime = 0;
}

bool CraneObject::prizeCatchStart() {
    if (craneState != STATE_CONTROLABLE || !scene_) return false;
    controlMovable = true;
    isForceTouching = false;
    craneState = STATE_DOWN;
    scene_->playCraneAnimation("kouka", nullptr);
    return true;
}

// A forced touch starts the catch at once. An arm's touch presses on at a set speed until the
// stress count reaches its limit: from 0 with a limit of 3, three steps press and the fourth
// starts the catch. Untouched, the crane speeds up to its maximum.
void CraneObject::downStep() {
    if (isForceTouching) {
        startCatch();
    } else if (isArmTouching || isArmTouchingLong) {
        const int limit = isArmTouchingLong ? pushTime() : MAX_DOWN_STRESS_TIME;
        if (downStressCount >= limit) startCatch();
        // startCatch() may just have changed the state; without this check its cleared speed and
        // stress count would be overwritten.
        if (craneState == STATE_DOWN) {
            mainCraneSp = isArmTouchingLong ? pushSpeed() : TOUCHING_CRANE_DOWN_SP;
            ++downStressCount;
        }
    } else {
        mainCraneSp = std::min(mainCraneSp + ADD_CRANE_DOWN_SP, MAX_CRANE_DOWN_SP);
    }
    setControlVelocity({0, craneState == STATE_DOWN ? mainCraneSp : 0});
}

// Ends the descent and clears its values. As fallStartGiven is cleared too, setAddMassTime() has
// to be called for each catch before dropUpdate() can set up the fall.
void CraneObject::startCatch() {
    craneState = STATE_CATCH;
    craneCount = PHASE_READY;
    downStressCount = 0;
    mainCraneSp = 0;
    craneCatch = false;
    fallStartGiven = false;
    if (roulette) roulette->rouletteStop();
}

// The work of one catch step; false when the step ends at once.
bool CraneObject::catchStep() {
    // The phase is chosen by the count on entry; a new value written below takes effect on the
    // next step.
    const int c = craneCount;
    const bool empty = isNonPrizeMove;
    if (c == PHASE_CATCHING) {
        // A catch counts as empty until ongoingSensorBtm() reports an object and clears this.
        isNonPrizeMove = true;
        nonPrizeCount = 0;
        controlMovable = false;
        setControlVelocity({});
        setArmsRotatable(true);
        isCranePowerOn = true;
        scene_->playEffect("se_004");
        setArmsMaterial(MATERIAL_CATCHING);
        static const char* const CATCH_ANIMATIONS[] = {"catch_normal", "catch_rare", "catch_veryrare"};
        scene_->playCraneAnimation(CATCH_ANIMATIONS[std::min(catState, 2u)], nullptr);
    } else if (c == PHASE_PICKUP) {
        controlBody->setFilter(PICKUP_FILTER);
        mainCraneSp = 0;
        mainCraneSideSp = 0;
        scene_->stoppedRoulette();
        if (!scene_) return false;
    } else if (c > PHASE_PICKUP && c < PHASE_LIFT_BRAKE) {
        if (c > ARM_MATERIAL_COUNT && bodyCraneL->material() != NORMAL_MATERIAL)
            setArmsMaterial(MATERIAL_NORMAL);
        if (!controlWeldLimited) {
            // Done once, when the lift begins. From here on the weld's force has a cap, so a heavy
            // load can hold the core back from the control body.
            controlWeldLimited = true;
            craneJoint->setMaxForce(CONTROL_WELD_LIMIT);
        }
        controlMovable = true;
        mainCraneSp = empty ? NON_PRIZE_PICKUP_SP : std::min(mainCraneSp + 1, MAX_PICKUP_SP);
        // Drifts left, faster by 1 per step: with a limit of -3 it runs -1, -2, -3, -3. The left
        // brake region takes the speed back towards 0, and the clamp below keeps it from turning
        // right.
        mainCraneSideSp += isRegionTouchLeftBrake ? 1 : -1;
        mainCraneSideSp = std::min(0.0, std::max(mainCraneSideSp, static_cast<double>(sideSpeedLimit())));
        if (isRegionTouchLeft) mainCraneSideSp = 0;
        setControlVelocity({mainCraneSideSp, -mainCraneSp});
        if (isRegionTouchUpBrake) {
            mainCraneSp = MAX_PICKUP_SP;
            // One less than the target, because update() adds 1 after a step that returns true.
            craneCount = PHASE_LIFT_BRAKE - 1;
        }
    } else if (c >= PHASE_LIFT_BRAKE && c < PHASE_LIFT_STOP) {
        // Slows the lift: from 100 a loaded crane goes to 97.5 and 95, an empty one to 95 and 90,
        // and neither below MIN_PICKUP_SP.
        mainCraneSp = std::max(mainCraneSp - (empty ? 5 : 2.5), MIN_PICKUP_SP);
        mainCraneSideSp = std::min(mainCraneSideSp + 0.5, 0.0);
        if (isRegionTouchLeft) mainCraneSideSp = 0;
        setControlVelocity({mainCraneSideSp, -mainCraneSp});
        if (isRegionTouchUp) craneCount = PHASE_LIFT_STOP - 1;
    } else if (c == PHASE_LIFT_STOP) {
        mainCraneSp = 0;
        mainCraneSideSp = 0;
        setControlVelocity({});
        scene_->finishedCraneUp();
        if (!scene_) return false;
    } else if (c >= PHASE_MOVE_LEFT && c < PHASE_RELEASE_WAIT) {
        // The left edge ends the return early. The count gets its exact value here, since
        // returning false skips the increment.
        if (isRegionTouchLeft) {
            setControlVelocity({});
            craneCount = PHASE_RELEASE_WAIT;
            return false;
        }
        if (c < PHASE_MOVE_BRAKE) {
            mainCraneSp =
                empty ? NON_PRIZE_RETURN_SIDEMOVE_SP : std::min(mainCraneSp + 2, MAX_RETURN_SIDEMOVE_SP);
            if (isRegionTouchLeftBrake) craneCount = PHASE_MOVE_BRAKE - 1;
        } else if (mainCraneSp <= MIN_RETURN_SIDEMOVE_SP) {
            mainCraneSp = MIN_RETURN_SIDEMOVE_SP;
        } else {
            mainCraneSp -= empty ? 15 : 1;
        }
        setControlVelocity({-mainCraneSp, 0});
    } else if (c == PHASE_RELEASE) {
        craneState = STATE_OPEN;
        // Starting from 0, not -1, makes openStep() open the arms on the very next step. After an
        // empty catch finishCrane() also lets it end at 50 instead of 150.
        craneCount = 0;
        isSuperCrane = false;
        setArmsMaterial(MATERIAL_RELEASE);
        if (empty) finishCrane();
        return false;
    }
    return true;
}

void CraneObject::openStep() {
    if (craneCount == 0) {
        setArmsRotatable(true);
        setControlVelocity({});
        scene_->playEffect("se_004");
        isCranePowerOn = false;
    }
    if (craneCount == OPEN_COUNT || (craneCount >= FINISHED_OPEN_COUNT && isFinishCrane)) {
        // Prepares the next play: contact flags are cleared, the core meets prizes again after
        // PICKUP_FILTER, and the locked arms are set to a fixed pose beside the core, so contacts
        // of the last play leave no tilt behind.
        setArmsRotatable(false);
        craneCount = -1;
        craneState = STATE_CONTROLABLE;
        mainCraneSp = 0;
        isArmTouching = false;
        isArmTouchingLong = false;
        isForceTouching = false;
        isInitAddMassSystem = false;
        bodyCraneC->setFilter(CORE_FILTER);
        const Point core = bodyCraneC->position();
        bodyCraneL->setRotation(ARM_LOCK_ANGLE);
        bodyCraneR->setRotation(-ARM_LOCK_ANGLE);
        bodyCraneL->setPosition(core + Point{-LOCKED_ARM_OFFSET.x, LOCKED_ARM_OFFSET.y});
        bodyCraneR->setPosition(core + LOCKED_ARM_OFFSET);
        // Told after the state is set, so a scene that reacts at once finds the crane
        // controllable.
        scene_->finishedPlay();
        isFinishCrane = false;
        return;
    }
    ++craneCount;
}

// Sets the count from which a held prize may grow heavier. It is the base time plus between three
// quarters and the whole of addTime: 100 with a draw of 0.5 adds floor(12.5 + 75), or 87. In
// server mode prizeFallTime is used as it stands and addTime is ignored.
void CraneObject::setAddMassTime(int addTime) {
    if (isServer()) {
        fallStart = static_cast<std::uint32_t>(prizeFallTime);
    } else {
        const double r = MersenneTwister::getFloat();
        fallStart = static_cast<std::uint32_t>(BASE_PRIZE_FALL_TIME +
                                               std::floor(r * addTime / 4 + addTime * 3.0 / 4));
    }
    fallStartGiven = true;
}

unsigned CraneObject::setCatState(unsigned state) {
    catState = state;
    return catState;
}

// Prepares the fall once per catch, when the count reaches fallStart, and then refreshes on each
// call whether mass may grow. Growth is on while the current phase has holds left in fallNums.
void CraneObject::dropUpdate() {
    const auto count = static_cast<std::int64_t>(craneCount);
    if (!isInitAddMassSystem && fallStartGiven && count >= fallStart) {
        isCatchSuccess = isSuperCrane;
        maxPrizeMass = sizeSensor[0] && sizeSensor[1] ? MAX_ADDED_PRIZE_MASS_L : MAX_ADDED_PRIZE_MASS_S;
        addPhase = 0;
        isFallPowerOn = false;
        // The lowest sensor index whose bit is set, or 0 if none is: bits 1 and 2 set give depth
        // 1.
        int depth = 0;
        while (depth < SENSOR_BTM && (sensorDepth & (1u << depth)) == 0) ++depth;
        if ((sensorDepth & (1u << depth)) == 0) depth = 0;
        // How many sensor exits the object may make before growth ends. Depth 1 gives 3 - 1 = 2,
        // but 0 for a super crane, whose prize then does not grow. The sensors from depth on are
        // armed to count these exits.
        const int holds = isSuperCrane ? std::max(0, 1 - depth) : 3 - depth;
        for (int s = 0; s <= SENSOR_BTM; ++s) sensoredSwitch[s] = s >= depth;
        fallNums[0] = holds;
        isInitAddMassSystem = true;
    }
    if (addPhase == 0 && fallStart == 0 && count > 0) addPhase = 1;
    isFallPowerOn = addPhase >= 0 && fallNums[static_cast<std::size_t>(addPhase)] > 0;
}

// Makes the object on the bottom sensor heavier with each contact step, so that it becomes harder
// to hold. The limit is checked before adding, so it may be passed by less than one step: with a
// limit of 10, 9.8 becomes 10.3.
void CraneObject::growMass(const Ref<Body>& object) {
    if (!isFallPowerOn || static_cast<std::int64_t>(craneCount) < fallStart) return;
    const double mass = object->mass();
    if (mass >= maxPrizeMass) return;
    const auto* info = infoOf(*object);
    const bool obstacle = info && info->prizeType == PrizeType::OBSTACLE;
    const double growth = obstacle ? 0.05 : (sizeSensor[0] && sizeSensor[1] ? 0.5 : 0.1);
    object->setMass(mass + growth);
}

// An armed sensor counts a single exit, as its switch is then cleared. With 2 holds, the first
// exit above the bottom sensor leaves 1 and growth goes on; the second stops it and restores the
// normal mass. Leaving the bottom sensor does so at once, whatever holds remain.
void CraneObject::exitRule(int sensor, const Ref<Body>& object) {
    sensorDepth &= ~(1u << sensor);
    if (!sensoredSwitch[sensor]) return;
    if (addPhase != 1 && fallNums[0] > 0) --fallNums[0];
    sensoredSwitch[sensor] = false;
    const bool usedUp = addPhase == 1 || (addPhase == 0 && fallNums[0] <= 0);
    if (sensor == SENSOR_BTM || usedUp) {
        isFallPowerOn = false;
        object->setMass(MASS_PRIZE);
    }
}

// A long touch takes precedence, because downStep() then uses the configured press time and speed;
// a plain touch does not replace it. Without the press setting, both kinds count as plain.
void CraneObject::touch(bool longTouch) {
    // NOLINTNEXTLINE(bugprone-branch-clone): a plain touch and a short press lower the arm alike.
    if (!usePress()) {
        isArmTouching = true;
    } else if (longTouch) {
        isArmTouchingLong = true;
    } else if (!isArmTouchingLong) {
        isArmTouching = true;
    }
}

void CraneObject::touchingAnyBody() {
    touch(true);
}

// The stress counted so far is kept, so a later touch in the same descent has less time left
// before the catch.
void CraneObject::releaseAnyBody() {
    if (craneState == STATE_DOWN) setControlVelocity({0, MAX_CRANE_DOWN_SP});
    isArmTouching = false;
    isArmTouchingLong = false;
}

void CraneObject::touchCraneBody() {
    if (craneState != STATE_DOWN) return;
    touch(true);
    // Contact with the core uses up press time in one go and so brings the catch forward.
    downStressCount += ADD_DOWN_STRESS_TIME;
}

void CraneObject::touchArmAndFloor() {
    if (!isArmTouchingLong) touch(false);
}

// Acts once per descent, sharing its flag with piercePrize(). The control body is raised by 3 to
// ease the contact, and the next downStep() starts the catch.
void CraneObject::touchCraneLimit() {
    if (std::exchange(isForceTouching, true)) return;
    downStressCount = LIMIT_TOUCH_STRESS;
    controlBody->setPosition(controlBody->position() - Point{0, LIMIT_TOUCH_RISE});
}

void CraneObject::piercePrize() {
    if (std::exchange(isForceTouching, true)) return;
    downStressCount = LIMIT_TOUCH_STRESS;
    controlBody->setPosition(controlBody->position() - Point{0, PIERCE_RISE});
}

void CraneObject::ongoingSensorTop(const Ref<Body>&) {
    sensorDepth |= 1u << SENSOR_TOP;
}

void CraneObject::ongoingSensorMid(const Ref<Body>&) {
    sensorDepth |= 1u << SENSOR_MID;
}

// An object down here proves that the catch is not empty, so the loss timer is reset along with
// the mark.
void CraneObject::ongoingSensorBtm(const Ref<Body>& object) {
    growMass(object);
    sensorDepth |= 1u << SENSOR_BTM;
    onNonPrizeCounter = false;
    isNonPrizeMove = false;
    nonPrizeCount = 0;
}

void CraneObject::offSensorTop(const Ref<Body>& object) {
    exitRule(SENSOR_TOP, object);
}

void CraneObject::offSensorMid(const Ref<Body>& object) {
    exitRule(SENSOR_MID, object);
}

void CraneObject::offSensorBtm(const Ref<Body>& object) {
    exitRule(SENSOR_BTM, object);
    onNonPrizeCounter = true;
    // A loss is reported as a drop between count 200 and the return's braking phase; outside that
    // span the scene hears nothing.
    if (scene_ && craneCount >= NON_PRIZE_FROM_COUNT && craneCount <= PHASE_MOVE_BRAKE)
        scene_->droppedPrize();
}

// The first contact fixes the edge, rounded outwards: 12.7 becomes 12 here, while 12.2 becomes 13
// on the right. moveSide() holds the crane at that x while the flag is set.
void CraneObject::touchOnRegionLeft(double x) {
    if (std::exchange(isRegionTouchLeft, true)) return;
    regionLPosX = std::floor(x);
    controlBody->setPosition({regionLPosX, controlBody->position().y});
}

void CraneObject::touchOnRegionRight(double x) {
    if (std::exchange(isRegionTouchRight, true)) return;
    regionRPosX = std::ceil(x);
    controlBody->setPosition({regionRPosX, controlBody->position().y});
}

void CraneObject::finishCrane() {
    isFinishCrane = true;
    if (scene_) scene_->startWaitText();
}

void CraneObject::rouletteSetting(int goodNum, bool isUltra) {
    if (!scene_ || !roulette) return;
    // -1 asks the scene for its own number.
    if (goodNum == -1) goodNum = scene_->rouletteGoodNum();
    roulette->rouletteSetting(goodNum, isUltra);
    scene_->playCraneAnimation("idling_loop", nullptr);
}

void CraneObject::rouletteStart() {
    if (roulette) roulette->rouletteStart();
}

void CraneObject::rouletteStop() {
    if (roulette) roulette->rouletteStop();
}

// Joints go first, so that none is left in the world holding a body that has been removed. Null
// checks allow a call before setup.
void CraneObject::removeBody() {
    if (!world) return;
    for (const auto& joint : joints) world->remove(joint);
    if (craneJoint) world->remove(craneJoint);
    for (const auto& body : {controlBody, bodyCraneL, bodyCraneR, bodyCraneC, frame})
        if (body) world->remove(body);
    for (const auto& body : sensorBodies) world->remove(body);
}

void CraneObject::setRouletteWinState(int winState) {
    if (roulette) roulette->setWinState(winState);
}

void CraneObject::prizeDropped() {
    if (!scene_) return;
    constexpr double DROPDOWN_ABOVE = 70;
    // A draw above 70 of 100 plays the animation, about three times in ten.
    if (MersenneTwister::getFloat() * 100 > DROPDOWN_ABOVE) scene_->playCraneAnimation("dropdown", nullptr);
}

void CraneObject::animeQuake(const std::string& animation) {
    if (!scene_) return;
    if (roulette) roulette->setVisible(false);
    // The roulette stays hidden until the animation ends.
    scene_->playCraneAnimation(animation, whileAlive([this] {
                                   if (roulette) roulette->setVisible(true);
                               }));
}

void CraneObject::animeArmPower(const std::string& animation) {
    animeQuake(animation);
}

// Unlike animeQuake(), this leaves the roulette hidden; endItemAnime() brings it back.
void CraneObject::animeBomb(const std::string& animation) {
    if (!scene_) return;
    if (roulette) roulette->setVisible(false);
    scene_->playCraneAnimation(animation, nullptr);
}

void CraneObject::endItemAnime() {
    if (!scene_) return;
    scene_->playCraneAnimation("idling_loop", whileAlive([this] {
                                   if (roulette) roulette->setVisible(true);
                               }));
}

// Gives the core's own position for a bomb and a point 15 higher otherwise. Before setup it gives
// the stored position.
Point CraneObject::getCranePos(bool bomb) const {
    if (!bodyCraneC) return cranePosition;
    const Point core = bodyCraneC->position();
    return bomb ? core : Point{core.x, core.y - CAMERA_RISE};
}

// The roulette was made from this crane, so it is disposed first. Clearing scene_ makes later
// update() calls return at once; the bodies are taken out by removeBody(), not here.
void CraneObject::onDispose() {
    if (roulette) roulette->dispose();
    scene_ = nullptr;
    Object::onDispose();
}

}  // namespace zubrix
