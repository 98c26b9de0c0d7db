/*
 * Builds and runs the physics of one crane play: static field, prizes, obstacles, bomb and crane
 * share one world that advances in fixed steps. The set-up methods fill that world, then start()
 * opens the clock and update() turns elapsed game time into whole steps. A step moves the world,
 * which fires the contact listeners, then runs due spawns, drives the crane and may record
 * positions. Contacts reach the crane as touch and sensor calls, while goal entries pile up in
 * lists that the scene empties. Calls into the scene may end in dispose(), which nulls scene_, so
 * the code tests for that between stages.
 */
#include "phys/CraneSimulator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/CraneObjPosDef.h"
#include "data/compati/def/ObstaclePosDef.h"
#include "data/compati/def/RandomPosDef.h"
#include "data/compati/def/SlopeImageDef.h"
#include "data/compati/record/CraneItemEffectQuake.h"
#include "data/compati/record/CraneObjPosData.h"
#include "data/compati/record/ServicePrize.h"
#include "phys/BodyInfo.h"
#include "phys/BombObject.h"
#include "phys/CraneConstants.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulatorListener.h"
#include "phys/FieldObject.h"
#include "phys/TracedBodies.h"
#include "platform/core/Trace.h"
#include "platform/physics/AlphaView.h"
#include "platform/physics/Body.h"
#include "platform/physics/World.h"
#include "util/MersenneTwister.h"

