#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "CraneCreditFixture.h"
#include "crane/CraneContinuePanel.h"
#include "data/CranePlayStartInfoWrapper.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/TicketData4Client.h"
#include "devserver/Fault.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "net/HttpConnector.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Clock.h"
#include "support/CraneGameFixture.h"
#include "toolkit/display/ImageButton.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {
namespace {

using States = CranePlayInfo;

using CraneGameTest = CraneGameFixture;

TEST_F(CraneGameTest, OnePlayFromTheOpeningToThePrizeList) {
    server->script().setForcedRoulette(false);
    enterPlay(TWIN_SERVICE);
    // A tap fast-forwards the opening until the play waits for the position fix.
    ASSERT_TRUE(
        app->waitUntil([this] { return app->find("quad4DisplayTouch")->stage() != nullptr; }, "the layer"));
    app->tap("quad4DisplayTouch");
    EXPECT_EQ(Engine::timeScale(), 5);
    waitForState(States::STATE_WAIT_POS_FIX);
    EXPECT_EQ(Engine::timeScale(), 1);
    expectBalancesAsServer();

    tapIn("spriteContinue", "btnYes");
    waitForState(States::STATE_PLAYING);
    expectBalancesAsServer();
    // The start needs a move first.
    EXPECT_FALSE(as<ImageButton>(app->find("btnStart"))->isEnabled());
    const double before = crane->getSimulator()->getCraneObject()->getCranePos().x;
    hold("btnRight", 40);
    EXPECT_GT(crane->getSimulator()->getCraneObject()->getCranePos().x, before);
    ASSERT_TRUE(as<ImageButton>(app->find("btnStart"))->isEnabled());
    app->tap("btnStart");
    EXPECT_EQ(crane->getCheckPhase(), CraneGame2d::PHASE_WAIT_CRANE_END);
    // Once the crane goes down, a tap fast-forwards the credit until its result.
    ASSERT_TRUE(app->waitUntil(
        [this] { return crane->displayTouchPhase() == CraneGame2d::PHASE_TOUCH_CRANE_DOWN_SKIP; },
        "the descent"));
    app->tap("quad4DisplayTouch");
    EXPECT_EQ(Engine::timeScale(), 3);
    waitForState(States::STATE_WAIT_CONTINUE, 120000);
    EXPECT_EQ(Engine::timeScale(), 1);
    expectBalancesAsServer();

    // The continue decision times out: the play ends on the server and the prize list returns.
    answerMessage();
    expectBackAtPrizeList(TWIN_SERVICE);
}

// The shelf is drawn where its body stands: the slope's picture about its pivot at the machine's place.
TEST_F(CraneGameTest, TheSlopeIsDrawnWhereItsBodyStands) {
    enterPlay(TWIN_SERVICE);
    waitForState(States::STATE_WAIT_POS_FIX);
    const auto& slope = *crane->getCraneGameDef()->slopeDef;
    const auto image = as<Image>(DisplayUtil::find(*crane->getGameSprite(), "imgSlope"));
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->texture());
    const auto bounds = image->boundsIn(crane->getGameSprite().get());
    EXPECT_DOUBLE_EQ(bounds.x, slope.x - slope.pivotX);
    EXPECT_DOUBLE_EQ(bounds.y, slope.y - slope.pivotY);
    EXPECT_DOUBLE_EQ(bounds.width, image->texture()->width());
    EXPECT_DOUBLE_EQ(bounds.height, image->texture()->height());
}

// A decision before the first credit that runs out of time ends the play on the server.
TEST_F(CraneGameTest, ThePositionFixThatRunsOutEndsThePlay) {
    enterPlay(TWIN_SERVICE);
    waitForState(States::STATE_WAIT_POS_FIX);
    answerMessage();
    expectBackAtPrizeList(TWIN_SERVICE);
}

