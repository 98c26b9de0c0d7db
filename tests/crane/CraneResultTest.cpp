#include <chrono>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "CraneCreditFixture.h"
#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "devserver/DevServer.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "support/ServerClock.h"

namespace zubrix {
namespace {

using States = CranePlayInfo;

// The prizes of the two-prize service.
constexpr std::int32_t FIRST_PRIZE = 1051;
constexpr std::int32_t SECOND_PRIZE = 1052;

class CraneResultTest : public CraneCreditFixture {
protected:
    bool presenting() const {
        const auto name = app->find("txtPrizeName");
        return name && name->isVisible() && name->stage();
    }
};

// A prize that reaches the goal during a credit is reported with the result, won on the server once, and
// presented with its name; the credit after it, which wins nothing, reports and presents nothing.
TEST_F(CraneResultTest, AWonPrizeIsReportedOnceAndPresentedWithItsName) {
    server->script().setForcedRoulette(false);
    const int stock = server->state().stock(SECOND_PRIZE);
    enterFirstCredit();
    descend();
    const auto prize = prizeObject(SECOND_PRIZE);
    ASSERT_TRUE(prize);
    dropIntoGoal(prize);

    ASSERT_TRUE(app->waitUntil([this] { return presenting(); }, "the presentation", 120000));
    const auto* info = std::any_cast<BodyInfo>(&prize->getBody()->userData());
    EXPECT_TRUE(shows(info->prizeName.value_or("?")));
    EXPECT_EQ(server->state().stock(SECOND_PRIZE), stock - 1);
    // The continue panel opens beneath the presentation, whose touch layer covers it.
    waitForState(States::STATE_WAIT_CONTINUE);
    EXPECT_EQ(crane->displayTouchPhase(), CraneGame2d::PHASE_TOUCH_PRIZE_GET);
    app->tap("quad4DisplayTouch");
    ASSERT_TRUE(app->waitUntil([this] { return crane->displayTouchPhase() == CraneGame2d::PHASE_TOUCH_NONE; },
                               "the presentation to close"));
    expectBalancesAsServer();

    // A second credit: a loss, with nothing to report.
    tapIn("spriteContinue", "btnYes");
    waitForState(States::STATE_PLAYING);
    descend();
    waitForState(States::STATE_WAIT_CONTINUE, 120000);
    EXPECT_FALSE(presenting());
    EXPECT_EQ(server->state().stock(SECOND_PRIZE), stock - 1);
    expectBalancesAsServer();
}

// A prize stays won when the scene is left in the middle of its presentation: the resumed play asks the
// next credit, and nothing is counted twice.
TEST_F(CraneResultTest, LeavingDuringAPresentationKeepsTheWin) {
    server->script().setForcedRoulette(false);
    const int stock = server->state().stock(SECOND_PRIZE);
    enterFirstCredit();
    descend();
    const auto prize = prizeObject(SECOND_PRIZE);
    ASSERT_TRUE(prize);
    dropIntoGoal(prize);
    ASSERT_TRUE(app->waitUntil([this] { return presenting(); }, "the presentation", 120000));

    loseConnectionAndResume();
    waitForState(States::STATE_WAIT_CONTINUE);
    EXPECT_FALSE(presenting());
    EXPECT_EQ(server->state().stock(SECOND_PRIZE), stock - 1);
    expectBalancesAsServer();
}

// Both prizes in one credit win the whole service: each is presented, the last in first, and the play ends
// with its message at the prize list.
TEST_F(CraneResultTest, WinningEveryPrizeEndsThePlayAfterThePresentation) {
    server->script().setForcedRoulette(false);
    enterFirstCredit();
    descend();
    const auto first = prizeObject(FIRST_PRIZE);
    const auto second = prizeObject(SECOND_PRIZE);
    ASSERT_TRUE(first && second);
    const auto nameOf = [](const Ref<FieldObject>& object) {
        return std::any_cast<BodyInfo>(&object->getBody()->userData())->prizeName.value_or("?");
    };
    const auto firstName = nameOf(first);
    const auto secondName = nameOf(second);
    dropIntoGoal(first);
    ASSERT_TRUE(
        app->waitUntil([this] { return crane->getSimulator()->getPrizeObjects().size() == 1; }, "one in"));
    dropIntoGoal(second);

    ASSERT_TRUE(app->waitUntil([&] { return shows(secondName); }, "the last one in", 120000));
    app->tap("quad4DisplayTouch");
    ASSERT_TRUE(app->waitUntil([&] { return shows(firstName); }, "the first one in"));
    EXPECT_FALSE(shows(GameSetting::getUIText("play.all.get"))) << "the end waits for the presentation";
    app->tap("quad4DisplayTouch");
    ASSERT_TRUE(app->waitUntil([&] { return shows(GameSetting::getUIText("play.all.get")); }, "the end"));
    answerMessage();
    ASSERT_TRUE(app->waitUntil([this] { return atPrizeList(); }, "the prize list"));
    EXPECT_EQ(*prizeListService, TWIN_SERVICE);
    EXPECT_FALSE(server->state().runningPlay(accountId()));
}

// A prize won as the server goes into maintenance is still presented; the play then ends for the maintenance.
TEST_F(CraneResultTest, AWinDuringMaintenanceIsPresentedBeforeThePlayStops) {
    server->script().setForcedRoulette(false);
    enterFirstCredit();
    descend();
    const auto prize = prizeObject(SECOND_PRIZE);
    ASSERT_TRUE(prize);
    const auto name = std::any_cast<BodyInfo>(&prize->getBody()->userData())->prizeName.value_or("?");
    dropIntoGoal(prize);
    server->script().setMaintenance(true);

    ASSERT_TRUE(app->waitUntil([&] { return shows(name); }, "the presentation", 120000));
    const auto stop = GameSetting::getUIText("maintenance.stop.continue");
    EXPECT_FALSE(shows(stop)) << "the stop waits for the presentation";
    app->tap("quad4DisplayTouch");
    ASSERT_TRUE(app->waitUntil([&] { return shows(stop); }, "the maintenance stop"));
    answerMessage();
    ASSERT_TRUE(app->waitUntil([this] { return atPrizeList(); }, "the prize list"));
    EXPECT_FALSE(server->state().runningPlay(accountId()));
}

// A result that reaches the server after the credit's time is not counted: the player hears that it came
// too late, nothing is presented, and the bodies behind it are not presented with any later result.
TEST_F(CraneResultTest, AResultThatCameTooLateIsNotPresented) {
    server->script().setForcedRoulette(false);
    const int stock = server->state().stock(SECOND_PRIZE);
    enterFirstCredit();
    descend();
    const auto prize = prizeObject(SECOND_PRIZE);
    ASSERT_TRUE(prize);
    dropIntoGoal(prize);
    ASSERT_TRUE(
        app->waitUntil([this] { return !crane->getSimulator()->getPrizeObjects().empty(); }, "the goal"));
    server->script().advanceClock(std::chrono::hours(1));

    ASSERT_TRUE(app->waitUntil([this] { return shows(GameSetting::getUIText("play.err.receive.time.over")); },
                               "the late notice", 120000));
    EXPECT_TRUE(crane->getSimulator()->getPrizeObjects().empty()) << "the late bodies are dropped";
    EXPECT_FALSE(presenting());
    EXPECT_EQ(server->state().stock(SECOND_PRIZE), stock);
    EXPECT_FALSE(server->state().runningPlay(accountId()));
}

// The server goes down while a prize is on its way into the goal, and comes back. The report that it never
// answered is kept in the local store until an answer is read: a retry once the server is back goes on with
// the same session; otherwise the report goes first after the next login, even after a restart of the
// client, and the player is told what became of it, counted while the credit's time allowed or not.
enum class Back { Retry, ThroughTheTitle, AfterARestartTooLate };

struct LostReport {
    const char* name;
    Back back;
};

void PrintTo(const LostReport& c, std::ostream* out) {
    *out << c.name;
}

class LostReportTest : public CraneResultTest, public testing::WithParamInterface<LostReport> {
protected:
    // The server stops; its clock stops with it, as the clock of a server that keeps its sessions would
    // not run ahead of them while nothing is served.
    void serverDown() {
        stoppedAtMs = server->script().nowMs();
        app->setTimeFollower({});
        server.reset();
    }
    // The server comes back at the address, its clock going on from where it stopped.
    void serverBack(const devserver::ListenAddress& address) {
        server = std::make_unique<devserver::DevServer>(config(address));
        auto& script = server->script();
        script.holdClock();
        script.advanceClock(std::chrono::milliseconds(stoppedAtMs - script.nowMs()));
        server->start();
        if (app) keepServerInStep(*app, script);
    }