namespace zubrix {

namespace {

using physics::Body;
using physics::Contact;
using physics::Phase;
using CT = CallbackType;

constexpr double CEILING_HEIGHT = 10;
constexpr double LEFT_BRAKE_WIDTH = 50;
// The left brake zone starts this far above the top of the play field, so a crane body high up
// still meets it.
constexpr double LEFT_BRAKE_RAISE = 200;
constexpr double UP_BRAKE_OFFSET = 70;
constexpr double UP_BRAKE_WIDTH = 1060;
constexpr double UP_BRAKE_HEIGHT = 160;

// The built-in quake, for an item whose effect names none.
Ref<CraneItemEffectQuake> builtInQuake() {
    auto quake = std::make_shared<CraneItemEffectQuake>();
    quake->zeroGravity = true;
    quake->surfaceVelx = 400;
    quake->surfaceVely = 800;
    // The per-loop values are factors, not speeds. Here x flips sign at each interval and y drops
    // to 0 at the first: (400, 800), then (-400, 0), (400, 0) and so on. With 6 loops of 0.2 s,
    // quakeInterval runs 7 times and the floor comes to rest after 1.4 s.
    quake->surfaceVelxByLoop = -1;
    quake->surfaceVelyByLoop = 0;
    quake->surfaceLoopNum = 6;
    quake->surfaceIntervalSec = 0.2;
    quake->dispLoopCntx = 14;
    quake->dispLoopCnty = 28;
    quake->dispDeltax = 10;
    quake->dispDeltay = -5;
    quake->dispTimeSecx = 0.1;
    quake->dispTimeSecy = 0.05;
    return quake;
}

// The x of a locally placed object: its base plus one draw of the shared generator over its range.
double randomX(std::int32_t basex, std::int32_t rndOffx) {
    // With a base of 300 and a range of 200, a draw of 0.25 gives 350. A negative range spreads to
    // the left of the base.
    return basex + MersenneTwister::getFloat() * rndOffx;
}

}  // namespace

// Position recording is switched by the first due step: a server play records from step 60, while
// any other play gets the largest int32, a count it does not reach in practice. The one
// prizeFilter made here is handed to the prizes and used again by getTouchObjInfo, so taps are
// matched against the same filter.
CraneSimulator::CraneSimulator(CraneSimulatorListener& scene)
    : scene_(&scene),
      world(make<physics::World>()),
      nextStepCount4RecordMoveObj(scene.isServerMode() ? INTERVAL_RECORD_MOVE_OBJ
                                                       : std::numeric_limits<std::int32_t>::max()),
      prizeGeted(PrizeType::NONE),
      prizeFilter(std::make_shared<physics::Filter>()) {
    // y grows downwards, as in the layout rectangles, so a positive value pulls objects towards
    // the floor.
    world->setGravity({0, GRAVITY});
    world->setLinearDrag(DEFAULT_WORLDLINEARDRAG);
    world->setAngularDrag(ANGULAR_DRAG);
}

CraneSimulator::~CraneSimulator() = default;

// Adds one static rectangle to the world and returns its body. A sensor reports contacts without
// blocking, and the tag decides which listeners hear it. Only a floor gets the FLOOR collision
// group; other regions keep the default filter.
Ref<Body> CraneSimulator::addRegion(const Rectangle& rectangle, bool sensor, bool floor, physics::Tag tag) {
    auto body = make<Body>(physics::BodyType::Static);
    body->addPolygon(physics::rectanglePolygon(rectangle), sensor);
    body->setMaterial(physics::Material::sand());
    if (floor) {
        physics::Filter filter;
        filter.collisionGroup = CollisionGroup::FLOOR;
        body->setFilter(filter);
    }
    body->addTag(tag);
    world->add(body);
    return body;
}

// Builds the static field. The side walls, ceiling and floor are solid; the two brake zones and
// the goal are sensors. Bodies that act as floor also go into floorBodies, because the quake
// drives exactly that list.
void CraneSimulator::setupFloorBody(const FieldLayout& layout) {
    if (!scene_) return;
    const double offy = scene_->gameOffY();
    addRegion(layout.regionLeft, false, false, CT::REGION_LEFT);
    addRegion(layout.regionRight, false, false, CT::REGION_RIGHT);
    // The default ceiling lies just outside the field: its lower edge is at offy, its upper edge
    // 10 above.
    addRegion(layout.regionCeling.value_or(Rectangle{0, offy - CEILING_HEIGHT, FIELD_WIDTH, CEILING_HEIGHT}),
              false, false, CT::REGION_UP);
    floorBodies.push_back(addRegion(layout.regionFloor, false, true, CT::FLOOR_COLLISION));
    // The height includes the raise, so the zone ends at offy + stageHeight. With offy 100 and a
    // stage height of 1000 it runs from y -100 to 1100.
    addRegion({0, offy - LEFT_BRAKE_RAISE, LEFT_BRAKE_WIDTH, scene_->stageHeight() + LEFT_BRAKE_RAISE}, true,
              false, CT::REGION_LEFT_BRAKE);
    addRegion(
        layout.regionUpBrake.value_or(Rectangle{0, offy + UP_BRAKE_OFFSET, UP_BRAKE_WIDTH, UP_BRAKE_HEIGHT}),
        true, false, CT::REGION_UP_BRAKE);
    addRegion(layout.regionGet, true, false, CT::REGION_GET);

    // The slope is optional. Without a definition or its picture, the field keeps the plain floor
    // rectangle added above.
    const auto def = scene_->getCraneGameDef();
    if (!def || !def->slopeDef) return;
    const auto& slope = *def->slopeDef;
    const std::string name = slope.imageName + "@back0";
    const auto picture = scene_->picture(name);
    if (!picture) {
        trace("CraneSimulator: the slope picture " + name + " is missing");
        return;
    }
    // The slope's shape is traced from the picture's alpha. It takes the same tag, material and
    // group as the floor rectangle, so the arm and the centre limit react to it as to the floor,
    // and the quake moves it too.
    auto body = TracedBodies::create(name, *picture);
    body->setType(physics::BodyType::Static);
    body->setPosition({slope.x, slope.y});
    body->addTag(CT::FLOOR_COLLISION);
    body->setMaterial(physics::Material::sand());
    physics::Filter filter;
    filter.collisionGroup = CollisionGroup::FLOOR;
    body->setFilter(filter);
    world->add(body);
    floorBodies.push_back(body);
}

// Without a prize list the colours cycle 0 to 3 by index. With one, the colour is the rank at
// which the prize's id first appears, so equal prizes share a colour: ids 7, 9, 7, 4 give 0, 1, 0,
// 2.
std::int32_t CraneSimulator::colorIndexOf(std::size_t index,
                                          const std::vector<Ref<ServicePrize>>* prizes) const {
    constexpr std::int32_t COLOURS = 4;
    if (!prizes) return static_cast<std::int32_t>(index % COLOURS);
    std::vector<std::int32_t> seen;
    for (std::size_t i = 0; i <= index && i < prizes->size(); ++i) {
        const auto& prize = (*prizes)[i];
        // Missing prizes count as one common id, so they share a colour too. An index past the end
        // of the list leaves the loop and gets 0.
        const std::int32_t id = prize ? prize->id : -1;
        const auto found = std::find(seen.begin(), seen.end(), id);
        if (i == index) return static_cast<std::int32_t>(found - seen.begin());
        if (found == seen.end()) seen.push_back(id);
    }
    return 0;
}

// Creates prizes from records when given, otherwise from the position definition. Appear times are
// counted in steps, and a time of 0 or less spawns at once. `delayed` matters only for records;
// definition places follow their appear time regardless.
void CraneSimulator::createPrizeLoop(const std::vector<Ref<ServicePrize>>* prizes,
                                     const std::vector<Ref<CraneObjPosData>>* records, bool delayed) {
    if (!scene_) return;
    const auto prizeAt = [prizes](std::size_t i) -> Ref<ServicePrize> {
        return prizes && i < prizes->size() ? (*prizes)[i] : nullptr;
    };
    if (records) {
        for (std::size_t i = 0; i < records->size(); ++i) {
            const auto record = (*records)[i];
            // A skipped record still uses up its index, which keeps later records paired with
            // their prizes and index 0 reserved for the main prize.
            if (!record) continue;
            auto prize = prizeAt(i);
            const auto colour = colorIndexOf(i, prizes);
            if (delayed) {
                addScheduleCallback(record->appearTime, whileAlive([this, i, prize, record, colour] {
                                        makePrize(i, prize, record, colour);
                                    }));
            } else {
                makePrize(i, prize, record, colour);
            }
        }
        return;
    }
    const auto def = scene_->getPosDef();
    if (!def || !def->prizes) return;
    for (std::size_t i = 0; i < def->prizes->size(); ++i) {
        const auto& place = (*def->prizes)[i];
        if (!place) continue;
        // Only the index is captured; the place is looked up and its x drawn when the prize
        // appears. A waiting spawn therefore draws after start() has reseeded the generator, since
        // steps run only from then on.
        addScheduleCallback(place->appearTime, whileAlive([this, i] { makeRandomPrize(i); }));
    }
}

void CraneSimulator::makePrize(std::size_t index, const Ref<ServicePrize>& prize,
                               const Ref<CraneObjPosData>& record, std::int32_t colour) {
    if (!scene_) return;
    const auto def = scene_->getCraneGameDef();
    auto object = make<FieldObject>(*scene_, world, FieldObject::Kind::Prize,
                                    index == 0 ? PrizeType::MAIN : PrizeType::SUB, prizeFilter);
    // The object is listed before its set-up, so a dispose() that happens during set-up reaches it
    // as well.
    fieldObjects.push_back(object);
    FieldObject::Placement placement{record->x,      record->y,     record->rot,
                                     record->rotVel, record->scale, record->mid};
    object->setupPrize(placement, prize, def ? def->prizeShapeType : FieldObject::PRIZE_SHAPE_SQUARE, colour);
}

// The list is emptied before the walk, so nothing that runs during removal can change the sequence
// being walked. Spawns still waiting in callbackList stay queued.
void CraneSimulator::removeAllObj() {
    for (const auto& object : std::exchange(fieldObjects, {})) {
        object->removeBody();
        object->dispose();
    }
}

// Local counterpart of makePrize: there is no prize record, the model id slot of the placement is
// 0, and the colour follows the index alone. The definition is fetched and the index checked again
// because steps may have passed since scheduling.
void CraneSimulator::makeRandomPrize(std::size_t index) {
    if (!scene_) return;
    const auto def = scene_->getPosDef();
    if (!def || !def->prizes || index >= def->prizes->size()) return;
    const auto& place = *(*def->prizes)[index];
    const auto game = scene_->getCraneGameDef();
    auto object = make<FieldObject>(*scene_, world, FieldObject::Kind::Prize,
                                    index == 0 ? PrizeType::MAIN : PrizeType::SUB, prizeFilter);
    fieldObjects.push_back(object);
    FieldObject::Placement placement{randomX(place.basex, place.rndOffx),
                                     static_cast<double>(place.y),
                                     place.rot,
                                     place.rotVel,
                                     place.scale,
                                     0};
    object->setupPrize(placement, nullptr, game ? game->prizeShapeType : FieldObject::PRIZE_SHAPE_SQUARE,
                       colorIndexOf(index, nullptr));
}

// Follows the same scheme as createPrizeLoop, but all obstacles of a call share one prizeType and
// the index plays no part in it.
void CraneSimulator::createObstacle(std::int32_t prizeType, const std::vector<Ref<CraneObjPosData>>* records,
                                    bool delayed) {
    if (!scene_) return;
    if (records) {
        for (const auto& record : *records) {
            if (!record) continue;
            if (delayed) {
                addScheduleCallback(record->appearTime, whileAlive([this, prizeType, record] {
                                        makeObstacle(prizeType, record);
                                    }));
            } else {
                makeObstacle(prizeType, record);
            }
        }
        return;
    }
    const auto def = scene_->getPosDef();
    if (!def || !def->obstacles) return;
    for (std::size_t i = 0; i < def->obstacles->size(); ++i) {
        const auto& place = (*def->obstacles)[i];
        if (!place) continue;
        addScheduleCallback(place->appearTime,
                            whileAlive([this, prizeType, i] { makeRandomObstacle(prizeType, i); }));
    }
}

void CraneSimulator::makeObstacle(std::int32_t prizeType, const Ref<CraneObjPosData>& record) {
    if (!scene_) return;
    // Obstacles get no filter, unlike prizes, which share prizeFilter.
    auto object = make<FieldObject>(*scene_, world, FieldObject::Kind::Obstacle, prizeType, nullptr);
    fieldObjects.push_back(object);
    object->setupObstacle({record->x, record->y, record->rot, record->rotVel, record->scale, record->mid},
                          record->id);
}

void CraneSimulator::makeRandomObstacle(std::int32_t prizeType, std::size_t index) {
    if (!scene_) return;
    const auto def = scene_->getPosDef();
    if (!def || !def->obstacles || index >= def->obstacles->size()) return;
    const auto& place = *(*def->obstacles)[index];
    // x is drawn before the id, and an id is drawn only from a non-empty list. Both draws come
    // from the shared generator, so changing their order or number changes all later results for
    // the same seed.
    const double x = randomX(place.basex, place.rndOffx);
    std::int32_t id = 0;
    if (place.rndIds && !place.rndIds->empty()) {
        const auto& ids = *place.rndIds;
        const auto at =
            static_cast<std::size_t>(MersenneTwister::getFloat() * static_cast<double>(ids.size()));
        // A draw of 0.5 over 3 ids gives 1.5, cut to index 1. The min keeps a draw that reaches 1
        // on the last id. Without a list the id stays 0.
        id = ids[std::min(at, ids.size() - 1)];
    }
    auto object = make<FieldObject>(*scene_, world, FieldObject::Kind::Obstacle, prizeType, nullptr);
    fieldObjects.push_back(object);
    object->setupObstacle({x, static_cast<double>(place.y), place.rot, place.rotVel, place.scale, 0}, id);
}

// A world has one crane: once it exists, further calls are ignored, even with other records.
void CraneSimulator::createCrane(const std::vector<Ref<CraneObjPosData>>* records) {
    if (!scene_ || crane) return;
    crane = make<CraneObject>(*scene_, world);
    crane->setupNormalCrane(records);
}

void CraneSimulator::setSuccessPercent(int percent) {
    if (crane) crane->setSuccessPercent(percent);
}

// Maps tagged contact pairs to calls on the crane. An effect gets its two bodies in the order of
// the tags given, which is why some use the first and others the second.
void CraneSimulator::setupBodyListener() {
    const auto on = [this](Phase phase, Contact contact, physics::Tag first, physics::Tag second,
                           std::function<void(CraneObject&, const Ref<Body>&, const Ref<Body>&)> effect) {
        world->listen(this, phase, contact, first, second,
                      [this, effect = std::move(effect)](const Ref<Body>& a, const Ref<Body>& b) {
                          // The crane is looked up at contact time, so listeners may be registered
                          // before createCrane. Contacts without a live crane are dropped.
                          if (crane && !crane->isDisposed()) effect(*crane, a, b);
                      });
    };
    using B = const Ref<Body>&;
    on(Phase::Ongoing, Contact::Collision, CT::NORMAL_COLLISION, CT::CRANE_ARM,
       [](CraneObject& c, B, B) { c.touchingAnyBody(); });
    on(Phase::End, Contact::Collision, CT::NORMAL_COLLISION, CT::CRANE_ARM,
       [](CraneObject& c, B, B) { c.releaseAnyBody(); });
    on(Phase::Begin, Contact::Collision, CT::NORMAL_COLLISION, CT::CRANE_BODY,
       [](CraneObject& c, B, B) { c.touchCraneBody(); });
    on(Phase::Ongoing, Contact::Collision, CT::FLOOR_COLLISION, CT::CRANE_ARM,
       [](CraneObject& c, B, B) { c.touchArmAndFloor(); });
    // The sensor copy is also stopped while it overlaps the arm, besides telling the crane that
    // the arm pierces a prize.
    on(Phase::Ongoing, Contact::Sensor, CT::CB_SENSOR_LIMIT_ARM, CT::CRANE_ARM,
       [](CraneObject& c, B copy, B) {
           c.piercePrize();
           copy->setVelocity({0, 0});
       });
    on(Phase::Ongoing, Contact::Sensor, CT::NORMAL_COLLISION, CT::CB_SENSOR_TOP,
       [](CraneObject& c, B object, B) { c.ongoingSensorTop(object); });
    on(Phase::End, Contact::Sensor, CT::NORMAL_COLLISION, CT::CB_SENSOR_TOP,
       [](CraneObject& c, B object, B) { c.offSensorTop(object); });
    on(Phase::Ongoing, Contact::Sensor, CT::NORMAL_COLLISION, CT::CB_SENSOR_MID,
       [](CraneObject& c, B object, B) { c.ongoingSensorMid(object); });
    on(Phase::End, Contact::Sensor, CT::NORMAL_COLLISION, CT::CB_SENSOR_MID,
       [](CraneObject& c, B object, B) { c.offSensorMid(object); });
    on(Phase::Ongoing, Contact::Sensor, CT::NORMAL_COLLISION, CT::CB_SENSOR_BTM,
       [](CraneObject& c, B object, B) { c.ongoingSensorBtm(object); });
    on(Phase::End, Contact::Sensor, CT::NORMAL_COLLISION, CT::CB_SENSOR_BTM,
       [](CraneObject& c, B object, B) { c.offSensorBtm(object); });
    on(Phase::Ongoing, Contact::Sensor, CT::NORMAL_COLLISION, CT::CB_SENSOR_LEFT,
       [](CraneObject& c, B, B) { c.ongoingSensorLeft(); });
    on(Phase::End, Contact::Sensor, CT::NORMAL_COLLISION, CT::CB_SENSOR_LEFT,
       [](CraneObject& c, B, B) { c.offSensorLeft(); });
    on(Phase::Ongoing, Contact::Sensor, CT::NORMAL_COLLISION, CT::CB_SENSOR_RIGHT,
       [](CraneObject& c, B, B) { c.ongoingSensorRight(); });
    on(Phase::End, Contact::Sensor, CT::NORMAL_COLLISION, CT::CB_SENSOR_RIGHT,
       [](CraneObject& c, B, B) { c.offSensorRight(); });
    // The x passed on belongs to the second body, the one tagged CB_SENSOR_REGION, not to the
    // static wall.
    on(Phase::Ongoing, Contact::Sensor, CT::REGION_LEFT, CT::CB_SENSOR_REGION,
       [](CraneObject& c, B, B region) { c.touchOnRegionLeft(region->position().x); });
    on(Phase::Ongoing, Contact::Sensor, CT::REGION_RIGHT, CT::CB_SENSOR_REGION,
       [](CraneObject& c, B, B region) { c.touchOnRegionRight(region->position().x); });
    on(Phase::Ongoing, Contact::Sensor, CT::REGION_UP, CT::CB_SENSOR_REGION,
       [](CraneObject& c, B, B) { c.touchOnRegionUp(); });
    on(Phase::End, Contact::Sensor, CT::REGION_LEFT, CT::CB_SENSOR_REGION,
       [](CraneObject& c, B, B) { c.touchOffRegionLeft(); });
    on(Phase::End, Contact::Sensor, CT::REGION_RIGHT, CT::CB_SENSOR_REGION,
       [](CraneObject& c, B, B) { c.touchOffRegionRight(); });
    on(Phase::End, Contact::Sensor, CT::REGION_UP, CT::CB_SENSOR_REGION,
       [](CraneObject& c, B, B) { c.touchOffRegionUp(); });
    on(Phase::Ongoing, Contact::Sensor, CT::REGION_UP_BRAKE, CT::CRANE_BODY,
       [](CraneObject& c, B, B) { c.touchOnRegionUpBrake(); });
    on(Phase::End, Contact::Sensor, CT::REGION_UP_BRAKE, CT::CRANE_BODY,
       [](CraneObject& c, B, B) { c.touchOffRegionUpBrake(); });
    on(Phase::Ongoing, Contact::Sensor, CT::REGION_LEFT_BRAKE, CT::CRANE_BODY,
       [](CraneObject& c, B, B) { c.touchOnRegionLeftBrake(); });
    on(Phase::End, Contact::Sensor, CT::REGION_LEFT_BRAKE, CT::CRANE_BODY,
       [](CraneObject& c, B, B) { c.touchOffRegionLeftBrake(); });
    // Registered directly rather than through `on`, so a prize that reaches the goal counts
    // whether or not a crane exists.
    world->listen(this, Phase::Begin, Contact::Sensor, CT::REGION_GET, CT::PRIZE,
                  [this](const Ref<Body>&, const Ref<Body>& body) { enterGoal(body); });
    // Both normal bodies and floor bodies trigger the crane's limit, hence two registrations with
    // the same effect.
    on(Phase::Begin, Contact::Sensor, CT::CB_SENSOR_LIMIT_CENTER, CT::NORMAL_COLLISION,
       [](CraneObject& c, B, B) { c.touchCraneLimit(); });
    on(Phase::Begin, Contact::Sensor, CT::CB_SENSOR_LIMIT_CENTER, CT::FLOOR_COLLISION,
       [](CraneObject& c, B, B) { c.touchCraneLimit(); });
}

// Counts a body that reaches the goal, at most once by its serial. Bombs and bodies without a
// model id add nothing to gotModelIds but still join prizeObjects. prizeGeted holds just the
// latest type, so a second entry before the scene reads it replaces the first.
void CraneSimulator::enterGoal(const Ref<Body>& body) {
    if (!scene_ || !counted.insert(body->serial()).second) return;
    const auto* info = infoOf(*body);
    if (info && info->modelId && !info->isBomb) gotModelIds.push_back(*info->modelId);
    prizeObjects.push_back(body);
    prizeGeted = info ? info->prizeType : PrizeType::NONE;
    const auto object = info ? info->fieldObject.lock() : nullptr;
    // A body with no living field object stops here: it is counted, but anyGot is not reported and
    // no removal is planned.
    if (!object) return;
    scene_->anyGot();
    // anyGot hands control to the scene, which may dispose this world and so null scene_.
    if (!scene_) return;
    // The body stays in the world for half a second after entry. The callback holds the object
    // itself, so it still exists then even if it has left fieldObjects.
    scene_->delayedCall(GOAL_REMOVAL_SECONDS, whileAlive([object] { object->removeBody(); }));
}

std::int32_t CraneSimulator::getPrizeGeted() {
    // Reading resets the value, so a type is reported once.
    return std::exchange(prizeGeted, PrizeType::NONE);
}

void CraneSimulator::start() {
    if (!scene_) return;
    // Time before this call is not simulated: the first update() measures from here.
    lastUpdateTime = scene_->now();
    running = true;
    MersenneTwister::setSeed(static_cast<std::uint32_t>(lastUpdateTime));
}

// Turns the time since the last call into whole 16 ms steps and carries the rest over. With 5 ms
// carried and 30 ms elapsed, 35 ms give two steps and leave 3 ms, so simulated time does not drift
// with the frame rate.
bool CraneSimulator::update() {
    if (!running || !scene_) return false;
    const std::int32_t now = scene_->now();
    // Subtracting as unsigned keeps the difference right when the millisecond clock wraps past the
    // int32 limit.
    std::int32_t elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(now) -
                                                     static_cast<std::uint32_t>(lastUpdateTime)) +
                           carryOverTime;
    lastUpdateTime = now;
    // A step can dispose the world through a callback, so the state is tested before the next one.
    while (elapsed >= STEP_MILLIS && !isDisposed()) {
        elapsed -= STEP_MILLIS;
        step();
    }
    // If the clock moved back, the negative rest is dropped instead of delaying later steps.
    carryOverTime = std::max(elapsed, 0);
    return !isDisposed();
}

