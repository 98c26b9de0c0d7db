#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/physics/Tags.h"

namespace zubrix {

namespace physics {
class Body;
class World;
struct Filter;
}  // namespace physics

struct CraneObjPosData;
struct CraneItemEffectBombExpDef;
struct CraneItemEffectQuake;
struct ServicePrize;
class BombObject;
class CraneObject;
class CraneSimulatorListener;
class FieldObject;

// The placeholders of a stage layout from which the static field is built: rectangles in design points, by
// their top-left corner. The optional ones have defaults under the top of the play field.
struct FieldLayout {
    Rectangle regionLeft;
    Rectangle regionRight;
    Rectangle regionFloor;
    Rectangle regionGet;
    std::optional<Rectangle> regionCeling;
    std::optional<Rectangle> regionUpBrake;
};

// The physics world of one crane game: the static field, the prizes, obstacles and bomb, the crane, the
// contact rules and the goal, advanced in fixed steps of 16 ms of game time.
//
// The scene builds the play through it (field, objects, crane, listeners), starts it, and calls update() once
// a frame. Nothing of a world outlives dispose(): scheduled spawns, the goal's removals, the quake's and the
// bomb's timers and late prize pictures then do nothing.
class CraneSimulator : public Object {
public:
    static constexpr int STEP_MILLIS = 16;
    static constexpr double GRAVITY = 1600;
    static constexpr double DEFAULT_WORLDLINEARDRAG = 0.03;
    static constexpr double EFFECT_LINEARDRAG = 1;
    static constexpr double ANGULAR_DRAG = 0.03;
    static constexpr int INTERVAL_RECORD_MOVE_OBJ = 60;
    static constexpr double FIELD_WIDTH = 960;
    static constexpr double GOAL_REMOVAL_SECONDS = 0.5;
    static constexpr double TOUCH_RADIUS = 50;

    explicit CraneSimulator(CraneSimulatorListener& scene);
    ~CraneSimulator() override;

    const Ref<physics::World>& getSpace() const { return world; }

    void setupFloorBody(const FieldLayout& layout);
    // Without records, the prizes of the position definition at random places. `prizes` pairs with the
    // records; a missing prize is none.
    void createPrizeLoop(const std::vector<Ref<ServicePrize>>* prizes,
                         const std::vector<Ref<CraneObjPosData>>* records, bool delayed = true);
    void createObstacle(std::int32_t prizeType, const std::vector<Ref<CraneObjPosData>>* records,
                        bool delayed = true);
    // `records` are the three crane parts by index (0 left arm, 1 right arm, 2 core), or none.
    void createCrane(const std::vector<Ref<CraneObjPosData>>* records);
    const Ref<CraneObject>& getCraneObject() const { return crane; }
    void setSuccessPercent(int percent);
    void setupBodyListener();

    // The world begins to run from the game clock's present, and reseeds the shared generator with it.
    void start();
    // Runs the steps that are due; false, doing nothing, until start().
    bool update();

    // The type of the last object that entered the goal since the last call, or PrizeType::NONE.
    std::int32_t getPrizeGeted();
    // The lists themselves, which the scene empties as it reports and presents.
    std::vector<std::int32_t>& getGotModelIds() { return gotModelIds; }
    std::vector<Ref<physics::Body>>& getPrizeObjects() { return prizeObjects; }

    void craneLeftOn();
    void craneRightOn();
    void craneStopOn();
    // Whether the descent began; only a controllable crane starts one.
    bool craneStartOn();
    bool isCraneControlable() const;
    std::int32_t getStepCount() const { return stepCount; }

    // Replaces any earlier bomb, whose body leaves the world. `explosion` none: the scene's default.
    void createBomb(std::int32_t prizeType, std::int32_t modelId, bool explode,
                    const std::vector<Ref<CraneItemEffectBombExpDef>>* explosion);
    const Ref<BombObject>& getBomb() const { return bomb; }
    // The quake: the floor carries what rests on it to and fro. None: the built-in quake.
    void vibrateFloor(const CraneItemEffectQuake* quake);
    void setAllObjectMassZero();
    void setAllObjectMassDefault();
    // The model id of the object under a tap at `point` (world coordinates), within a radius that grows with
    // the zoom `scale`; -1 for none. A sensor copy is never picked.
    std::int32_t getTouchObjInfo(Point point, double scale) const;

    // Runs `callback` in the `steps`-th step from now; at once for 0 or less.
    void addScheduleCallback(std::int32_t steps, std::function<void()> callback);

    const std::vector<Ref<FieldObject>>& getFieldObjects() const { return fieldObjects; }
    // Takes every prize and obstacle out of the world and disposes it.
    void removeAllObj();
    const std::vector<Ref<physics::Body>>& getFloorBodies() const { return floorBodies; }
    CraneSimulatorListener* scene() const { return scene_; }

protected:
    void onDispose() override;

private:
    struct Scheduled {
        std::int32_t remaining;
        std::function<void()> callback;
    };

    void step();
    void runSchedule();
    void makePrize(std::size_t index, const Ref<ServicePrize>& prize, const Ref<CraneObjPosData>& record,
                   std::int32_t colour);
    void makeRandomPrize(std::size_t index);
    void makeObstacle(std::int32_t prizeType, const Ref<CraneObjPosData>& record);
    void makeRandomObstacle(std::int32_t prizeType, std::size_t index);
    std::int32_t colorIndexOf(std::size_t index, const std::vector<Ref<ServicePrize>>* prizes) const;
    void enterGoal(const Ref<physics::Body>& body);
    void quakeInterval(Ref<CraneItemEffectQuake> quake, int loop);
    Ref<physics::Body> addRegion(const Rectangle& rectangle, bool sensor, bool floor, physics::Tag tag);

    CraneSimulatorListener* scene_;
    Ref<physics::World> world;
    bool running = false;
    std::int32_t lastUpdateTime = 0;
    std::int32_t carryOverTime = 0;
    std::int32_t stepCount = 0;
    std::int32_t nextStepCount4RecordMoveObj;
    bool isCraneLeftMove = false;
    bool isCraneRightMove = false;
    std::vector<Scheduled> callbackList;
    std::int32_t prizeGeted;
    std::vector<std::int32_t> gotModelIds;
    std::vector<Ref<physics::Body>> prizeObjects;
    // Serials of the bodies that the goal has counted: an object that falls in again counts once.
    std::set<std::uint64_t> counted;
    Ref<CraneObject> crane;
    Ref<BombObject> bomb;
    std::vector<Ref<FieldObject>> fieldObjects;
    std::vector<Ref<physics::Body>> floorBodies;
    Ref<physics::Filter> prizeFilter;
};

}  // namespace zubrix
