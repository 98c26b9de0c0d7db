/*
 * Plays the question that comes before a credit, for the first credit and for a continue, paid
 * with coins or tickets or left short of coins. A test sets what the player holds, brings the
 * scene to the question, answers by tapping, waits for the play state to change and then compares
 * the coins with the server's. Holdings come first because the panel settles its type and ticket
 * from them.
 */
#include <gtest/gtest.h>

#include "PlayJourney.h"
#include "crane/UseTicketListItemRenderer.h"
#include "crane/UseTicketSelectDialog.h"
#include "data/compati/def/TicketDef.h"
#include "platform/controls/List.h"
#include "util/StringUtil.h"

namespace zubrix {
namespace {

using Panel = CraneContinuePanel;

class ContinueJourney : public PlayJourney {
protected:
    // Chooses the ticket in the panel's picker, as the player does.
    void chooseTicket(std::int32_t ticketId) {
        app->tap("btnTicket");
        const auto& picker = panel().ticketSelectDialog();
        // The picker counts as ready once it exists, has rows and its btnUse is enabled; tapping
        // earlier could miss. A failed ASSERT here leaves only this helper, and the calling test
        // goes on.
        ASSERT_TRUE(app->waitUntil(
            [&] {
                return picker && picker->list() && !picker->list()->activeRenderers().empty() &&
                       std::get<bool>(
                           *DisplayUtil::find(*picker->displaySprite(), "btnUse")->property("enabled"));
            },
            "the ticket picker"));
        // The row is found by ticket id among the active renderers, so a ticket without such a row
        // is not pressed and the check after the loop fails.
        for (const auto& renderer : picker->list()->activeRenderers())
            if (const auto row = as<UseTicketListItemRenderer>(renderer);
                row && row->getTicketId() == ticketId) {
                const auto centre = row->boundsIn(nullptr).center();
                // A drag that starts and ends at the centre of the row presses it without moving,
                // which makes it a tap.
                app->drag(centre, centre, 1);
            }
        // Checked before btnUse is tapped, since that button would otherwise confirm another
        // ticket and spend it.
        ASSERT_EQ(picker->getSelectedTicketId(), ticketId);
        app->tap("btnUse");
        // The tests tap the panel's buttons right after this, so the picker must be gone and the
        // panel awake again.
        ASSERT_TRUE(
            app->waitUntil([&] { return !panel().ticketSelectDialog() && panelAwake(); }, "the panel"));
    }
};

TEST_F(ContinueJourney, TheFirstCreditIsPaidWithCoinsWhileTheAnswerTimeCountsDown) {
    holdOnly({}, 1000);
    enterPlay();
    EXPECT_EQ(panel().type(), Panel::TYPE_INIT);
    EXPECT_EQ(panel().ticketId(), 0);
    EXPECT_FALSE(enabled("btnTicket"));
    // stoi needs text that starts with a number, so the field's content goes through getPlainText
    // first.
    const auto seconds = [this] { return std::stoi(ColorTextField::getPlainText(text("txtRestTime"))); };
    const int first = seconds();
    EXPECT_GT(first, 0);
    app->waitUntil([&] { return seconds() < first; }, "the answer time to count down");

    app->tap(yesButton());
    ASSERT_TRUE(app->waitUntil([this] { return scene->getPlayState() == 4; }, "the first credit"));
    EXPECT_EQ(UserDataWrapper::getTotalMoney(), 1000 - PRICE);
    expectCoinsAsTheServer();
}

TEST_F(ContinueJourney, AContinueIsPaidWithCoins) {
    holdOnly({}, 1000);
    resumeAtContinue();
    EXPECT_EQ(panel().type(), Panel::TYPE_CONTINUE);
    EXPECT_EQ(text("txtInfo"), ui("game.continue"));
    app->tap(yesButton());
    ASSERT_TRUE(app->waitUntil([this] { return scene->getPlayState() == 4; }, "the second credit"));
    // Two prices are gone: one for the credit played before this question and one for the answer
    // just given.
    EXPECT_EQ(UserDataWrapper::getTotalMoney(), 1000 - 2 * PRICE);
    expectCoinsAsTheServer();
}

TEST_F(ContinueJourney, AContinueIsPaidWithATicketChosenInThePicker) {
    holdOnly({{1, 1}, {4, 1}}, 1000);
    resumeAtContinue();
    // Two tickets are held, yet none is chosen here; the player has to pick one.
    EXPECT_EQ(text("txtTicket"), ui("game.ticket.nouse"));
    chooseTicket(1);
    EXPECT_EQ(panel().ticketId(), 1);
    app->tap(yesButton());
    ASSERT_TRUE(app->waitUntil([this] { return scene->getPlayState() == 4; }, "the second credit"));
    // Only the first credit cost coins; the second took the ticket, whose count on the server
    // falls from 1 to 0.
    EXPECT_EQ(UserDataWrapper::getTotalMoney(), 1000 - PRICE);
    EXPECT_EQ(serverTickets(1), 0);
    expectCoinsAsTheServer();
}

TEST_F(ContinueJourney, AFreeUntilPrizeTicketAsksFirst) {
    holdOnly({{3, 1}}, 1000);
    enterPlay();
    chooseTicket(3);
    app->tap(yesButton());
    ASSERT_TRUE(messageShows("the free ticket's question"));
    EXPECT_EQ(messageText(), StringUtil::replaceAll(ui("game.confirm.free.ticket"), "%1$s",
                                                    GameSetting::getTicketDef(3)->name));
    // Declined, the panel answers again.
    answerMessage(MessageDialog::ANSWER_NO);
    // The refusal must end the processing, or the second tap on Yes would not bring the question
    // back.
    EXPECT_FALSE(panel().isProcessing());
    app->tap(yesButton());
    ASSERT_TRUE(messageShows("the question again"));
    answerMessage(MessageDialog::ANSWER_YES);
    ASSERT_TRUE(app->waitUntil([this] { return scene->getPlayState() == 4; }, "the first credit"));
    // All 1000 coins remain, as the ticket paid for the credit.
    EXPECT_EQ(UserDataWrapper::getTotalMoney(), 1000);
    EXPECT_EQ(serverTickets(3), 0);
    expectCoinsAsTheServer();
}

// The ticket pays every credit until a prize is won: the next question keeps it, asks nothing, and spends
// neither the other ticket nor coins.
TEST_F(ContinueJourney, AFreeUntilPrizeTicketPaysTheNextCreditWithItsChoiceLocked) {
    holdOnly({{1, 1}, {3, 1}}, 1000);
    enterPlay();
    chooseTicket(3);
    app->tap(yesButton());
    ASSERT_TRUE(messageShows("the free ticket's question"));
    answerMessage(MessageDialog::ANSWER_YES);
    ASSERT_TRUE(app->waitUntil([this] { return scene->getPlayState() == 4; }, "the first credit"));
    playCredit();
    EXPECT_EQ(panel().ticketId(), 3);
    EXPECT_EQ(text("txtTicket"), GameSetting::getTicketDef(3)->name);
    EXPECT_FALSE(enabled("btnTicket"));
    app->tap(yesButton());
    ASSERT_TRUE(app->waitUntil([this] { return scene->getPlayState() == 4; }, "the second credit"));
    EXPECT_FALSE(message());
    EXPECT_EQ(serverTickets(1), 1);
    EXPECT_EQ(UserDataWrapper::getTotalMoney(), 1000);
    expectCoinsAsTheServer();
}

TEST_F(ContinueJourney, ShortOfCoinsBeforePlayTheYesAsksForTimeToBuy) {
    holdOnly({}, 1000);
    // The start is sent from here instead of through enterPlay, so that the coins can change
    // between the opening of the scene and its question.
    CraneStart::sendStartCrane(SERVICE, 0, PRICE, 0, *starter, *starter);
    ASSERT_TRUE(app->waitUntil([] { return as<CraneGame2d>(Engine::getScene()) != nullptr; }, "the scene"));
    // Spent elsewhere during the opening.
    app.server->state().addFreeCoins(accountId(), -(1000 - PRICE + 1));
    // The server took 1000 - PRICE + 1 from 1000, which leaves PRICE - 1. The client is set to the
    // same amount, one coin short of a credit, so the comparison at the end can hold.
    UserDataWrapper::setMoney(0, PRICE - 1);
    ASSERT_TRUE(app->waitUntil(
        [this] {
            scene = as<CraneGame2d>(Engine::getScene());
            // The play states waited for in these tests are 2 for the first credit's question, 3
            // for the charge wait before play, 4 for a paid credit and 6 for the charge wait after
            // a credit.
            return scene->getPlayState() == 2 && panelAwake();
        },
        "the first credit's question"));
    EXPECT_EQ(panel().type(), Panel::TYPE_INIT_NOT_ENOUGH_MONEY);
    EXPECT_EQ(text("txtYes"), ui("game.btn.pos.fix"));
    app->tap(yesButton());
    ASSERT_TRUE(
        app->waitUntil([this] { return scene->getPlayState() == 3 && panelAwake(); }, "the charge wait"));
    EXPECT_EQ(panel().type(), Panel::TYPE_INIT_CHARGE);
    EXPECT_EQ(text("txtInfo"), ui("game.not.enough.money.init"));
    EXPECT_EQ(text("txtNo2"), ui("game.btn.back.prizelist"));
    EXPECT_FALSE(shown("btnResetPos"));
    expectCoinsAsTheServer();
}

TEST_F(ContinueJourney, ShortOfCoinsAfterACreditTheYesAsksForTimeToBuy) {
    // The first credit takes PRICE and leaves PRICE / 2, too little for a second one.
    holdOnly({}, PRICE + PRICE / 2);
    resumeAtContinue();
    EXPECT_EQ(panel().type(), Panel::TYPE_NOTENOUGH_MONEY);
    EXPECT_EQ(text("txtYes2"), ui("charge.money"));
    app->tap(yesButton());
    // After a credit, Yes on a short panel first brings up a message; the charge wait follows only
    // when that is answered with Yes. Before play the same tap leads straight to the wait.
    ASSERT_TRUE(messageShows("the time to buy"));
    EXPECT_EQ(messageText(), ui("game.continue.type.extend"));
    answerMessage(MessageDialog::ANSWER_YES);
    ASSERT_TRUE(app->waitUntil([this] { return scene->getPlayState() == 6 && panel().visible(); },
                               "the charge wait"));
    EXPECT_EQ(panel().type(), Panel::TYPE_WAIT_CHARGE);
    EXPECT_EQ(text("txtInfo"), ui("game.continue.notenough.money"));
    expectCoinsAsTheServer();
}

}  // namespace
}  // namespace zubrix