// The order matters: contacts from the world step reach the crane before its own update, and
// objects that are due appear before the crane moves. The checks between stages guard against a
// dispose() from a callback.
void CraneSimulator::step() {
    world->step();
    if (isDisposed()) return;
    runSchedule();
    if (isDisposed()) return;
    if (crane) {
        // Left wins when both directions are held. moveStop is called on every step without a
        // direction, not only when a key is released.
        if (isCraneLeftMove) {
            crane->moveLeft();
        } else if (isCraneRightMove) {
            crane->moveRight();
        } else {
            crane->moveStop();
        }
        crane->update();
    }
    if (isDisposed()) return;
    ++stepCount;
    if (stepCount >= nextStepCount4RecordMoveObj) {
        // During an upload, recording is put off one step at a time until it ends. After a
        // recording the next is due 60 steps later, which is 960 ms of game time.
        if (scene_->sendingObjData()) {
            nextStepCount4RecordMoveObj = stepCount + 1;
        } else {
            scene_->recordMoveObj(world->awakeBodies());
            nextStepCount4RecordMoveObj = stepCount + INTERVAL_RECORD_MOVE_OBJ;
        }
    }
}

void CraneSimulator::addScheduleCallback(std::int32_t steps, std::function<void()> callback) {
    if (isDisposed()) return;
    // The callback runs inside this call, before it returns, so callers must be ready for its
    // effects at once.
    if (steps <= 0) {
        callback();
        return;
    }
    callbackList.push_back({steps, std::move(callback)});
}

