#include <gtest/gtest.h>

#include "PlayJourney.h"
#include "devserver/Catalogue.h"
#include "support/ChargePage.h"
#include "support/Painting.h"
#include "ui/WebViewDialog.h"

namespace zubrix {
namespace {

using Panel = CraneContinuePanel;

// The charge page's keys are found in what the page engine painted.
class OutOfCoinsJourney : private PaintsPixels, public PlayJourney {};

// A player whose coins run out after the first credit asks for time to buy, buys coins on the charge page
// in the real page engine, hears of them, and plays the next credit in the same play.
TEST_F(OutOfCoinsJourney, RunsOutOfCoinsBuysMoreOnTheChargePageAndPlaysOn) {
    holdOnly({}, PRICE + PRICE / 2);
    enterPlay();
    app->tap(yesButton());
    ASSERT_TRUE(app->waitUntil([this] { return scene->getPlayState() == 4; }, "the first credit"));
    playCredit();
    EXPECT_EQ(panel().type(), Panel::TYPE_NOTENOUGH_MONEY);
    app->tap(yesButton());
    ASSERT_TRUE(messageShows("the time to buy"));
    answerMessage(MessageDialog::ANSWER_YES);

    Ref<WebViewDialog> page;
    ASSERT_TRUE(app->waitUntil(
        [&] {
            page = as<WebViewDialog>(find("webViewDialog"));
            return page != nullptr;
        },
        "the charge page"));
    if (!page->webView()) GTEST_SKIP() << "the page's engine cannot start here: " << page->status();
    ASSERT_TRUE(ChargePage::waitFor(
        *app, [&] { return ChargePage::ready(*app, *page); }, "the products"));
    EXPECT_EQ(scene->getPlayState(), 6);

    const auto& product = app.server->catalogue().products().front();
    const auto before = app.serverCoins();
    ChargePage::tapAt(*app, ChargePage::FIRST_PRODUCT);
    ASSERT_TRUE(ChargePage::waitFor(
        *app, [&] { return app.serverCoins() == before + product.paidCoins + product.freeCoins; },
        "the coins on the server"));
    // The play waits while the page is open.
    EXPECT_EQ(scene->getPlayState(), 6);
    app->tap("btnClose");
    ASSERT_TRUE(messageShows("purchase.success"));
    EXPECT_EQ(messageText(), ui("purchase.success"));
    answerMessage(MessageDialog::ANSWER_YES);
    ASSERT_TRUE(
        app->waitUntil([this] { return panel().type() == Panel::TYPE_ENOUGH_BY_CHARGE && panelAwake(); },
                       "the panel that offers to play on"));
    expectCoinsAsTheServer();

    const auto bought = app.serverCoins();
    app->tap(yesButton());
    ASSERT_TRUE(app->waitUntil([this] { return scene->getPlayState() == 4; }, "the second credit"));
    EXPECT_EQ(app.serverCoins(), bought - PRICE);
    expectCoinsAsTheServer();
}

}  // namespace
}  // namespace zubrix
