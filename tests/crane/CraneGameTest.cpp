#include <gtest/gtest.h>

#include "CraneGameFixture.h"
#include "crane/CraneContinuePanel.h"
#include "data/compati/CranePlayInfo.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "toolkit/display/ImageButton.h"

namespace zubrix {
namespace {

using States = CranePlayInfo;

using CraneGameTest = CraneGameFixture;

TEST_F(CraneGameTest, OnePlayFromTheOpeningToThePrizeList) {
    server->script().setForcedRoulette(false);
    enterPlay(TWIN_SERVICE);
    waitForState(States::STATE_WAIT_POS_FIX);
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
    waitForState(States::STATE_WAIT_CONTINUE, 120000);
    expectBalancesAsServer();

    // The continue decision times out: the play ends on the server and the prize list returns.
    answerMessage();
    ASSERT_TRUE(app->waitUntil([this] { return atPrizeList(); }, "the prize list"));
    EXPECT_EQ(*prizeListService, TWIN_SERVICE);
    EXPECT_FALSE(server->state().runningPlay(accountId()));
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
        ASSERT_TRUE(app->waitUntil([this] { return crane->getContinuePanel()->visible(); }, "the panel"));
        EXPECT_EQ(crane->getContinuePanel()->type(), *c.panelType);
    }
    // No opening: the camera follows the crane at once.
    EXPECT_EQ(crane->focus(), CraneGame2d::FOCUS_CRANE_PLAY);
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