// The win table of the machine is read by all credits of the play, or by those since the last prize won.
TEST_F(CraneGameTest, TheRouletteCountsTheCreditsSinceThePrizeWhereTheMachineSaysSo) {
    enterPlay(TWIN_SERVICE);
    waitForState(States::STATE_WAIT_POS_FIX);
    auto& info = crane->getPlayInfo()->info();
    info.playNum = 5;
    info.playNumUntilGet = 1;
    const auto def = crane->getCraneGameDef();
    def->rouletteWinNumTable = Bytes{7, 1, 3, 255};
    def->resetPrizeGetWinMark = true;
    EXPECT_EQ(crane->rouletteGoodNum(), 7);
    def->resetPrizeGetWinMark = false;
    EXPECT_EQ(crane->rouletteGoodNum(), 3);
}

TEST_F(CraneGameTest, TheChargeWaitBeforeTheFirstCreditThatRunsOutEndsThePlay) {
    enterPlay(TWIN_SERVICE);
    waitForState(States::STATE_WAIT_POS_FIX);
    // What the panel asks for when the coins fall short of the credit.
    crane->procExtendContinueTime(true);
    waitForState(States::STATE_WAIT_CHARGE_INIT);
    EXPECT_EQ(crane->getCheckPhase(), CraneGame2d::PHASE_CHECK_CHARGE_BEFORE);
    // The charge wait lasts three minutes: they pass in frames of a second, as after a stall.
    for (int second = 0; second < 200 && !app->find("messageDialog"); ++second) app->frame(1000);
    ASSERT_TRUE(app->waitUntil([this] { return app->find("messageDialog") != nullptr; }, "the time-out"));
    answerMessage();
    expectBackAtPrizeList(TWIN_SERVICE);
}

TEST_F(CraneGameTest, ACreditThatRunsOutStartsTheCraneByItself) {
    server->script().setForcedRoulette(false);
    playUntil(TWIN_SERVICE, States::STATE_PLAYING);
    restartAndResume();
    waitForState(States::STATE_PLAYING);
    ASSERT_TRUE(app->waitUntil([this] { return crane->getCheckPhase() == CraneGame2d::PHASE_WAIT_CRANE_END; },
                               "the start by time-out"));
    EXPECT_EQ(crane->restTime(), 0);
    waitForState(States::STATE_WAIT_CONTINUE, 120000);
    expectBalancesAsServer();
}

// A frame that passes both alarm thresholds at once, as after a stall, sounds both alarms in that frame.
TEST_F(CraneGameTest, OneFramePastBothThresholdsSoundsBothAlarms) {
    enterPlay(TWIN_SERVICE);
    waitForState(States::STATE_WAIT_POS_FIX);
    tapIn("spriteContinue", "btnYes");
    waitForState(States::STATE_PLAYING);
    const auto owner = make<Object>();
    std::vector<std::string> sounds;
    Audio::started().connect(owner.get(),
                             [&](const SoundChannel& channel) { sounds.push_back(channel.sound().name()); });
    ASSERT_GT(crane->restTime(), 10000);
    // The countdown reads the frame time of the frame before, so the stall shows in the frame after it.
    app->frame(static_cast<double>(crane->restTime() - 2000));
    app->frame();
    ASSERT_LE(crane->restTime(), 3000);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "alarm"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "alarm2"), 1);
    app->frame();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "alarm") +
                  std::count(sounds.begin(), sounds.end(), "alarm2"),
              2);
}

// The server's refusals of a credit, before the first (packet 21) and after one (packet 15).
struct Refusal {
    std::int32_t before;
    std::int32_t code;
};

class RefusalTest : public CraneGameFixture, public testing::WithParamInterface<Refusal> {};

INSTANTIATE_TEST_SUITE_P(
    FirstAndNextCredit, RefusalTest,
    testing::Values(Refusal{States::STATE_WAIT_POS_FIX, -4}, Refusal{States::STATE_WAIT_POS_FIX, -5},
                    Refusal{States::STATE_WAIT_POS_FIX, -6}, Refusal{States::STATE_WAIT_CONTINUE, -4},
                    Refusal{States::STATE_WAIT_CONTINUE, -5}, Refusal{States::STATE_WAIT_CONTINUE, -6}));