// Counts down the waiting callbacks and runs those that reach 0: an entry queued with 3 before a
// step fires in the third step from then. The list is moved out first because callbacks may
// schedule more. New entries land in the fresh callbackList and are first counted in the next
// step.
void CraneSimulator::runSchedule() {
    auto walking = std::exchange(callbackList, {});
    std::vector<Scheduled> kept;
    for (auto& entry : walking) {
        // After a dispose() from a callback, the remaining entries are dropped without running.
        if (isDisposed()) return;
        if (--entry.remaining > 0) {
            kept.push_back(std::move(entry));
        } else {
            entry.callback();
        }
    }
    if (isDisposed()) return;
    // Entries added during the walk go behind the older ones, so callbacks due in the same step
    // run in the order they were queued.
    kept.insert(kept.end(), std::make_move_iterator(callbackList.begin()),
                std::make_move_iterator(callbackList.end()));
    callbackList = std::move(kept);
}

void CraneSimulator::craneLeftOn() {
    // The sound plays only when the flag changes from off to on, so repeated calls while the
    // button is held stay silent. The movement itself happens in step().
    if (std::exchange(isCraneLeftMove, true) || !scene_) return;
    scene_->playEffect("se_002");
}

void CraneSimulator::craneRightOn() {
    if (std::exchange(isCraneRightMove, true) || !scene_) return;
    scene_->playEffect("se_002");
}

