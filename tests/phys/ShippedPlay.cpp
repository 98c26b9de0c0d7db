/*
 * Plays one credit in a simulated world and condenses it into an Outcome. run() builds the field
 * and lets it settle, hands the crane its per-credit values, plays over the main prize, then waits
 * for rest before it judges the field and counts the prizes got. The two checks on bodies take a
 * const world, so a frame hook can call them as well.
 */
#include "ShippedPlay.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <random>

#include "CraneTestScene.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/CraneObjPosDef.h"
#include "data/compati/record/CraneObjPosData.h"
#include "phys/BodyInfo.h"
#include "phys/CraneConstants.h"
#include "phys/CraneObject.h"
#include "phys/FieldObject.h"
#include "platform/physics/Body.h"
#include "platform/physics/World.h"

namespace zubrix {
namespace {

constexpr int SETTLE_LIMIT_MS = 8000;
constexpr int REST_LIMIT_MS = 5000;
constexpr std::int8_t MAIN_PRIZE_MID = 1;

// Returns null when there is no main prize or it has no body yet, so run() can read the body's
// position from a non-null result.
const FieldObject* mainPrize(const CraneSimulator& world) {
    for (const auto& object : world.getFieldObjects())
        if (object->prizeType() == PrizeType::MAIN && object->getBody()) return object.get();
    return nullptr;
}

}  // namespace

bool allAsleep(const CraneSimulator& world) {
    // As the scene waits: on the awake bodies of the world, the crane's own aside (its frame and sensors
    // carry no record at all).
    for (const auto& body : world.getSpace()->awakeBodies()) {
        // The pointer form of any_cast gives null for a body without this record instead of
        // throwing.
        const auto* info = std::any_cast<BodyInfo>(&body->userData());
        if (info && !info->isCraneBody) return false;
    }
    return true;
}

bool fieldIsSound(const CraneSimulator& world) {
    for (const auto& body : world.getSpace()->bodies()) {
        if (body->type() == physics::BodyType::Static) continue;
        const auto p = body->position();
        // Comparisons with NaN are false, so the range tests alone would let it pass; isfinite
        // catches it.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < -200 || p.x > 1200 || p.y < 0 || p.y > 950) {
            return false;
        }
    }
    return true;
}

ShippedPlay::Outcome ShippedPlay::run() const {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    CraneTestScene scene;
    // The world seeds the shared generator from the clock, which places the obstacles.
    scene.clock += static_cast<std::int32_t>(seed) * 7919;
    scene.useShippedArt(stage);
    auto world = scene.buildWorld(true, stage);
    const auto records = scene.shippedPrizeRecords([&] { return unit(random); });
    world->createPrizeLoop(nullptr, &records);
    world->createObstacle(PrizeType::OBSTACLE, nullptr);
    world->createCrane(nullptr);
    world->setupBodyListener();
    world->start();
    bool inCredit = false;
    // The hook holds inCredit by reference, so the later changes of the flag reach it.
    if (everyFrame) scene.onFrame = [&] { everyFrame(*world, inCredit); };

    Outcome outcome;
    const auto objects = records.size() + (scene.posDef->obstacles ? scene.posDef->obstacles->size() : 0);
    // Sleep alone is not enough: prizes appear at different times, and the field may be asleep
    // between two drops.
    outcome.settled = scene.runUntil(
        [&] { return world->getFieldObjects().size() == objects && allAsleep(*world); }, SETTLE_LIMIT_MS);
    const auto* prize = mainPrize(*world);
    // Without a target no credit is played, and the remaining results keep their defaults, `sound`
    // = true among them.
    if (!prize) return outcome;
    auto crane = world->getCraneObject();
    crane->setRouletteWinState(winState);
    crane->rouletteSetting(3, false);
    crane->setPrizeFallTime(fallTime);
    crane->setCraneSideSpeed(static_cast<int>(scene.gameDef->craneSideSp));
    crane->setCranePushStressSp(scene.gameDef->pushStressSp);
    crane->setCranePushStressTime(scene.gameDef->pushStressTime);
    inCredit = true;
    // The position is read after settling, since the prize may have moved from its layout place.
    outcome.controllable = scene.playCredit(prize->getBody()->position().x);
    inCredit = false;
    outcome.restedAfterOpening = scene.runUntil([&] { return allAsleep(*world); }, REST_LIMIT_MS);
    scene.run(1000);
    outcome.sound = fieldIsSound(*world);
    const auto& got = world->getGotModelIds();
    outcome.mainGot = static_cast<int>(std::count(got.begin(), got.end(), MAIN_PRIZE_MID));
    const auto& shown = scene.craneAnimations;
    outcome.greatWinShown = std::find(shown.begin(), shown.end(), "catch_veryrare") != shown.end();
    return outcome;
}

}  // namespace zubrix