TEST_P(RefusalTest, LeavesTheDecisionOpenOrEndsForMaintenance) {
    const auto& c = GetParam();
    const bool first = c.before == States::STATE_WAIT_POS_FIX;
    playUntil(TWIN_SERVICE, c.before);
    restartAndResume();
    waitForState(c.before);
    ASSERT_TRUE(app->waitUntil([this] { return crane->getContinuePanel()->visible(); }, "the panel"));
    const int phase = crane->getCheckPhase();
    if (c.code == -4) {
        // A ticket that the client still counts but the server no longer holds.
        std::int32_t held = 0;
        for (const auto& [id, data] : crane->getHasTicketMap())
            if (data && data->num > 0) held = id;
        ASSERT_NE(held, 0);
        crane->setSelectTicket(GameSetting::getTicketDef(held));
        server->state().addTickets(accountId(), held, -server->state().tickets(accountId())[held]);
    }
    if (c.code == -5) server->script().setMaintenance(true);
    if (c.code == -6) {
        // Coins that the client still counts but the server no longer holds.
        crane->setSelectTicket(nullptr);
        const auto account = server->state().account(accountId());
        ASSERT_TRUE(server->state().charge(accountId(), account->paidCoins + account->freeCoins));
    }
    tapPanelYes();
    if (c.code == -5) {
        answerMessage();
        ASSERT_TRUE(app->waitUntil([this] { return atPrizeList(); }, "the prize list"));
        EXPECT_EQ(*prizeListService, TWIN_SERVICE);
        expectBalancesAsServer();
        return;
    }
    // The refused credit leaves the decision where it was, with the server's balances.
    if (c.code == -4 || first) answerMessage();
    ASSERT_TRUE(app->waitUntil([&] { return crane->getCheckPhase() == phase; }, "the decision again"));
    EXPECT_EQ(crane->getPlayState(), c.before);
    ASSERT_TRUE(app->waitUntil([this] { return crane->getContinuePanel()->visible(); }, "the panel again"));
    if (c.code == -6 && !first) {
        EXPECT_EQ(crane->getContinuePanel()->type(), CraneContinuePanel::TYPE_NOTENOUGH_MONEY);
    }
    expectBalancesAsServer();
}

TEST_F(CraneGameTest, LeavingDuringTheOpeningLeavesThePlayToTheResume) {
    enterPlay(TWIN_SERVICE);
    ASSERT_TRUE(
        app->waitUntil([this] { return crane->focus() == CraneGame2d::FOCUS_MAIN_PRIZE; }, "the zoom"));
    loseConnectionAndResume();
    waitForState(States::STATE_WAIT_POS_FIX);
    expectBalancesAsServer();
}

TEST_F(CraneGameTest, ADragScrollsTheViewAndTheNextMoveBringsItBackToTheCrane) {
    enterPlay(TWIN_SERVICE);
    waitForState(States::STATE_WAIT_POS_FIX);
    tapPanelYes();
    waitForState(States::STATE_PLAYING);
    app->frame(2000);
    const auto field = crane->getGameSprite();
    const double x = field->x();
    // At the machine's left end a drag to the right would pass it: the view stays.
    app->drag({200, 600}, {420, 600});
    EXPECT_EQ(field->x(), x);
    app->drag({420, 600}, {200, 500});
    EXPECT_LT(field->x(), x);
    EXPECT_EQ(field->y(), 0);

    const auto& claw = crane->getSimulator()->getCraneObject();
    const double craneX = claw->getCranePos().x;
    hold("btnLeft", 5);
    // The view first returns around the crane, which waits for it.
    EXPECT_EQ(claw->getCranePos().x, craneX);
    app->frame(2000);
    hold("btnLeft", 30);
    EXPECT_LT(claw->getCranePos().x, craneX);
    expectBalancesAsServer();
}

TEST_F(CraneGameTest, APositionResetContinuesInANewSceneOfTheSamePlay) {
    enterPlay(TWIN_SERVICE);
    waitForState(States::STATE_WAIT_POS_FIX);
    const auto first = crane;
    const auto resets = crane->getRestPosResetNum();
    ASSERT_GT(resets, 0);
    tapIn("spriteContinue", "btnResetPos");
    ASSERT_TRUE(app->waitUntil([&] { return scene() && scene() != first.get(); }, "the new scene"));
    crane = refOf(scene());
    EXPECT_TRUE(first->isDisposed());
    // The new scene starts past the opening, without its camera work.
    waitForState(States::STATE_WAIT_POS_FIX);
    EXPECT_EQ(crane->getCheckPhase(), CraneGame2d::PHASE_SELECT_POS_FIX);
    EXPECT_EQ(crane->getRestPosResetNum(), resets - 1);
    expectBalancesAsServer();
}

