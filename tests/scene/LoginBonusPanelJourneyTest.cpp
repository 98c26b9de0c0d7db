/*
 * Plays the login bonus panel through three bonuses against the development server: an unknown id,
 * a day-count bonus and a weekday bonus. They go in as a shared list that the panel empties, while
 * a gift waits on the server and a callback counts the closes. Each further stage waits until the
 * panel accepts taps, because an earlier tap changes nothing.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/UserDataWrapper.h"
#include "data/compati/record/PresentInfo4LoginBonus.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "support/ServerApp.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/LoginBonusPanel.h"
#include "ui/LoginBonusPrizeObj.h"

namespace zubrix {
namespace {

Ref<PresentInfo4LoginBonus> bonusOf(std::int32_t id, std::int8_t prizeIdx) {
    auto bonus = std::make_shared<PresentInfo4LoginBonus>();
    bonus->loginBonusId = id;
    bonus->prizeIdx = prizeIdx;
    return bonus;
}

// The panel alone, with no present dialog to follow: it reports the bonuses itself when the last one is
// tapped away, and the server credits what waited.
TEST(LoginBonusPanelJourney, DayCountStampsTapsWaitAndTheLastTapReportsTheBonuses) {
    ServerApp app;
    const auto accountId = app.account().id;
    app.server->state().addGift(accountId, {devserver::Gift::FREE_COINS, 0, 100, {}, 1, 4});
    const auto bonuses = std::make_shared<LoginBonusPanel::Bonuses>(
        LoginBonusPanel::Bonuses{bonusOf(99, 0), bonusOf(1, 4), bonusOf(2, 0)});
    int closes = 0;
    const auto panel = make<LoginBonusPanel>(bonuses, true, [&closes] { ++closes; });
    // Gives an empty string until the panel is fully opaque, so a wait on a title also waits out
    // the fade-in.
    const auto title = [&] {
        const auto field = as<ColorTextField>(app->find("txtBonusName"));
        const auto root = app->find("LoginBonusPanel");
        return field && root && root->alpha() == 1 ? field->text() : std::string();
    };

    // An undefined bonus is dropped unseen; the fifth day of the week-long run is today's.
    ASSERT_TRUE(app->waitUntil([&] { return title() == "7-day login bonus"; }, "the day-count bonus"));
    // Three went in: 99 was dropped and 1 is on show, which leaves 2 waiting.
    EXPECT_TRUE(bonuses->size() == 1) << "the panel takes each bonus off the list as it shows it";
    ASSERT_TRUE(
        app->waitUntil([&] { return panel->currentCell() && panel->currentCell()->stamp()->alpha() == 0.5; },
                       "today's stamp"));
    // The prize index 4 counts from zero, so cells 0 to 4 carry a half-transparent stamp and the
    // last two none.
    std::vector<double> stamps;
    for (const auto& cell : panel->cells()) stamps.push_back(cell->stamp()->alpha());
    EXPECT_EQ(stamps, (std::vector<double>{0.5, 0.5, 0.5, 0.5, 0.5, 0, 0}));
    EXPECT_EQ(panel->currentCell(), panel->cells()[4]);

    // Taps count from 1.5 s after the fade-in.
    EXPECT_FALSE(panel->isTapAccepted());
    app->tap("btnClose");
    EXPECT_EQ(title(), "7-day login bonus");
    ASSERT_TRUE(app->waitUntil([&] { return panel->isTapAccepted(); }, "taps to count"));
    app->tap("btnClose");
    ASSERT_TRUE(app->waitUntil([&] { return title() == "Weekday bonus"; }, "the weekday bonus"));
    EXPECT_EQ(panel->background(), "bg_week");

    ASSERT_TRUE(app->waitUntil([&] { return panel->isTapAccepted(); }, "taps to count"));
    // Read before the last tap, since that tap leads to the credit of the gift's 100.
    const auto coins = UserDataWrapper::getTotalMoney();
    app->tap("btnClose");
    ASSERT_TRUE(
        app->waitUntil([&] { return closes == 1 && !app->find("LoginBonusPanel"); }, "the panel to go"));
    EXPECT_TRUE(app.server->state().gifts(accountId).empty());
    EXPECT_EQ(UserDataWrapper::getTotalMoney(), coins + 100);
    // Sixty more frames give a repeated close callback time to show up in the count.
    for (int frame = 0; frame < 60; ++frame) app->frame();
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace zubrix
