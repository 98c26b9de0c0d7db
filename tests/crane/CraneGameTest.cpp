#include <gtest/gtest.h>

#include "CraneGameFixture.h"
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

}  // namespace
}  // namespace zubrix
