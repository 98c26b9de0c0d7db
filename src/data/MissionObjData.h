#pragma once

#include <cstdint>

#include "platform/core/Object.h"

namespace zubrix {

struct MissionDef;
struct MissionProgress;

// One row of a mission tab: the server's progress and the mission's definition, which the setting file
// may lack (the row is then drawn empty, with goal 0).
struct MissionObjData {
    // missionCount is the number of missions in the progress's group: a mission that asks to clear the
    // group's others is cleared at that count minus 1.
    MissionObjData(std::int32_t missionCount, Ref<const MissionProgress> progress);

    std::int32_t goal = 0;
    Ref<const MissionProgress> mp;
    Ref<const MissionDef> mDef;
};

}  // namespace zubrix