void CraneSimulator::craneStopOn() {
    isCraneLeftMove = false;
    isCraneRightMove = false;
}

bool CraneSimulator::craneStartOn() {
    return crane && crane->prizeCatchStart();
}

bool CraneSimulator::isCraneControlable() const {
    return crane && crane->isControlableState();
}

// The bomb appears at the crane's current position, so nothing happens without a crane. The
// earlier bomb is disposed before the new one is made, so at most one is held here.
void CraneSimulator::createBomb(std::int32_t prizeType, std::int32_t modelId, bool explode,
                                const std::vector<Ref<CraneItemEffectBombExpDef>>* explosion) {
    if (!scene_ || !crane) return;
    if (bomb) bomb->dispose();
    bomb = make<BombObject>(*this, prizeType);
    const Point at = crane->getCranePos(true);
    bomb->setupBomb(at.x, at.y, 0, modelId, explode, explosion);
}

void CraneSimulator::vibrateFloor(const CraneItemEffectQuake* quake) {
    if (!scene_) return;
    // The effect is copied because the caller's pointer need not live as long as the timers that
    // use it.
    auto effect = quake ? std::make_shared<CraneItemEffectQuake>(*quake) : builtInQuake();
    // Drag goes from 0.03 to 1 for the whole world while the quake lasts; quakeInterval restores
    // it at the end.
    world->setLinearDrag(EFFECT_LINEARDRAG);
    for (const auto& floor : floorBodies)
        floor->setSurfaceVelocity({effect->surfaceVelx, effect->surfaceVely});
    if (effect->zeroGravity) setAllObjectMassZero();
    scene_->shakeField(*effect);
    scene_->playEffect("punch");
    scene_->delayedCall(effect->surfaceIntervalSec, whileAlive([this, effect] { quakeInterval(effect, 0); }));
}

