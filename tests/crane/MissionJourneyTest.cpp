/*
 * Plays three credits against the development server and follows the mission they clear, from the
 * gift waiting on the server to the coins paid out and the rows of the mission dialog. playCredits
 * drives the play up to the scene's exit, and rowProgress turns a dialog row into a string to
 * compare. Server state and client display are both checked, since the reward is granted on one
 * and shown on the other.
 */
#include <string>

#include <gtest/gtest.h>

#include "PlayJourney.h"
#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "data/MissionObjData.h"
#include "data/compati/record/MissionProgress.h"
#include "devserver/Missions.h"
#include "devserver/State.h"
#include "platform/controls/List.h"
#include "platform/controls/ListItemRenderer.h"
#include "scene/prizelist/PrizeListScene.h"
#include "support/HomeScreen.h"
#include "ui/MissionDialog.h"

namespace zubrix {
namespace {

// Mission ids, matched against missionId in gifts and rows; the equal number of PlayJourney's
// SERVICE is a service id and unrelated.
constexpr int DAILY_CREDITS = 101;
constexpr int DAILY_CLEAR_OTHERS = 103;
constexpr const char* EXIT_DIALOG = "RecommendServicePanel";

class MissionJourney : public PlayJourney {
protected:
    // Plays credits of a play by touches, continuing between them, and leaves the play.
    void playCredits(int credits) {
        enterPlay();
        // Each round starts at an open question: enterPlay leaves the first one up, and playCredit
        // ends at the next.
        for (int credit = 0; credit < credits; ++credit) {
            app->tap(yesButton());
            ASSERT_TRUE(app->waitUntil([this] { return scene->getPlayState() == 4; }, "the credit"));
            playCredit();
        }
        // No, and then Yes to the question whether to stop.
        app->tap(noButton());
        ASSERT_TRUE(app->waitUntil([this] { return find(EXIT_DIALOG) && find(EXIT_DIALOG)->scaleX() == 1; },
                                   "the question whether to stop"));
        tapIn(EXIT_DIALOG, "btnYes");
        // leftFor is filled by the prize list route that SetUp installs, so that route must still
        // be in place here.
        ASSERT_TRUE(app->waitUntil([this] { return leftFor.has_value(); }, "the end of the play"));
    }

    // Gives for example "3/3 cleared", or a text in brackets while the list or the row is absent.
    // Those texts hold no slash, which lets a caller wait for one.
    std::string rowProgress(int missionId) const {
        const auto dialog = as<DisplayObjectContainer>(find("MissionDialog"));
        const auto list = dialog ? as<List>(DisplayUtil::find(*dialog, "list")) : nullptr;
        if (!list) return "(no list)";
        for (const auto& row : list->activeRenderers()) {
            // The pointer form of any_cast yields null for a row holding other data, so such rows
            // are passed over.
            const auto* data = std::any_cast<MissionObjData>(&row->data());
            if (data && data->mp->missionId == missionId) {
                const auto field = as<ColorTextField>(DisplayUtil::find(*row, "txtProgress"));
                return ColorTextField::getPlainText(field->text()) +
                       (DisplayUtil::find(*row, "imgClear")->isVisible() ? " cleared" : "");
            }
        }
        return "(no row)";
    }
};

// Three credits clear the daily credits; the prize list's mission key hands out the reward through the
// server before it shows the missions.
TEST_F(MissionJourney, PlaysClearAMissionWhoseRewardTheMissionKeyClaims) {
    // Three credits at 100 coins take 300 of these, so the play never stops for want of money.
    holdOnly({}, 1000);
    playCredits(3);
    auto& state = app.server->state();
    const auto waiting = state.gifts(accountId());
    ASSERT_EQ(waiting.size(), 1U);
    EXPECT_EQ(waiting[0].missionId, DAILY_CREDITS);

    SceneRoutes::get().prizeList = [](std::int32_t id) { return make<PrizeListScene>(id); };
    const auto list = HomeScreen::open(*app, -1);
    EXPECT_TRUE(find("imgPrize")->isVisible()) << "the mission key shows that a reward waits";
    // Read before the tap, because the mission key is what makes the server pay.
    const auto before = app.serverCoins();
    app->tap("btnMission");
    ASSERT_TRUE(app->waitUntil(
        [this] { return find("PresentDialog4Mission") && find("PresentDialog4Mission")->scaleX() == 1; },
        "the mission's reward"));
    tapIn("PresentDialog4Mission", "btnClose");
    ASSERT_TRUE(app->waitUntil([this] { return find("MissionDialog") && !find("PresentDialog4Mission"); },
                               "the missions"));
    EXPECT_EQ(app.serverCoins(), before + devserver::Missions::PRIZE_COINS);
    expectCoinsAsTheServer();
    EXPECT_TRUE(state.gifts(accountId()).empty());

    // The dialog can be up before its rows are filled.
    ASSERT_TRUE(app->waitUntil([this] { return rowProgress(DAILY_CREDITS).find('/') != std::string::npos; },
                               "the rows"));
    EXPECT_EQ(rowProgress(DAILY_CREDITS), "3/3 cleared");
    // The exact match also proves that this row shows no clear mark, as rowProgress would have
    // added " cleared".
    EXPECT_EQ(rowProgress(DAILY_CLEAR_OTHERS), "1/2");
    // The reward is the server's once: a second look lists none.
    const auto again = request(PacketUtil::create(VtvServletConstants::PACKET_MISSION_PROGRESS));
    EXPECT_TRUE(again.element(0).list().empty());
}

}  // namespace
}  // namespace zubrix
