/*
 * Builds the mission dialog's tabs from the server's groups. Groups are matched to their
 * definitions, gathered by type into tabs and filled with rows; then the rows of each tab are
 * sorted, then the tabs, and finally the tabs are numbered. The setting file must be installed
 * before a tab is constructed, since the constructor looks up its texts.
 */
#include "data/MissionTabData.h"

#include <algorithm>

#include "data/GameSetting.h"
#include "data/ZubrixUtil.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/record/MissionGroupProgress4Client.h"

namespace zubrix {

MissionTabData::MissionTabData(std::int32_t type, std::int32_t restLimit)
    : name(GameSetting::getUIText("mission.type.name." + std::to_string(type))),
      priority(GameSetting::getOtherInt("mission.type.priority." + std::to_string(type))),
      type(type),
      restLimit(restLimit) {}

std::vector<MissionTabData> MissionTabData::fromGroups(
    const std::map<std::int32_t, Ref<MissionGroupProgress4Client>>& groups) {
    std::vector<MissionTabData> tabs;
    if (!GameSetting::def()) return tabs;
    const auto& defs = GameSetting::def()->missionGroupMap;
    for (const auto& [groupId, group] : groups) {
        const auto def = defs.find(groupId);
        if (def == defs.end() || !def->second || !group) continue;
        // Two groups of one type share a tab: the first creates it, the second just adds its
        // missions.
        auto tab = std::find_if(tabs.begin(), tabs.end(),
                                [&](const MissionTabData& t) { return t.type == def->second->type; });
        if (tab == tabs.end())
            tab = tabs.insert(tabs.end(), MissionTabData(def->second->type, group->restLimit));
        // The tab already exists at this point, so a group without progresses can leave it empty.
        if (!group->progresses) continue;
        // The count is per group, not per tab, and includes null entries, because the goal of a
        // clear-the-others mission derives from it.
        const auto count = static_cast<std::int32_t>(group->progresses->size());
        for (const auto& progress : *group->progresses)
            if (progress) tab->addProgress(count, progress);
    }
    for (auto& tab : tabs) tab.sort();
    // Tabs that compare equal stay in ascending order of the group id that created them.
    std::stable_sort(tabs.begin(), tabs.end(), [](const MissionTabData& a, const MissionTabData& b) {
        return ZubrixUtil::compareMissionTabData(a, b) < 0;
    });
    // Numbered last, since sorting moves the tabs.
    for (std::size_t i = 0; i < tabs.size(); ++i) tabs[i].index = static_cast<std::int32_t>(i);
    return tabs;
}

void MissionTabData::addProgress(std::int32_t missionCount, Ref<const MissionProgress> progress) {
    progresses.emplace_back(missionCount, std::move(progress));
}

void MissionTabData::sort() {
    std::stable_sort(progresses.begin(), progresses.end(),
                     [](const MissionObjData& a, const MissionObjData& b) {
                         return ZubrixUtil::compareMissionObjData(a, b) < 0;
                     });
}

}  // namespace zubrix
