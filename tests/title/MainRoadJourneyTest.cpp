#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "TitleFixture.h"
#include "crane/CraneContinuePanel.h"
#include "crane/CraneGame2d.h"
#include "crane/CraneItemListItemRenderer.h"
#include "crane/UseTicketListItemRenderer.h"
#include "crane/UseTicketSelectDialog.h"
#include "data/UserDataWrapper.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/def/CraneItemDef.h"
#include "data/compati/record/ServiceInfo.h"
#include "data/compati/record/TicketData4Client.h"
#include "data/compati/record/UserData.h"
#include "devserver/Script.h"
#include "phys/CraneSimulator.h"
#include "scene/prizelist/PrizeListScene.h"
#include "support/HomeScreen.h"
#include "ui/ServiceListItemRenderer.h"

namespace zubrix {
namespace {

using States = CranePlayInfo;

constexpr std::int32_t POWER = 1;
constexpr std::int32_t QUAKE = 2;
// A ticket that pays one credit, of which a new account holds two.
constexpr std::int32_t FREE_CREDIT_TICKET = 1;

// A new player's whole road through the real scenes and real touches: the title names the account, the
// prize list starts a play from its tile, and the crane game is paid with coins and continued with a ticket,
// with an item in each credit, before the player stops and lands on the prize list again. (The bomb, which
// is steered, has its own journey.)
class MainRoadJourney : public TitleFixture {
protected:
    // The server also serves the prize and machine pictures.
    MainRoadJourney() : TitleFixture(Serves::ALL) {}

    CraneGame2d* crane() const { return dynamic_cast<CraneGame2d*>(Engine::getScene().get()); }
    CraneContinuePanel& panel() const { return *crane()->getContinuePanel(); }

    // The named part of a container, visible and enabled, touched at its centre.
    void tapIn(std::string_view container, std::string_view part) {
        tapIn([&] { return as<DisplayObjectContainer>(app->find(container)); }, part, container);
    }
    void tapIn(const std::function<Ref<DisplayObjectContainer>()>& container, std::string_view part,
               std::string_view what) {
        Ref<DisplayObject> target;
        ASSERT_TRUE(app->waitUntil(
            [&] {
                const auto root = container();
                target = root ? DisplayUtil::find(*root, part) : nullptr;
                if (!target || !target->stage() || !target->isVisible()) return false;
                const auto enabled = target->property("enabled");
                return !enabled || *enabled == PropertyValue(true);
            },
            std::string(part) + " of " + std::string(what)));
        const auto centre = target->boundsIn(nullptr).center();
        app->drag(centre, centre, 1);
    }
    void tapRenderer(const Ref<DisplayObject>& row) {
        const auto centre = row->boundsIn(nullptr).center();
        app->drag(centre, centre, 1);
    }

    void waitForState(std::int32_t state, double limitMillis = Harness::DEFAULT_LIMIT_MILLIS) {
        ASSERT_TRUE(app->waitUntil([&] { return crane() && crane()->getPlayState() == state; },
                                   "play state " + std::to_string(state), limitMillis));
    }
    void waitForTheQuestion() {
        ASSERT_TRUE(app->waitUntil(
            [this] {
                return crane() && crane()->getContinuePanel() && panel().visible() && !panel().isProcessing();
            },
            "the panel's question", 120000));
    }
    // The panel's Yes, whichever row shows it.
    void answerYes() {
        const auto yes = app->find("btnYes");
        tapIn("spriteContinue", yes && yes->isVisible() ? "btnYes" : "btnYes2");
    }

    // A move, the start, and the descent until the panel asks again.
    void steerAndDrop() {
        waitForState(States::STATE_PLAYING);
        ASSERT_TRUE(app->waitUntil([this] { return crane()->getSimulator()->isCraneControlable(); },
                                   "the crane's controls"));
        const auto centre = app->find("btnRight")->boundsIn(nullptr).center();
        app->drag(centre, centre, 20);
        tapIn("CraneGameUI", "btnStart");
        waitForState(States::STATE_WAIT_CONTINUE, 120000);
        waitForTheQuestion();
    }

    // The ticket, picked once the picker has settled and takes touches.
    void chooseTicket(std::int32_t ticketId) {
        tapIn("spriteContinue", "btnTicket");
        Ref<UseTicketListItemRenderer> row;
        ASSERT_TRUE(app->waitUntil(
            [&] {
                const auto& picker = panel().ticketSelectDialog();
                if (!picker || !picker->list() || !picker->displaySprite()) return false;
                const auto use = DisplayUtil::find(*picker->displaySprite(), "btnUse");
                if (!use || *use->property("enabled") != PropertyValue(true)) return false;
                for (const auto& renderer : picker->list()->activeRenderers())
                    if (auto ticket = as<UseTicketListItemRenderer>(renderer);
                        ticket && ticket->getTicketId() == ticketId && !ticket->isCovered())
                        return (row = ticket) != nullptr;
                return false;
            },
            "the ticket's row"));
        tapRenderer(row);
        const auto& picker = panel().ticketSelectDialog();
        ASSERT_EQ(picker->getSelectedTicketId(), row->getTicketId());
        tapRenderer(DisplayUtil::find(*picker->displaySprite(), "btnUse"));
        ASSERT_TRUE(app->waitUntil([this] { return !panel().ticketSelectDialog(); }, "the picker to close"));
        EXPECT_EQ(panel().ticketId(), row->getTicketId());
    }

