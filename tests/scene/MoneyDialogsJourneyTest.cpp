#include <string>

#include <gtest/gtest.h>

#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/ZubrixUtil.h"
#include "data/compati/def/TicketDef.h"
#include "data/compati/record/UserData.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "platform/controls/List.h"
#include "platform/controls/ListItemRenderer.h"
#include "platform/display/DisplayObjectContainer.h"
#include "scene/prizelist/PrizeListScene.h"
#include "support/HomeScreen.h"
#include "support/ServerApp.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {
namespace {

Options english() {
    Options options;
    options.lang = "en";
    return options;
}

// The menu's pages of what a new English-speaking player holds, against the development server.
class MoneyDialogsJourney : public testing::Test {
protected:
    void SetUp() override {
        scene = HomeScreen::open(*app);
        app->tap("btnMenu");
        ASSERT_TRUE(app->waitUntil([this] { return scene->isLeftMenuOpen() && !scene->processNow(); },
                                   "the menu to open"));
    }

    // A menu entry, renamed so that a tap finds it and not the bar's key of the same name.
    void tapMenu(const char* name) {
        const auto menu = as<DisplayObjectContainer>(app->find("leftMenu"));
        const auto entry = menu ? DisplayUtil::find(*menu, name) : nullptr;
        ASSERT_TRUE(entry) << name;
        entry->setName(std::string("menu.") + name);
        app->tap(std::string("menu.") + name);
    }

    std::string textOf(const DisplayObjectContainer& root, std::string_view name) const {
        const auto field = as<ColorTextField>(DisplayUtil::find(root, name));
        return field ? field->text() : "<none>";
    }

    // Waits for a dialog to stand open after its zoom.
    Ref<DisplayObjectContainer> opened(std::string_view name) {
        Ref<DisplayObjectContainer> dialog;
        EXPECT_TRUE(app->waitUntil(
            [&] {
                dialog = as<DisplayObjectContainer>(app->find(name));
                return dialog && dialog->scaleX() == 1;
            },
            name));
        return dialog;
    }

    void closesAndFreesTheList(std::string_view name) {
        closesAndFreesTheList(as<DisplayObjectContainer>(app->find(name)));
    }
    void closesAndFreesTheList(const Ref<DisplayObjectContainer>& dialog) {
        ASSERT_TRUE(dialog);
        // The dialog's own key, not the menu's of the same name.
        app->tap(DisplayUtil::find(*dialog, "btnClose"));
        ASSERT_TRUE(
            app->waitUntil([&] { return !dialog->stage() && !scene->processNow(); }, "the list back"));
        EXPECT_FALSE(app->find("blurCapture"));
    }

    ServerApp app{english()};
    Ref<PrizeListScene> scene;
};

// The ticket list of the server's stacks: one row a kind, soonest first, the total kept as the count; a
// kind's detail stands above it under the one blur, opens once however fast it is tapped, and goes by the
// back key, after which the list's own key still closes it.
TEST_F(MoneyDialogsJourney, TicketsAreListedByKindAndEachKindByTimeLeft) {
    UserDataWrapper::data()->ticketNum = 0;
    tapMenu("btnTicket");
    const auto dialog = opened("ticketDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(UserDataWrapper::data()->ticketNum, 6);
    EXPECT_EQ(textOf(*dialog, "txtNum"), "Tickets");
    const auto list = as<List>(DisplayUtil::find(*dialog, "list"));
    ASSERT_TRUE(list);
    const auto first = list->rendererAt(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(textOf(*first, "txtName"), GameSetting::getTicketDef(4)->name);
    EXPECT_EQ(textOf(*first, "txtNum"), "×2");
    EXPECT_EQ(textOf(*list->rendererAt(1), "txtName"), GameSetting::getTicketDef(1)->name);

    const auto detail = DisplayUtil::find(*first, "btnDetail");
    app->tap(detail);
    // The second tap lands on whatever covers the key by then.
    const auto key = detail->boundsIn(nullptr).center();
    app->drag(key, key, 1);
    const auto limits = opened("ticketLimitDialog");
    ASSERT_TRUE(limits);
    for (int frame = 0; frame < 60; ++frame) app->frame();
    int open = 0;
    for (const auto& child : Engine::instance()->children()) open += child->name() == "ticketLimitDialog";
    EXPECT_EQ(open, 1);
    EXPECT_EQ(textOf(*limits, "txtTitle"), GameSetting::getTicketDef(4)->name + ": time left");
    const auto stacks = as<List>(DisplayUtil::find(*limits, "list"));
    EXPECT_EQ(textOf(*stacks->rendererAt(0), "txtLimit"), "2 d 5 h left");

    app->pressBack();
    ASSERT_TRUE(app->waitUntil([&] { return !limits->stage(); }, "the detail to close"));
    EXPECT_TRUE(app->find("blurCapture"));
    EXPECT_TRUE(dialog->stage());
    closesAndFreesTheList("ticketDialog");
}

// The two balances as they stand at the open, and the items held, each giving the list back at its close.
TEST_F(MoneyDialogsJourney, TheBalancesAndTheItemsShowWhatIsHeld) {
    UserDataWrapper::setMoney(1234, 0);
    tapMenu("btnCheckZC");
    const auto balance = opened("checkZCDialog");
    ASSERT_TRUE(balance);
    EXPECT_EQ(textOf(*balance, "txtMoneyTitleNum"), ZubrixUtil::getPriceText(1234));
    EXPECT_EQ(textOf(*balance, "txtFreeMoneyNum"), ZubrixUtil::getPriceText(0));
    UserDataWrapper::setMoney(5000, 0);
    app->frame();
    EXPECT_EQ(textOf(*balance, "txtMoneyTitleNum"), ZubrixUtil::getPriceText(1234));
    // A second close request while the first is under way changes nothing.
    app->pressBack();
    app->pressBack();
    ASSERT_TRUE(app->waitUntil([&] { return !balance->stage() && !scene->processNow(); }, "the list back"));
    EXPECT_FALSE(app->find("blurCapture"));

    // The menu stays open under its pages.
    tapMenu("btnItem");
    Ref<DisplayObjectContainer> items;
    ASSERT_TRUE(app->waitUntil(
        [&] {
            const auto part = app->find("imgDetailBG");
            items = part ? as<DisplayObjectContainer>(refOf(part->parent())) : nullptr;
            return items && items->scaleX() == 1;
        },
        "the items"));
    EXPECT_TRUE(scene->processNow());
    closesAndFreesTheList(items);
}

}  // namespace
}  // namespace zubrix