TEST_F(CraneGameTest, APlayThatTheServerEndedReturnsToThePrizeList) {
    enterPlay(TWIN_SERVICE);
    waitForState(States::STATE_WAIT_POS_FIX);
    // The server's clock runs past the position fix: the play's next answer says that it is over.
    server->script().advanceClock(std::chrono::minutes(10));
    tapPanelYes();
    waitForState(States::STATE_FINISH);
    answerMessage();
    ASSERT_TRUE(app->waitUntil([this] { return atPrizeList(); }, "the prize list"));
    EXPECT_FALSE(server->state().runningPlay(accountId()));
    expectBalancesAsServer();
}

TEST_F(CraneGameTest, AClockSetBackWhileAwayEndsThePlay) {
    enterPlay(TWIN_SERVICE);
    waitForState(States::STATE_WAIT_POS_FIX);
    app->setActive(false);
    Clock::setWallMillis(Clock::wallMillis() - 3600000);
    app->setActive(true);
    answerMessage();
    expectBackAtPrizeList(TWIN_SERVICE);
}

TEST_F(CraneGameTest, AnAnswerThatCannotBeReadEndsAtTheTitleWhoseLoginResumesThePlay) {
    enterPlay(TWIN_SERVICE);
    waitForState(States::STATE_WAIT_POS_FIX);
    devserver::Fault cut;
    cut.servlet = "main";
    cut.answer = devserver::Fault::Answer::Malformed;
    // The position uploads that go first take some of them.
    cut.times = 20;
    server->script().add(cut);
    tapPanelYes();
    answerMessage();
    ASSERT_TRUE(app->waitUntil([this] { return title && Engine::getScene() == title; }, "the title"));
    server->script().clear();
    logIn();
    answerMessage();
    ASSERT_TRUE(app->waitUntil([this] { return scene() != nullptr; }, "the resumed crane game"));
    crane = refOf(scene());
    waitForState(States::STATE_PLAYING);
    expectBalancesAsServer();
}

// The first credit is charged at once, but its answer is lost on the way: the resend, or the player's retry
// after the connection question, gets the stored answer, and the credit runs only for what the server has
// left of it. Nothing left is said in plain words, and the crane goes down by itself as at any credit's end.
struct LateCredit {
    const char* name;
    // When the stored answer is let through, counted from the first send.
    double arrivesAfterMs;
    bool nothingLeft;
};

void PrintTo(const LateCredit& c, std::ostream* out) {
    *out << c.name;
}

class LateCreditTest : public CraneCreditFixture, public testing::WithParamInterface<LateCredit> {
protected:
    std::int64_t serverCoins() {
        const auto account = server->state().account(accountId());
        return account ? account->paidCoins + account->freeCoins : -1;
    }
};

