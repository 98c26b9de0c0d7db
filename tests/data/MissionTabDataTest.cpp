/*
 * Checks how mission groups are turned into tabs. The helpers put mission and group definitions
 * into the fixture's setting file and build the progress records, and fromGroups() then joins the
 * two into sorted tabs with sorted rows.
 */
#include "SettingFixture.h"
#include "data/MissionTabData.h"
#include "data/compati/record/MissionGroupProgress4Client.h"
#include "data/compati/record/MissionProgress.h"

namespace zubrix {
namespace {

struct MissionTabDataTest : test::SettingFixture {
    void mission(std::int32_t id, std::int16_t type, std::int32_t goal, std::int32_t priority) {
        auto def = std::make_shared<MissionDef>();
        def->id = id;
        def->type = type;
        def->goal = goal;
        def->priority = priority;
        file->missionMap[id] = def;
    }
    void groupType(std::int32_t group, std::int8_t type) {
        auto def = std::make_shared<MissionGroupDef>();
        def->id = group;
        def->type = type;
        file->missionGroupMap[group] = def;
    }
    static Ref<MissionGroupProgress4Client> group(std::int32_t restLimit,
                                                  std::vector<std::int32_t> missions) {
        auto progress = std::make_shared<MissionGroupProgress4Client>();
        progress->restLimit = restLimit;
        // The list is optional, so it has to be created before anything is added, even for a group
        // without missions.
        progress->progresses.emplace();
        for (const std::int32_t id : missions) {
            auto mp = std::make_shared<MissionProgress>();
            mp->missionId = id;
            progress->progresses->push_back(mp);
        }
        return progress;
    }
};

TEST_F(MissionTabDataTest, BuildsOneSortedTabPerGroupType) {
    texts({{"mission.type.name.1", "Daily"}});
    // Only type 4 gets a priority, and that puts its tab ahead of type 1.
    file->dict->others["mission.type.priority.4"] = WireValue(9);
    mission(1, MissionDef::TYPE_CREDIT, 10, 1);
    mission(2, MissionDef::TYPE_CLEAR_OTHER, 50, 5);
    mission(3, MissionDef::TYPE_LOGIN, 1, 1);
    mission(4, MissionDef::TYPE_ROULETTE, 3, 0);
    groupType(10, 1);
    groupType(11, 1);
    groupType(12, 4);

    // Mission 99 has no definition; group 13 none either.
    const auto tabs = MissionTabData::fromGroups(
        {{10, group(24, {99, 3, 2, 1})}, {11, group(48, {4})}, {12, group(-1, {1})}, {13, group(5, {1})}});
    // Groups 10 and 11 share type 1 and become one tab, and group 13 is left out for want of a
    // definition.
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[0].type, 4);
    EXPECT_EQ(tabs[0].priority, 9);
    EXPECT_EQ(tabs[0].name, "?mission.type.name.4");
    EXPECT_EQ(tabs[1].name, "Daily");
    EXPECT_EQ(tabs[1].index, 1);
    // The merged tab shows the 24 of group 10, not the 48 of group 11.
    EXPECT_EQ(tabs[1].restLimit, 24);

    std::vector<std::pair<std::int32_t, std::int32_t>> rows;
    for (const auto& row : tabs[1].progresses) rows.emplace_back(row.mp->missionId, row.goal);
    // Rows go by falling priority: 5, 1, 1, 0, then the undefined mission 99 with goal 0. Missions
    // 1 and 3 tie, and 1 comes first although the group lists 3 before it. Mission 2 shows 3
    // instead of its defined goal of 50.
    EXPECT_EQ(rows,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 3}, {1, 10}, {3, 1}, {4, 3}, {99, 0}}));
}

}  // namespace
}  // namespace zubrix
