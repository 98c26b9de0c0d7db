#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/MissionObjData.h"
#include "platform/core/Object.h"

namespace zubrix {

struct MissionGroupProgress4Client;

// One tab of the mission dialog: the missions of every group of one type.
struct MissionTabData {
    // Looks up the tab's name and priority in the setting file.
    MissionTabData(std::int32_t type, std::int32_t restLimit);

    // The tabs of the groups in the answer, each sorted, in tab order with their index set. Groups that the
    // setting file does not define are left out; a tab takes the remaining time of its first group.
    static std::vector<MissionTabData> fromGroups(
        const std::map<std::int32_t, Ref<MissionGroupProgress4Client>>& groups);

    void addProgress(std::int32_t missionCount, Ref<const MissionProgress> progress);
    // By ZubrixUtil::compareMissionObjData.
    void sort();

    std::string name;
    std::int32_t priority = 0;
    std::int32_t type = 0;
    std::int32_t restLimit = 0;
    std::vector<MissionObjData> progresses;
    std::int32_t index = 0;
};

}  // namespace zubrix