    std::int64_t stoppedAtMs = 0;
    bool reportKept() const { return DataStorage::getLocalData().unreportedResult.has_value(); }
};

INSTANTIATE_TEST_SUITE_P(EachWayBack, LostReportTest,
                         testing::Values(LostReport{"retryOnceItIsBack", Back::Retry},
                                         LostReport{"throughTheTitle", Back::ThroughTheTitle},
                                         LostReport{"afterARestartTooLate", Back::AfterARestartTooLate}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LostReportTest, IsNeverLostWithoutAWord) {
    const auto back = GetParam().back;
    server->script().setForcedRoulette(false);
    const int stock = server->state().stock(SECOND_PRIZE);
    enterFirstCredit();
    descend();
    const auto prize = prizeObject(SECOND_PRIZE);
    ASSERT_TRUE(prize);
    dropIntoGoal(prize);
    const auto address = server->address();
    serverDown();
    ASSERT_TRUE(app->waitUntil([this] { return reportKept() && app->find("messageDialog"); },
                               "the connection question", 120000));
    EXPECT_EQ(messageText(), GameSetting::getUIText("message.connection.error"));

    if (back == Back::Retry) {
        serverBack(address);
        answerMessage();
        waitForState(States::STATE_WAIT_CONTINUE, 120000);
        EXPECT_FALSE(reportKept());
        EXPECT_EQ(server->state().stock(SECOND_PRIZE), stock - 1);
        expectBalancesAsServer();
        return;
    }
    if (back == Back::ThroughTheTitle) {
        ASSERT_TRUE(
            app->waitUntil([this] { return app->find("messageDialog")->scaleX() == 1; }, "the question"));
        tapIn("messageDialog", "btnNo");
        ASSERT_TRUE(app->waitUntil([this] { return title && Engine::getScene() == title; }, "the title"));
        serverBack(address);
    } else {
        // The client is killed and started again once the server is back.
        serverBack(address);
        // Past the credit's time and its grace: the server has ended the play.
        server->script().advanceClock(std::chrono::minutes(5));
        startApp();
        EXPECT_TRUE(reportKept());
    }
    logIn();
    ASSERT_TRUE(
        app->waitUntil([this] { return app->find("messageDialog") != nullptr; }, "the report's message"));
    const bool inTime = back == Back::ThroughTheTitle;
    EXPECT_EQ(messageText(),
              GameSetting::getUIText(inTime ? "play.unreported.caught" : "play.unreported.late"));
    EXPECT_FALSE(reportKept());
    EXPECT_EQ(server->state().stock(SECOND_PRIZE), inTime ? stock - 1 : stock);
    answerMessage();
    ASSERT_TRUE(app->waitUntil([] { return UserDataWrapper::data() != nullptr; }, "the login"));
    if (inTime) {
        // The login that follows resumes the play where the counted report has left it.
        ASSERT_TRUE(app->waitUntil([this] { return messageText() == GameSetting::getUIText("play.resume"); },
                                   "the resume's question"));
        answerMessage();
        ASSERT_TRUE(app->waitUntil([this] { return scene() != nullptr; }, "the resumed crane game"));
        crane = refOf(scene());
        waitForState(States::STATE_WAIT_CONTINUE);
    } else {
        EXPECT_FALSE(server->state().runningPlay(accountId()));
    }
    expectBalancesAsServer();
}

}  // namespace
}  // namespace zubrix
