/*
 * Checks the mission dialog with groups built by hand instead of fetched: which tabs and rows it
 * makes of them, how swipes move between tabs, and when the first-time guide appears. Small
 * builders make missions and wrap them as wire values, and the fixture opens a dialog on them and
 * reads back the rows on screen. The guide hangs on a flag in the local data, which the fixture
 * clears before each test so that the guide stays out of the way; the last test sets it again.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "data/MissionObjData.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/ItemParam.h"
#include "data/compati/record/MissionGroupProgress4Client.h"
#include "data/compati/record/MissionProgress.h"
#include "platform/controls/List.h"
#include "platform/core/Trace.h"
#include "platform/display/DisplayObjectContainer.h"
#include "support/ServerApp.h"
#include "toolkit/display/GeneralGaugeZ2D.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/BasicTutorialManager.h"
#include "ui/MissionDialog.h"
#include "ui/MissionListItemRenderer.h"
#include "ui/TutorialPages.h"

namespace zubrix {
namespace {

// The progress value of a finished mission. It is no count: the row shows the full goal instead,
// as 102 shows "1/1" with a full gauge.
constexpr std::int32_t CLEARED = -1;

// Each mission carries a prize, the same for all, so tests differ only in id and progress.
Ref<MissionProgress> mission(std::int32_t id, std::int32_t progress) {
    auto entry = std::make_shared<MissionProgress>();
    entry->missionId = id;
    entry->progress = progress;
    entry->prize = std::make_shared<ItemParam>();
    entry->prize->kind = 2;
    entry->prize->num = 30;
    return entry;
}

// A restLimit of -1 means no limit, and the dialog then leaves its limit line empty.
WireValue group(std::int32_t restLimit, const std::vector<Ref<MissionProgress>>& missions) {
    auto record = std::make_shared<MissionGroupProgress4Client>();
    record->restLimit = restLimit;
    record->progresses = missions;
    return WireValue(record);
}

// Runs the dialog inside a started app, so layouts, settings and local data are the real ones and
// not stubs.
class MissionDialogTest : public testing::Test {
protected:
    // The members are built before SetUp runs, so the app is already up when the flag is written.
    void SetUp() override { DataStorage::getLocalData().setFlag(LocalData::MISSION_TUTORIAL, false); }

    // Returns once the dialog is on stage at full scale, plus half a second to settle. The check
    // is an EXPECT because ASSERT cannot be used in a function that returns a value, so a timeout
    // is reported but the test goes on.
    Ref<MissionDialog> open(WireValue::IntMap groups) {
        const auto dialog = make<MissionDialog>(WireValue(std::move(groups)));
        EXPECT_TRUE(app.waitUntil(
            [&] {
                return dialog->displaySprite() && dialog->displaySprite()->stage() &&
                       dialog->displaySprite()->scaleX() == 1;
            },
            "the missions"));
        app.frame(500);
        return dialog;
    }

    // Holds the renderers in use at the moment, not one for each mission: a long list has to be
    // scrolled to bring up the rest.
    std::vector<Ref<ListItemRenderer>> rows() const { return as<List>(app.find("list"))->activeRenderers(); }

    // "(none)" tells a missing field from one that is there but empty.
    static std::string text(const ListItemRenderer& row, const char* name) {
        const auto field = as<ColorTextField>(DisplayUtil::find(row, name));
        return field ? ColorTextField::getPlainText(field->text()) : "(none)";
    }

    static bool stamped(const ListItemRenderer& row) {
        return DisplayUtil::find(row, "imgClear")->isVisible();
    }

    // Must stay above the reference below, which is bound to the harness that this object gives
    // out; members are built in order of declaration.
    ServerApp server;
    Harness& app = *server;
};

// A daily group of five, one mission of which clears the others, beside a group that the setting file
// lacks, and a mission that it lacks, which comes last and empty.
TEST_F(MissionDialogTest, RowsShowTheirGoalsGaugesAndStampsAndUnknownEntriesCrashNothing) {
    // The sink outlives the test's body, to the app's end.
    const auto traced = std::make_shared<std::vector<std::string>>();
    setTraceSink([traced](std::string_view line) { traced->emplace_back(line); });
    // Only group 1 can become a tab: 77 has no definition, and 4 holds a plain number where a
    // group belongs. The missions go in out of order so that the sorting shows.
    const auto dialog = open({{1, group(105, {mission(999, 2), mission(103, CLEARED), mission(101, 1),
                                              mission(102, CLEARED), mission(201, 0)})},
                              {77, group(-1, {mission(401, 1)})},
                              {4, WireValue(12)}});
    ASSERT_EQ(dialog->tabs().size(), 1U);
    EXPECT_EQ(dialog->currentTabType(), 1);
    const auto shown = rows();
    ASSERT_EQ(shown.size(), 5U);
    struct Row {
        std::int32_t id;
        std::string progress;
        bool stamp;
        double gauge;
    };
    // By priority: 201 (40), 101 (30), 102 (20), 103 (10), then the unknown one.
    const std::vector<Row> expected = {{201, "0/10", false, 0},
                                       {101, "1/2", false, 0.5},
                                       {102, "1/1", true, 1},
                                       {103, "4/4", true, 1},
                                       {999, "", false, 0}};
    // The gauge is progress over goal: 101 stands at 1 of 2, hence 0.5, while a cleared mission is
    // full whatever its goal.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& row = *shown[i];
        const auto* data = std::any_cast<MissionObjData>(&row.data());
        ASSERT_TRUE(data);
        EXPECT_EQ(data->mp->missionId, expected[i].id);
        EXPECT_EQ(text(row, "txtProgress"), expected[i].progress) << expected[i].id;
        EXPECT_EQ(stamped(row), expected[i].stamp) << expected[i].id;
        EXPECT_NEAR(as<GeneralGaugeZ2D>(DisplayUtil::find(row, "gauge"))->percent(), expected[i].gauge, 1e-9);
    }
    // Empty and not "(none)": the row of the unknown mission still has its field, with nothing
    // written in it.
    EXPECT_EQ(text(*shown[4], "txtMission"), "");
    EXPECT_NE(std::find(traced->begin(), traced->end(), "undefined Mission. id:999"), traced->end());
    // Row 1 is mission 101, whose goal of 2 has to appear in its description.
    EXPECT_NE(text(*shown[1], "txtMission").find('2'), std::string::npos);

    // A swipe on the only tab goes nowhere.
    app.drag({500, 600}, {300, 610});
    app.frame(300);
    EXPECT_EQ(dialog->getCurrentTabIdx(), 0);
}

// A goal of zero must not lead to a division: it gives an empty gauge, or a full one when the
// mission is cleared.
TEST_F(MissionDialogTest, GaugesOfEveryGoal) {
    EXPECT_DOUBLE_EQ(MissionListItemRenderer::gaugeOf(0, 0), 0);
    EXPECT_DOUBLE_EQ(MissionListItemRenderer::gaugeOf(CLEARED, 0), 1);
    EXPECT_DOUBLE_EQ(MissionListItemRenderer::gaugeOf(1, 4), 0.25);
    EXPECT_DOUBLE_EQ(MissionListItemRenderer::gaugeOf(CLEARED, 4), 1);
}

// Swipes of more than 125 points sideways change the tab, unless they travel as far up or down; the ends
// stay where they are. A row that the list hands another mission keeps nothing of the one before.
TEST_F(MissionDialogTest, SwipesTurnTabsAndReusedRowsShowOnlyTheirOwnMission) {
    std::vector<Ref<MissionProgress>> many;
    // Every third entry is cleared while the ids alternate, so both 101 and 201 occur cleared (3
    // and 0) and open (1 and 2). A stamp left over from a reused row cannot pass as right by its
    // id.
    for (int i = 0; i < 12; ++i) many.push_back(mission(i % 2 ? 101 : 201, i % 3 == 0 ? CLEARED : 1));
    const auto dialog = open({{1, group(5, many)},
                              {2, group(203, {mission(201, 4)})},
                              {4, group(-1, {mission(401, 1), mission(402, CLEARED)})}});
    ASSERT_EQ(dialog->tabs().size(), 3U);
    EXPECT_EQ(dialog->tabs()[0].type, 1);
    EXPECT_EQ(std::get<std::string>(*app.find("txtLimit")->property("text")).empty(), false);

    const auto list = as<List>(app.find("list"));
    // Going to the last of the twelve makes the list hand its rows to other missions.
    list->scrollToDisplayIndex(11);
    app.frame(500);
    for (const auto& row : rows()) {
        const auto* data = std::any_cast<MissionObjData>(&row->data());
        ASSERT_TRUE(data);
        EXPECT_EQ(stamped(*row), data->mp->progress == CLEARED) << row->index();
    }

    // Drags from a fixed point by the given offset, lets the turn finish and gives the type of the
    // tab then shown. Types are not indices: 1, 2 and 4 sit at 0, 1 and 2.
    const auto swipe = [&](double dx, double dy) {
        app.drag({320, 500}, {320 + dx, 500 + dy});
        app.frame(400);
        return dialog->currentTabType();
    };
    EXPECT_EQ(swipe(130, 20), 1);
    // 126 down is still less than the 130 sideways, yet it is enough to keep the tab.
    EXPECT_EQ(swipe(-130, 126), 1);
    EXPECT_EQ(swipe(-130, 20), 2);
    EXPECT_EQ(swipe(-130, 20), 4);
    EXPECT_EQ(swipe(-130, 20), 4);
    EXPECT_EQ(dialog->getCurrentTabIdx(), 2);
    EXPECT_EQ(swipe(130, -20), 2);
    // No limit, no line.
    EXPECT_EQ(swipe(-130, 0), 4);
    EXPECT_EQ(std::get<std::string>(*app.find("txtLimit")->property("text")), "");
}

// The guide comes over the first opening only, and its flag goes only once it is on screen.
TEST_F(MissionDialogTest, TheGuideShowsOnceAndAnEarlyCloseKeepsItForNextTime) {
    auto& local = DataStorage::getLocalData();
    local.setFlag(LocalData::MISSION_TUTORIAL, true);
    // Made directly, since open() would wait for the full zoom and the close has to come before
    // that.
    const auto early = make<MissionDialog>(WireValue(WireValue::IntMap{{1, group(5, {mission(101, 1)})}}));
    ASSERT_TRUE(app.waitUntil([&] { return early->displaySprite() != nullptr; }, "the dialog"));
    early->procClose();
    app.waitUntil([&] { return early->isDisposed(); }, "the close");
    // A full second more, in which a guide still pending after the close would turn up.
    app.frame(1000);
    EXPECT_TRUE(local.flag(LocalData::MISSION_TUTORIAL));
    EXPECT_FALSE(app.find("TutorialMissionLayout"));

    const auto dialog = open({{1, group(5, {mission(101, 1)})}});
    ASSERT_TRUE(app.waitUntil([&] { return app.find("TutorialMissionLayout") != nullptr; }, "the guide"));
    EXPECT_FALSE(local.flag(LocalData::MISSION_TUTORIAL));
    // Reading the data back from storage shows that the cleared flag was saved, not just changed
    // in memory.
    DataStorage::loadLocalData();
    EXPECT_FALSE(DataStorage::getLocalData().flag(LocalData::MISSION_TUTORIAL));
    const auto pages = dialog->tutorial()->pages();
    // One tap for each page, the last of which ends the guide. The pause outlasts the page lock by
    // 50 ms, so the next tap is not lost to it.
    for (std::size_t page = 0; page < pages->pages().size(); ++page) {
        app.tap("btnNext");
        app.frame(TutorialPages::PAGE_LOCK_SECONDS * 1000 + 50);
    }
    ASSERT_TRUE(app.waitUntil([&] { return !app.find("TutorialMissionLayout"); }, "the guide to go"));
    dialog->procClose();
    app.waitUntil([&] { return dialog->isDisposed(); }, "the close");
}

}  // namespace
}  // namespace zubrix