// One beat of the quake: scales the floor's current velocity, then either plans the next beat or
// restores the world. It runs only through whileAlive timers, which do nothing after dispose(), so
// it relies on scene_ being set.
void CraneSimulator::quakeInterval(Ref<CraneItemEffectQuake> quake, int loop) {
    for (const auto& floor : floorBodies) {
        const auto velocity = floor->surfaceVelocity();
        const Point next{velocity.x * quake->surfaceVelxByLoop, velocity.y * quake->surfaceVelyByLoop};
        // Factors above 1 grow the speed at each beat; a product that is no longer finite is
        // skipped and the floor keeps its last velocity.
        if (std::isfinite(next.x) && std::isfinite(next.y)) floor->setSurfaceVelocity(next);
    }
    ++loop;
    // `loop` starts at 0 and the test includes the limit, so there are surfaceLoopNum + 1 beats.
    // The last one ends the quake.
    if (loop <= quake->surfaceLoopNum) {
        scene_->delayedCall(quake->surfaceIntervalSec,
                            whileAlive([this, quake, loop] { quakeInterval(quake, loop); }));
        return;
    }
    for (const auto& floor : floorBodies) floor->setSurfaceVelocity({0, 0});
    // Masses are reset even when the quake did not zero them. The scene is told last, once floor,
    // masses and drag are back to normal.
    setAllObjectMassDefault();
    world->setLinearDrag(DEFAULT_WORLDLINEARDRAG);
    scene_->itemEffectFinished(true);
}

