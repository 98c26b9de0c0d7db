/*
 * Joins a mission's progress to its definition in the installed setting file and derives the goal
 * from the two.
 */
#include "data/MissionObjData.h"

#include "data/GameSetting.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/record/MissionProgress.h"

namespace zubrix {

MissionObjData::MissionObjData(std::int32_t missionCount, Ref<const MissionProgress> progress)
    : mp(std::move(progress)) {
    const auto& setting = GameSetting::def();
    const auto found =
        setting ? setting->missionMap.find(mp->missionId) : decltype(setting->missionMap.end())();
    // Leaves mDef null and goal 0. The null test comes first because without a file there is no
    // map to compare with.
    if (!setting || found == setting->missionMap.end() || !found->second) return;
    mDef = found->second;
    // In a group of 5 missions, the one that asks for the others has goal 4.
    goal = mDef->type == MissionDef::TYPE_CLEAR_OTHER ? missionCount - 1 : mDef->goal;
}

}  // namespace zubrix
