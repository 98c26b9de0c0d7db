#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

namespace zubrix {

namespace physics {
class Body;
}  // namespace physics

struct CraneItemEffectBombExpDef;
class CraneSimulator;

// The bomb item: a body dropped from the crane that, when it is to explode, fizzes after 2 s and bursts 1 s
// later into short-lived particles that knock the objects about while they are nearly weightless.
//
// Disposing takes the bomb and its particles out of the world and stops its timeline, so a replaced bomb
// leaves nothing behind.
class BombObject : public Object {
public:
    static constexpr double MASS = 0.1;
    static constexpr double SHAPE_SCALE = 0.6;
    static constexpr double DROP_BELOW = 50;
    static constexpr double FIZZ_SECONDS = 2;
    static constexpr double BURST_SECONDS = 1;
    static constexpr double PARTICLE_RADIUS = 10;
    static constexpr int PARTICLE_EDGES = 10;
    static constexpr std::int32_t PARTICLE_MASK = -1149;
    static constexpr const char* PICTURE = "object0@ob_7";

    BombObject(CraneSimulator& simulator, std::int32_t prizeType);
    ~BombObject() override;

    // Places the bomb 50 points below (x, y). Without `explode` it stays a plain body. `explosion` none: the
    // scene's default.
    void setupBomb(double x, double y, double rotation, std::int32_t modelId, bool explode,
                   const std::vector<Ref<CraneItemEffectBombExpDef>>* explosion);

    // None when the atlas lacks the bomb's picture.
    const Ref<physics::Body>& getBody() const { return body; }
    const std::vector<Ref<physics::Body>>& getParticles() const { return particles; }
    bool hasExploded() const { return exploded; }

protected:
    void onDispose() override;

private:
    void explode(std::vector<Ref<CraneItemEffectBombExpDef>> explosion);
    void addParticle(const CraneItemEffectBombExpDef& def, const Point& at);
    void finishExplosion();

    CraneSimulator* simulator;
    std::int32_t prizeType;
    Ref<physics::Body> body;
    std::vector<Ref<physics::Body>> particles;
    bool exploded = false;
    bool effectRunning = false;
};

}  // namespace zubrix