    // The item button, the item's row and Use; the item's effect then runs out within the credit.
    void useItem(std::int32_t itemId) {
        tapIn("CraneGameUI", "btnItem");
        Ref<CraneItemListItemRenderer> row;
        ASSERT_TRUE(app->waitUntil(
            [&] {
                const auto picker = as<DisplayObjectContainer>(app->find("CraneItemSelectDialog"));
                if (!picker) return false;
                const std::function<void(const DisplayObject&)> search = [&](const DisplayObject& object) {
                    if (const auto* item = dynamic_cast<const CraneItemListItemRenderer*>(&object);
                        item && item->itemDef() && item->itemDef()->id == itemId)
                        row = refOf(const_cast<CraneItemListItemRenderer*>(item));
                    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
                        for (const auto& child : container->children()) search(*child);
                };
                search(*picker);
                return row != nullptr;
            },
            "the item's row"));
        tapRenderer(row);
        tapIn("CraneItemSelectDialog", "btnUse");
        ASSERT_TRUE(
            app->waitUntil([this] { return !app->find("CraneItemSelectDialog"); }, "the picker to close"));
    }

    void expectBalancesAsServer() const {
        const auto account = server->state().account(UserDataWrapper::getZubrix_Uid());
        ASSERT_TRUE(account);
        EXPECT_EQ(UserDataWrapper::getRealMoney(), account->paidCoins);
        EXPECT_EQ(UserDataWrapper::getFreeMoney(), account->freeCoins);
        auto items = server->state().craneItems(account->id);
        std::erase_if(items, [](const auto& entry) { return entry.second <= 0; });
        auto held = UserDataWrapper::data()->craneItemMap;
        std::erase_if(held, [](const auto& entry) { return entry.second <= 0; });
        EXPECT_EQ(held, items);
    }
};

TEST_F(MainRoadJourney, ANewPlayerPlaysFromTheTitleAndComesBackToTheListWithTheRightBalance) {
    server->script().setForcedRoulette(false);
    start("en", true);
    ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog"));
    type("inputName", "Mochi");
    // The prize list's first-visit guides have a journey of their own.
    HomeScreen::skipGuides();
    tap("btnLogin");
    Ref<PrizeListScene> list;
    ASSERT_TRUE(app->waitUntil(
        [&] {
            list = as<PrizeListScene>(Engine::getScene());
            return list && !Engine::isSwitching();
        },
        "the prize list"));
    HomeScreen::closeNotices(*app, *list);

    // The first tile of the list the player sees.
    const auto tiles = as<List>(app->find("listService"));
    Ref<ServiceListItemRenderer> tile;
    ASSERT_TRUE(app->waitUntil(
        [&] {
            for (const auto& renderer : tiles->activeRenderers())
                if (auto shown = as<ServiceListItemRenderer>(renderer); shown && shown->getZ2dServiceId())
                    return (tile = shown) != nullptr;
            return false;
        },
        "a tile"));
    tapRenderer(tile->button());

    // The opening, then the first credit paid with coins.
    waitForState(States::STATE_WAIT_POS_FIX, 120000);
    waitForTheQuestion();
    const auto coins = UserDataWrapper::getTotalMoney();
    answerYes();
    waitForState(States::STATE_PLAYING);
    useItem(POWER);
    steerAndDrop();
    EXPECT_LT(UserDataWrapper::getTotalMoney(), coins);
    expectBalancesAsServer();

    // A continue on a ticket, with the quake.
    const auto account = UserDataWrapper::getZubrix_Uid();
    const auto tickets = server->state().tickets(account);
    chooseTicket(FREE_CREDIT_TICKET);
    const auto ticket = panel().ticketId();
    ASSERT_TRUE(tickets.contains(ticket));
    answerYes();
    waitForState(States::STATE_PLAYING);
    EXPECT_EQ(server->state().tickets(account)[ticket], tickets.at(ticket) - 1);
    useItem(QUAKE);
    steerAndDrop();
    expectBalancesAsServer();

    // The player stops: the end-of-game dialog confirms, and the list of the play's service comes back.
    const auto no = app->find("btnNo");
    tapIn("spriteContinue", no && no->isVisible() ? "btnNo" : "btnNo2");
    // The end-of-game dialog zooms in before it takes a touch.
    ASSERT_TRUE(app->waitUntil(
        [this] {
            const auto dialog = app->find("RecommendServicePanel");
            return dialog && dialog->scaleX() == 1;
        },
        "the end-of-game dialog"));
    tapIn("RecommendServicePanel", "btnYes");
    ASSERT_TRUE(app->waitUntil(
        [&] {
            list = as<PrizeListScene>(Engine::getScene());
            return list && !Engine::isSwitching();
        },
        "the prize list again"));
    EXPECT_FALSE(server->state().runningPlay(UserDataWrapper::getZubrix_Uid()));
    expectBalancesAsServer();
}

}  // namespace
}  // namespace zubrix
