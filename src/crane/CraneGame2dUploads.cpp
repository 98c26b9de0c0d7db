// The crane game scene: the snapshots of the moving bodies that the server keeps for the play.
#include <algorithm>
#include <cmath>
#include <memory>

#include "crane/CraneGame2d.h"
#include "data/CranePlayStartInfoWrapper.h"
#include "data/compati/record/CraneObjMoveDataC2S.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "phys/BodyInfo.h"
#include "platform/physics/Body.h"

namespace zubrix {

namespace {

// A crane body that moved less than this since the last snapshot is left out of the next one.
constexpr double CRANE_STILL_X = 0.4;
constexpr double CRANE_STILL_Y = 11;

}  // namespace

bool CraneGame2d::isRecordingPhase(int phase) {
    switch (phase) {
        case PHASE_CHECK_NONE:
        case PHASE_WAIT_CRANE_END:
        case PHASE_WAIT_OBJ_STOP:
        case PHASE_SELECT_POS_FIX:
        case PHASE_SEND_CHARGE_TIME_EXTEND_BEFORE:
        case PHASE_CHECK_CHARGE_BEFORE:
        case PHASE_SEND_CHARGE_BEFORE:
        case PHASE_CHECK_CTRL_BY_ITEM: return true;
        default: return false;
    }
}

void CraneGame2d::recordMoveObj(const std::vector<Ref<physics::Body>>& awakeBodies) {
    if (awakeBodies.empty() || !moveData || !isRecordingPhase(checkPhase)) return;
    std::vector<Ref<CraneObjPosDataSimple>> poses;
    for (const auto& body : awakeBodies) {
        const auto* info = body ? infoOf(*body) : nullptr;
        if (!info || !info->modelId) continue;
        const Point at = body->position();
        if (info->isCraneBody) {
            const auto [stored, firstSight] = pastCranePosMap.try_emplace(*info->modelId, at);
            const Point before = stored->second;
            stored->second = at;
            // A crane body is sent only once it has moved since the snapshot before.
            if (firstSight ||
                (std::abs(at.x - before.x) < CRANE_STILL_X && std::abs(at.y - before.y) < CRANE_STILL_Y))
                continue;
        }
        auto pose = std::make_shared<CraneObjPosDataSimple>();
        pose->mid = static_cast<std::int8_t>(*info->modelId);
        pose->x = at.x;
        pose->y = at.y;
        pose->rot = body->rotation();
        pose->rotVel = body->angularVelocity();
        poses.push_back(std::move(pose));
    }
    if (poses.empty()) return;
    auto snapshot = std::make_shared<CraneObjPosDataC2S>();
    snapshot->posDatas = std::move(poses);
    snapshot->sequence = ++sequenceObjMove;
    snapshot->playNum = std::max<std::int32_t>(1, playInfo ? playInfo->info().playNum : 0);
    if (!moveData->posDatas) moveData->posDatas.emplace();
    moveData->posDatas->push_back(std::move(snapshot));
}

}  // namespace zubrix