void CraneSimulator::setAllObjectMassZero() {
    for (const auto& object : fieldObjects) object->setMassZero();
}

void CraneSimulator::setAllObjectMassDefault() {
    // The default mass depends on the kind. Only prizes and obstacles are in this list, so the
    // bomb and the crane are not touched here.
    for (const auto& object : fieldObjects) {
        object->setMass(object->kind() == FieldObject::Kind::Prize ? FieldObject::MASS_PRIZE
                                                                   : FieldObject::MASS_OBSTACLE);
    }
}

std::int32_t CraneSimulator::getTouchObjInfo(Point point, double scale) const {
    // A zoom that is zero, negative or not finite would give a useless radius, so it counts as no
    // hit. A zoom of 2 searches within 100 units.
    if (isDisposed() || !std::isfinite(scale) || scale <= 0) return -1;
    const auto body = TracedBodies::pickDynamicBodyInCircle(*world, point, TOUCH_RADIUS * scale,
                                                            prizeFilter.get(), [](const Body& candidate) {
                                                                const auto* info = infoOf(candidate);
                                                                // Bodies without info pass this test, and if one is
                                                                // picked the result is -1, the same as for no hit.
                                                                return !info || !info->isSensorCopy;
                                                            });
    if (!body) return -1;
    const auto* info = infoOf(*body);
    return info && info->modelId ? *info->modelId : -1;
}

// scene_ is cleared first, so methods reached while the parts are being disposed see that the play
// is over and return. Clearing the schedule also releases what its callbacks hold. The crane, bomb
// and objects go before the world they live in.
void CraneSimulator::onDispose() {
    scene_ = nullptr;
    callbackList.clear();
    if (crane) crane->dispose();
    if (bomb) bomb->dispose();
    for (const auto& object : fieldObjects) object->dispose();
    world->dispose();
    Object::onDispose();
}

}  // namespace zubrix
