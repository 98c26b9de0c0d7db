/*
 * Drops a bomb body into the crane world and, if asked, takes it through a timed fuse to a burst
 * of particles. setupBomb() chains two delayed calls that lead to explode(), which swaps the body
 * for particles and alters the world's drag and the objects' masses. finishExplosion() puts both
 * back when the animation ends. effectRunning marks the span in which they are altered, so that
 * either the end of the animation or disposal undoes them.
 */
#include "phys/BombObject.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "data/compati/def/CraneItemEffectBombExpDef.h"
#include "phys/BodyInfo.h"
#include "phys/CraneConstants.h"
#include "phys/CraneSimulator.h"
#include "phys/CraneSimulatorListener.h"
#include "phys/TracedBodies.h"
#include "platform/physics/AlphaView.h"
#include "platform/physics/Body.h"
#include "platform/physics/World.h"

namespace zubrix {

namespace {

constexpr physics::Material BOMB_MATERIAL{0, 1.4, 0.25, 1};

bool isPositive(double value) {
    return std::isfinite(value) && value > 0;
}

}  // namespace

BombObject::BombObject(CraneSimulator& simulator, std::int32_t prizeType)
    : simulator(&simulator), prizeType(prizeType) {}

BombObject::~BombObject() = default;

void BombObject::setupBomb(double x, double y, double rotation, std::int32_t modelId, bool explodes,
                           const std::vector<Ref<CraneItemEffectBombExpDef>>* explosion) {
    auto* scene = simulator ? simulator->scene() : nullptr;
    // A bomb is set up once: body stays set even after the burst, so a second call does nothing.
    if (!scene || body) return;
    const auto picture = scene->picture(PICTURE);
    if (!picture) return;
    body = TracedBodies::create(PICTURE, *picture);
    // A body without shapes could not collide. It is dropped before the world or the scene hears
    // of it, and getBody() then gives none.
    if (body->shapeCount() == 0) {
        body = nullptr;
        return;
    }
    scene->playBombAnimation("start", nullptr);
    body->setRotation(std::isfinite(rotation) ? rotation : 0);
    // The y axis points down, so a crane at y 100 puts the bomb at 150.
    body->setPosition({x, y + DROP_BELOW});
    body->setMass(MASS);
    body->scaleShapes(SHAPE_SCALE, SHAPE_SCALE);
    body->setMaterial(BOMB_MATERIAL);
    physics::Filter filter;
    filter.collisionGroup = CollisionGroup::PRIZE;
    body->setFilter(filter);
    BodyInfo info;
    info.prizeType = prizeType;
    info.isBomb = true;
    info.bomb = std::static_pointer_cast<BombObject>(refOf(this));
    info.modelId = modelId > 0 ? modelId : scene->generateModelId4LocalPlay();
    body->userData() = info;
    simulator->getSpace()->add(body);
    scene->playEffect("battle_heal");
    body->addTag(CallbackType::NORMAL_COLLISION);
    body->addTag(CallbackType::PRIZE);
    scene->registerBody(body);
    if (!explodes) return;
    // Copied, because the caller's vector may be gone when the delayed calls run; the copy then
    // moves from one callback to the next.
    auto definitions = explosion ? *explosion : scene->defaultBombExplosion();
    scene->delayedCall(FIZZ_SECONDS, whileAlive([this, definitions = std::move(definitions)]() mutable {
                           auto* current = simulator ? simulator->scene() : nullptr;
                           if (!current) return;
                           current->playBombAnimation("start_loop", nullptr);
                           current->delayedCall(BURST_SECONDS,
                                                whileAlive([this, definitions = std::move(definitions)] {
                                                    explode(definitions);
                                                }));
                       }));
}

void BombObject::explode(std::vector<Ref<CraneItemEffectBombExpDef>> explosion) {
    auto* scene = simulator ? simulator->scene() : nullptr;
    if (!scene || exploded) return;
    exploded = true;
    effectRunning = true;
    const auto& world = simulator->getSpace();
    world->remove(body);
    world->setLinearDrag(CraneSimulator::EFFECT_LINEARDRAG);
    scene->playEffect("exp2");
    simulator->setAllObjectMassZero();
    // The body has left the world but is still owned here, so its position can serve as the centre
    // of the burst.
    const Point at = body->position();
    for (const auto& def : explosion) {
        if (def) addParticle(*def, at);
    }
    scene->playBombAnimation("exp", whileAlive([this] { finishExplosion(); }));
}

void BombObject::addParticle(const CraneItemEffectBombExpDef& def, const Point& at) {
    // A definition with such values is skipped before a body is built from it; the other
    // definitions still burst.
    if (!isPositive(def.mass) || !isPositive(def.scale) || !std::isfinite(def.velocity) ||
        !std::isfinite(def.yOffSet) || !std::isfinite(def.time)) {
        return;
    }
    // With y pointing down, 90 degrees gives an impulse of (0, velocity), which is straight down,
    // and 0 degrees points right.
    const double angle = def.angle * std::numbers::pi / 180;
    auto particle = make<physics::Body>(physics::BodyType::Dynamic);
    particle->addPolygon(physics::regularPolygon(PARTICLE_RADIUS, PARTICLE_EDGES));
    particle->setPosition({at.x, at.y + def.yOffSet});
    particle->scaleShapes(def.scale, def.scale);
    particle->setMass(def.mass);
    particle->setMaterial(BOMB_MATERIAL);
    BodyInfo info;
    info.prizeType = PrizeType::BOMB;
    particle->userData() = info;
    // The mass must be set by now, since the speed gained is the impulse divided by the mass: 100
    // on a mass of 2 gives 50.
    particle->applyImpulse({std::cos(angle) * def.velocity, std::sin(angle) * def.velocity});
    particle->setGravityMass(0);
    physics::Filter filter;
    filter.collisionGroup = CollisionGroup::BOMB_ITEM;
    // The mask is every bit but 4, 8, 16, 32, 64 and 1024, which add up to 1148. Particles thus
    // meet the border and the prizes, but not the crane, the floor or one another.
    filter.collisionMask = PARTICLE_MASK;
    particle->setFilter(filter);
    simulator->getSpace()->add(particle);
    particles.push_back(particle);
    simulator->scene()->delayedCall(def.time, whileAlive([this, particle] {
                                        if (simulator) simulator->getSpace()->remove(particle);
                                    }));
}

void BombObject::finishExplosion() {
    if (!simulator || !std::exchange(effectRunning, false)) return;
    auto* scene = simulator->scene();
    simulator->getSpace()->setLinearDrag(CraneSimulator::DEFAULT_WORLDLINEARDRAG);
    if (scene) scene->bombDisposed();
    simulator->setAllObjectMassDefault();
    if (scene) scene->itemEffectFinished(true);
}

void BombObject::onDispose() {
    if (simulator) {
        const auto& world = simulator->getSpace();
        if (body) world->remove(body);
        for (const auto& particle : particles) world->remove(particle);
        // A bomb disposed in mid-burst gets no finishExplosion(), so the drag and the masses are
        // put back here.
        if (effectRunning) {
            world->setLinearDrag(CraneSimulator::DEFAULT_WORLDLINEARDRAG);
            simulator->setAllObjectMassDefault();
        }
        if (auto* scene = simulator->scene()) scene->bombDisposed();
    }
    simulator = nullptr;
    Object::onDispose();
}

}  // namespace zubrix