INSTANTIATE_TEST_SUITE_P(EachDelay, LateCreditTest,
                         testing::Values(LateCredit{"withTheResend", HttpConnector::RETRY_TIME * 1000 - 500,
                                                    false},
                                         LateCredit{"afterTheCreditsTime", 35000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LateCreditTest, RunsOnlyForTheTimeThatTheServerHasLeft) {
    const auto& c = GetParam();
    server->script().setForcedRoulette(false);
    enterPlay(TWIN_SERVICE);
    waitForState(States::STATE_WAIT_POS_FIX);
    const auto coins = serverCoins();
    devserver::Fault lost;
    lost.servlet = "main";
    lost.answer = devserver::Fault::Answer::Drop;
    lost.times = 1000;
    server->script().add(lost);
    tapPanelYes();
    const auto sentAt = Clock::millis();
    ASSERT_TRUE(app->waitUntil(
        [this] {
            const auto play = server->state().runningPlay(accountId());
            return play && play->state == States::STATE_PLAYING;
        },
        "the charged credit"));
    while (Clock::millis() - sentAt < c.arrivesAfterMs) app->frame(100);
    server->script().clear();
    if (c.nothingLeft) answerMessage();  // the connection question's Retry
    const auto late = GameSetting::getUIText("play.credit.answer.late");
    ASSERT_TRUE(app->waitUntil([&] { return shows(late) || crane->getPlayState() == States::STATE_PLAYING; },
                               "the credit's answer"));
    EXPECT_EQ(serverCoins(), coins - 100);
    if (c.nothingLeft) {
        ASSERT_TRUE(shows(late));
        answerMessage();
        waitForState(States::STATE_PLAYING);
        ASSERT_TRUE(
            app->waitUntil([this] { return crane->getCheckPhase() == CraneGame2d::PHASE_WAIT_CRANE_END; },
                           "the start by itself"));
        EXPECT_EQ(crane->restTime(), 0);
    } else {
        // The resend went out at 7 s: no more than the rest of the credit is handed out.
        EXPECT_FALSE(shows(late));
        EXPECT_LE(crane->restTime(), 30000 - HttpConnector::RETRY_TIME * 1000);
        EXPECT_GT(crane->restTime(), 20000);
    }
    expectBalancesAsServer();
}

// Each request whose answer the scene waits for: when that answer cannot be read, the scene leaves for the
// title once the message has closed, instead of waiting for ever, and the next login picks up what the
// server holds.
struct LostAnswer {
    const char* name;
    // The play's state on the server before the step, and after it.
    std::int32_t before;
    std::optional<std::int32_t> resumed;
};

void PrintTo(const LostAnswer& c, std::ostream* out) {
    *out << c.name;
}

class LostAnswerTest : public CraneGameFixture, public testing::WithParamInterface<LostAnswer> {
protected:
    // The scene's step whose answer goes astray.
    void step() {
        const std::string_view name = GetParam().name;
        if (name == "theOpeningsEnd") return;  // it goes out when the opening has played
        if (name == "theResultOfACredit") {
            hold("btnRight", 2);
            app->tap("btnStart");
            return;
        }
        // What the continue panel's No does once the player has confirmed it.
        crane->procNoContinue();
    }
};

INSTANTIATE_TEST_SUITE_P(
    EachWait, LostAnswerTest,
    testing::Values(LostAnswer{"theOpeningsEnd", States::STATE_PRE_START, States::STATE_WAIT_POS_FIX},
                    LostAnswer{"theResultOfACredit", States::STATE_PLAYING, States::STATE_WAIT_CONTINUE},
                    LostAnswer{"theEndOfThePlay", States::STATE_WAIT_CONTINUE, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(LostAnswerTest, LeavesForTheTitleWhoseLoginPicksUpTheServersPlay) {
    const auto& c = GetParam();
    if (c.before == States::STATE_PRE_START) {
        enterPlay(TWIN_SERVICE);
        ASSERT_EQ(crane->getPlayInfo()->info().state, States::STATE_PRE_START);
    } else {
        server->script().setForcedRoulette(false);
        playUntil(TWIN_SERVICE, c.before);
        restartAndResume();
        waitForState(c.before);
    }
    devserver::Fault cut;
    cut.servlet = "main";
    cut.answer = devserver::Fault::Answer::Malformed;
    // The position uploads, whose answers nobody reads, take most of them.
    cut.times = 1000;
    server->script().add(cut);
    step();
    answerMessage();
    ASSERT_TRUE(app->waitUntil([this] { return title && Engine::getScene() == title; }, "the title"));
    server->script().clear();
    logIn();
    if (c.resumed) {
        // A credit's result that was never answered is reported first, and the player told whether it
        // counted: here the credit's time has run out on the way through the title.
        if (c.before == States::STATE_PLAYING) {
            ASSERT_TRUE(app->waitUntil(
                [this] { return messageText() == GameSetting::getUIText("play.unreported.late"); },
                "the report's notice"));
            answerMessage();
        }
        ASSERT_TRUE(app->waitUntil([this] { return messageText() == GameSetting::getUIText("play.resume"); },
                                   "the resume's question"));
        answerMessage();
        ASSERT_TRUE(app->waitUntil([this] { return scene() != nullptr; }, "the resumed crane game"));
        crane = refOf(scene());
        waitForState(*c.resumed, 120000);
    } else {
        EXPECT_FALSE(server->state().runningPlay(accountId()));
    }
    expectBalancesAsServer();
}

// A play that the login resumes picks up in the server's state, with the decision of that state open.
struct Resumed {
    std::int32_t state;
    int phase;
    std::optional<int> panelType;
    bool controls;
};

class ResumeTest : public CraneGameFixture, public testing::WithParamInterface<Resumed> {};

INSTANTIATE_TEST_SUITE_P(
    EachState, ResumeTest,
    testing::Values(Resumed{States::STATE_WAIT_POS_FIX, CraneGame2d::PHASE_SELECT_POS_FIX,
                            CraneContinuePanel::TYPE_INIT, false},
                    // The charge wait before the first credit, with coins that cover it, offers the credit.
                    Resumed{States::STATE_WAIT_CHARGE_INIT, CraneGame2d::PHASE_CHECK_CHARGE_BEFORE,
                            CraneContinuePanel::TYPE_INIT, false},
                    Resumed{States::STATE_PLAYING, CraneGame2d::PHASE_CHECK_NONE, std::nullopt, true},
                    Resumed{States::STATE_WAIT_CONTINUE, CraneGame2d::PHASE_CHECK_CONTINUE,
                            CraneContinuePanel::TYPE_CONTINUE, false},
                    // Coins that cover the credit: the charge wait offers to go on, without a charge screen.
                    Resumed{States::STATE_WAIT_CHARGE, CraneGame2d::PHASE_CHECK_CONTINUE,
                            CraneContinuePanel::TYPE_ENOUGH_BY_CHARGE, false}));

TEST_P(ResumeTest, PicksUpInTheServersState) {
    const auto& c = GetParam();
    playUntil(TWIN_SERVICE, c.state);
    restartAndResume();
    waitForState(c.state);
    ASSERT_TRUE(
        app->waitUntil([this] { return crane->isServerMode() && crane->restTime() > 0; }, "the rest time"));
    EXPECT_EQ(crane->getCheckPhase(), c.phase);
    EXPECT_EQ(as<ImageButton>(app->find("btnLeft"))->isEnabled(), c.controls);
    if (c.panelType) {
        ASSERT_TRUE(app->waitUntil(
            [this] {
                return crane->getContinuePanel()->visible() && !crane->getContinuePanel()->isProcessing();
            },
            "the panel"));
        EXPECT_EQ(crane->getContinuePanel()->type(), *c.panelType);
    }
    // No opening: the camera follows the crane at once.
    EXPECT_EQ(crane->focus(), CraneGame2d::FOCUS_CRANE_PLAY);
    expectBalancesAsServer();
}

TEST_F(CraneGameTest, AStartRightAfterAResumeWaitsUntilTheCraneHasOpened) {
    server->script().setForcedRoulette(false);
    playUntil(TWIN_SERVICE, States::STATE_PLAYING);
    restartAndResume();
    waitForState(States::STATE_PLAYING);
    const auto& claw = crane->getSimulator()->getCraneObject();
    // The crane still opens from its set-up when the player starts.
    ASSERT_FALSE(claw->isControlableState());
    hold("btnRight", 2);
    app->tap("btnStart");
    ASSERT_TRUE(app->waitUntil([&] { return claw->state() == CraneObject::STATE_DOWN; }, "the descent"));
    waitForState(States::STATE_WAIT_CONTINUE, 120000);
    expectBalancesAsServer();
}

TEST_F(CraneGameTest, APlayResumedBeforeItsOpeningPlaysTheOpening) {
    playUntil(TWIN_SERVICE, States::STATE_PRE_START);
    restartAndResume();
    EXPECT_EQ(crane->displayTouchPhase(), CraneGame2d::PHASE_TOUCH_START_SKIP);
    waitForState(States::STATE_WAIT_POS_FIX);
    expectBalancesAsServer();
}

}  // namespace
}  // namespace zubrix
