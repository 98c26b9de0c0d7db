#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/compati/record/UserData.h"
#include "devserver/Script.h"
#include "title/TitleFixture.h"
#include "ui/LoginBonusPrizeObj.h"
#include "ui/PresentListItemRenderer.h"

namespace zubrix {
namespace {

std::string textIn(const DisplayObjectContainer& parent, std::string_view name) {
    const auto field = as<ColorTextField>(DisplayUtil::find(parent, name));
    return field ? field->text() : std::string();
}

// A new player against a server that hands out its sample notices: the two admin messages in order, the
// login bonus calendars, then the presents, whose close credits what they gave.
class NoticesJourney : public TitleFixture {
protected:
    void SetUp() override {
        TitleFixture::SetUp();
        server->script().setNotices(true);
    }

    Ref<DisplayObjectContainer> panel() const {
        const auto found = as<DisplayObjectContainer>(app->find("LoginBonusPanel"));
        return found && found->stage() ? found : nullptr;
    }
    // The panel, faded in, showing that bonus.
    bool panelShows(const std::string& bonus) const {
        const auto shown = panel();
        return shown && shown->alpha() == 1 && textIn(*shown, "txtBonusName") == bonus;
    }
    // The visible cells of the calendar, in order of their place.
    std::vector<Ref<LoginBonusPrizeObj>> cells() const {
        std::vector<Ref<LoginBonusPrizeObj>> found;
        const auto list = as<DisplayObjectContainer>(app->find("spritePrizeList"));
        for (int i = 0; list && i < list->numChildren(); ++i)
            if (auto cell = as<LoginBonusPrizeObj>(list->childAt(i)); cell && cell->isVisible())
                found.push_back(cell);
        return found;
    }
    std::vector<std::string> dayLabels() const {
        std::vector<std::string> labels;
        for (const auto& cell : cells()) labels.push_back(as<ColorTextField>(cell->dayLabel())->text());
        return labels;
    }
    std::vector<double> stamps() const {
        std::vector<double> alphas;
        for (const auto& cell : cells()) alphas.push_back(cell->stamp()->alpha());
        return alphas;
    }
    void tapPanel() { app->tap("btnClose"); }

    int packets28() const {
        int count = 0;
        for (const auto& entry : server->log().entries()) count += entry.servlet == "main";
        return count;
    }
};

TEST_F(NoticesJourney, ANewPlayerReadsTheMessagesClaimsTheBonusesAndThePresents) {
    start();
    ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog"));
    type("inputName", "Mochi");
    tap("btnLogin");

    // The admin messages, in the server's order; the second offers a page, which "Later" passes by.
    ASSERT_TRUE(app->waitUntil([&] { return message().starts_with("Welcome to Zubrix!"); }, "the welcome"));
    tap("btnYes");
    ASSERT_TRUE(
        app->waitUntil([&] { return message() == "New here? Have a look at how to play."; }, "the guide"));
    tap("btnNo");

    // The day-count bonus: seven days, the first taken today and stamped.
    ASSERT_TRUE(app->waitUntil([&] { return panelShows("7-day login bonus"); }, "the first bonus"));
    EXPECT_EQ(dayLabels(),
              (std::vector<std::string>{"Day 1", "Day 2", "Day 3", "Day 4", "Day 5", "Day 6", "Day 7"}));
    EXPECT_EQ(textIn(*panel(), "txtMsg"), "Today's bonus: 50 coins");
    // A tap while the stamp is still pressed on counts for nothing.
    tapPanel();
    app->frame();
    EXPECT_TRUE(panelShows("7-day login bonus"));
    ASSERT_TRUE(
        app->waitUntil([&] { return stamps().front() == LoginBonusPrizeObj::GOT_ALPHA; }, "the stamp"));
    const auto dayStamps = stamps();
    EXPECT_EQ(std::count(dayStamps.begin() + 1, dayStamps.end(), 0.0), 6) << "later days show no stamp";
    for (int frame = 0; frame < 100; ++frame) app->frame();
    tapPanel();

    // The weekday bonus on the same panel: Monday to Sunday, stamps only where today's press falls.
    ASSERT_TRUE(app->waitUntil([&] { return panelShows("Weekday bonus"); }, "the weekday bonus"));
    EXPECT_EQ(dayLabels(), (std::vector<std::string>{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
    ASSERT_TRUE(app->waitUntil(
        [&] {
            const auto all = stamps();
            return std::count(all.begin(), all.end(), LoginBonusPrizeObj::GOT_ALPHA) == 0 &&
                   std::count(all.begin(), all.end(), 0.0) == 7;
        },
        "no stamps on a week"));
    const int beforeClose = packets28();
    for (int frame = 0; frame < 100; ++frame) app->frame();
    tapPanel();
    ASSERT_TRUE(app->waitUntil([&] { return !panel(); }, "the panel to go"));
    EXPECT_EQ(packets28(), beforeClose) << "the present dialog that follows reports the bonuses";

    // The presents: the welcome gifts, then the simple bonus, named after its bonus.
    ASSERT_TRUE(
        app->waitUntil([&] { return app->find("PresentDialog") && app->find("txtMsg"); }, "the presents"));
    for (int frame = 0; frame < 40; ++frame) app->frame();
    std::vector<std::string> lines;
    for (const auto& renderer : as<List>(app->find("list"))->activeRenderers())
        if (const auto row = as<DisplayObjectContainer>(renderer))
            lines.push_back(textIn(*row, "txtName") + " / " + textIn(*row, "txtMsg"));
    ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "300 coins / A welcome present");
    EXPECT_EQ(lines[1].substr(lines[1].find(" / ")), " / Your first play is on us");
    EXPECT_EQ(lines[2], "10 coins / A gift from the Daily bonus");

    // Close, and the back key while its report is on the way, send one report, which credits everything
    // handed out.
    const auto account = [&] { return *server->state().accountOfDevice(*DataStorage::getUiid()); };
    const auto coinsBefore = account().freeCoins;
    tap("btnClose");
    app->pressBack();
    ASSERT_TRUE(app->waitUntil([&] { return onPrizeListScene(); }, "the prize list"));
    EXPECT_EQ(packets28(), beforeClose + 1);
    EXPECT_TRUE(server->state().gifts(account().id).empty());
    EXPECT_GE(account().freeCoins, coinsBefore + 300 + 10 + 50);
    EXPECT_EQ(UserDataWrapper::getTotalMoney(), account().paidCoins + account().freeCoins);
    int tickets = 0;
    for (const auto& [id, count] : server->state().tickets(account().id)) tickets += count;
    EXPECT_EQ(UserDataWrapper::data()->ticketNum, tickets);
}

}  // namespace
}  // namespace zubrix
