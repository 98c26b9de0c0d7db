#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Object.h"

namespace zubrix {

namespace physics {
class Body;
class Joint;
class World;
struct Filter;
}  // namespace physics

struct ServicePrize;
class CraneSimulatorListener;

// A prize or an obstacle of the field: one dynamic body with a smaller copy of itself welded inside it as a
// sensor, through which the crane's arms feel that they reach into it.
//
// The bodies exist once the object is set up (a prize: once its picture has arrived); a placement whose scale
// is not positive and finite makes none. Disposing forgets the scene and the world, and a picture that
// arrives after it builds nothing.
class FieldObject : public Object {
public:
    enum class Kind { Prize, Obstacle };

    static constexpr double MASS_PRIZE = 1;
    static constexpr double MASS_OBSTACLE = 0.1;
    static constexpr double MASS_LIGHT = 0.01;
    static constexpr double MASS_COPY = 0.1;
    static constexpr double COPY_SCALE = 0.8;
    static constexpr double PRIZE_IMAGE_W = 60;
    static constexpr double PRIZE_IMAGE_H = 80;
    static constexpr std::int32_t PRIZE_SHAPE_SQUARE = 0;
    static constexpr std::int32_t PRIZE_SHAPE_OVAL = 2;
    static constexpr std::int32_t OBSTACLE_WITH_ITEM = 100;
    static constexpr double OBSTACLE_SCALE = 0.5;
    static constexpr const char* OVAL_PICTURE = "object0@bg_gray";

    // `filter` is shared by every prize and by the tap; an obstacle keeps a filter of its own.
    FieldObject(CraneSimulatorListener& scene, Ref<physics::World> world, Kind kind, std::int32_t prizeType,
                Ref<physics::Filter> filter);
    ~FieldObject() override;

    struct Placement {
        double x = 0;
        double y = 0;
        double rotation = 0;
        double rotationSpeed = 0;
        double scale = 1;
        // 0 or less: the scene numbers the object.
        std::int32_t modelId = 0;
    };

    void setupPrize(const Placement& placement, Ref<ServicePrize> prize, std::int32_t shape,
                    std::int32_t colorType);
    void setupObstacle(const Placement& placement, std::int32_t obstacleId);

    Kind kind() const { return kind_; }
    std::int32_t prizeType() const { return prizeType_; }
    std::int32_t colorType() const { return colorType_; }
    std::int32_t shape() const { return shape_; }
    // What its display needs: the obstacle's identifier (0 for a prize) and the placement's scale.
    std::int32_t obstacleId() const { return obstacleId_; }
    double scale() const { return scale_; }
    // The skeletal animation of a prize: "prize_loop", with the colour for an oval prize.
    std::string getPrizeAnimeName(bool practice) const;
    // What practice presents when the object is won, since local play has no prize pictures: the coloured
    // ground of a prize's colour type, the grey one of an obstacle.
    std::string getImageTutorial() const;
    // What stands in the field for a practice prize that is not oval, whose skeleton draws no body: a toy of
    // its colour. Empty for an obstacle.
    std::string practiceToyPicture() const;
    // None until set up.
    const Ref<physics::Body>& getBody() const { return body; }
    const Ref<physics::Body>& getMiniBody() const { return miniBody; }

    // Takes the bodies and their weld out of the world.
    void removeBody();
    void setMassZero();
    // Ignored for a mass that is not positive and finite.
    void setMass(double mass);

protected:
    void onDispose() override;

private:
    void buildPrize(const Placement& placement, const Ref<ServicePrize>& prize, std::int32_t shape);
    void finish(const Placement& placement);

    CraneSimulatorListener* scene;
    Ref<physics::World> world;
    Kind kind_;
    std::int32_t prizeType_;
    std::int32_t colorType_ = 0;
    std::int32_t shape_ = PRIZE_SHAPE_SQUARE;
    std::int32_t obstacleId_ = 0;
    double scale_ = 1;
    Ref<physics::Filter> filter;
    Ref<physics::Body> body;
    Ref<physics::Body> miniBody;
    Ref<physics::Joint> joint;
};

}  // namespace zubrix
