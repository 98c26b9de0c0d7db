#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "crane/CraneGame4Practice.h"
#include "crane/CraneGame4Tutorial.h"
#include "crane/UseTicketListItemRenderer.h"
#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "data/compati/CranePlayInfo.h"
#include "devserver/DevServer.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "platform/controls/List.h"
#include "platform/controls/PopUpManager.h"
#include "platform/display/Display.h"
#include "platform/display/Stage.h"
#include "scene/prizelist/PrizeListScene.h"
#include "scene/prizelist/PrizeListTutorialManager.h"
#include "support/FirstRun.h"
#include "support/Harness.h"
#include "support/HomeScreen.h"
#include "support/ServerClock.h"
#include "support/TestServer.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/ServiceListItemRenderer.h"
#include "ui/TutorialPages.h"

namespace zubrix {
namespace {

using States = CranePlayInfo;
constexpr std::int32_t TUTORIAL_TICKET = 2;

// A new player on an empty data folder, from the title to the first real prize, by touch alone: the
// slides, the practice and its win, the prize list's first-visit pages, and the tutorial's crane game with
// its tickets and its forced item. The development server starts new accounts in the tutorial.
class TutorialJourney : public testing::Test, protected TestServer {
protected:
    void SetUp() override {
        server->script().setTutorials(true);
        Options options;
        options.lang = "en";
        app = std::make_unique<Harness>(pointAt(options), true);
        keepServerInStep(*app, server->script());
    }
    void TearDown() override { app.reset(); }

    void tapWhenReachable(std::string_view name) { FirstRun::tapWhenReachable(*app, name); }
    void tapAt(Point point) { app->drag(point, point, 1); }

    std::int64_t accountId() const { return UserDataWrapper::getZubrix_Uid(); }

    std::unique_ptr<Harness> app;
};

TEST_F(TutorialJourney, ANewPlayerLearnsTheGameUpToTheFirstPrize) {
    // The account, the slides, the practice and its win.
    const auto practice = FirstRun::reachPractice(*app, "Mochi");
    ASSERT_TRUE(practice);
    FirstRun::winPractice(*app, *practice);
    FirstRun::leavePracticeWithThePrize(*app);

    // The prize list's first-visit pages, then its notices.
    Ref<PrizeListScene> list;
    ASSERT_TRUE(app->waitUntil(
        [&] { return (list = as<PrizeListScene>(Engine::getScene())) && !Engine::isSwitching(); },
        "the prize list"));
    ASSERT_TRUE(
        app->waitUntil([&] { return list->firstVisitTutorial() != nullptr; }, "the first-visit pages"));
    const auto guide = list->firstVisitTutorial();
    while (guide->getSprite()) {
        if (app->find("btnNext")) app->tap("btnNext");
        app->frame(TutorialPages::PAGE_LOCK_SECONDS * 1000 + 50);
    }
    HomeScreen::closeNotices(*app, *list);

    // The tutorial's crane game, on the first tile of the list.
    const auto& services = list->currentServices();
    const auto grid = as<List>(app->find("listService"));
    Ref<ServiceListItemRenderer> tile;
    for (std::size_t index = 0; index < services.size() && !tile; ++index) {
        if (!services[index]) continue;
        grid->scrollToDisplayIndex(static_cast<int>(index));
        app->frame();
        tile = as<ServiceListItemRenderer>(grid->rendererAt(static_cast<int>(index)));
    }
    ASSERT_TRUE(tile);
    tile->button()->setName("firstTile");
    server->script().setForcedRoulette(true);
    tapWhenReachable("firstTile");
    Ref<CraneGame4Tutorial> game;
    ASSERT_TRUE(app->waitUntil(
        [&] { return (game = as<CraneGame4Tutorial>(Engine::getScene())) && !Engine::isSwitching(); },
        "the tutorial's crane game"));
    const auto page = [&] {
        const auto& shown = game->shownPage();
        return shown && PopUpManager::isPopUp(shown.get()) ? shown->name() : std::string();
    };
    const auto waitForPage = [&](const std::string& name) {
        ASSERT_TRUE(app->waitUntil([&] { return page() == name && !game->isWallUp(); }, "the page " + name));
    };

    // Its ticket guide: the ticket key, the tutorial ticket, the confirmation, then Play.
    waitForPage("ticket1");
    tapWhenReachable("btnTicket");
    waitForPage("ticket2");
    Ref<DisplayObject> row;
    ASSERT_TRUE(app->waitUntil(
        [&] {
            const auto picker = as<List>(app->find("list"));
            if (!picker) return false;
            for (const auto& renderer : picker->activeRenderers())
                if (const auto ticket = as<UseTicketListItemRenderer>(renderer);
                    ticket && ticket->getTicketId() == TUTORIAL_TICKET)
                    row = ticket;
            return row != nullptr;
        },
        "the tutorial ticket's row"));
    tapAt(row->boundsIn(nullptr).center());
    waitForPage("ticket3");
    tapWhenReachable("btnUse");
    waitForPage("ticket4");
    const auto yes = DisplayUtil::find(*as<DisplayObjectContainer>(app->find("spriteContinue")), "btnYes");
    // The picker's exit may still cover it.
    ASSERT_TRUE(app->waitUntil(
        [&] {
            const auto hit = app->display().stage()->hitTest(yes->boundsIn(nullptr).center());
            for (auto* object = hit.get(); object; object = object->parent())
                if (object == yes.get()) return true;
            return false;
        },
        "Play within reach"));
    app->tap(yes);
    ASSERT_TRUE(
        app->waitUntil([&] { return game->getPlayState() == States::STATE_PLAYING; }, "the first credit"));

    // Its item guide, left alone until the item time runs out: item 1 goes on by itself.
    waitForPage("item1");
    ASSERT_TRUE(app->waitUntil([&] { return page() == "forceItem1"; }, "the forced item", 40000));
    EXPECT_TRUE(DataStorage::getLocalData().flag(LocalData::DONE_ITEM_TUTORIAL));
    waitForPage("forceItem1");
    tapAt({320, 600});

    // Credits until the first prize: the tutorial tickets pay, and each guide of the tickets left is closed.
    bool prize = false;
    for (int credit = 0; credit < 8 && !prize; ++credit) {
        FirstRun::aimAndDrop(*app, *game);
        ASSERT_TRUE(app->waitUntil(
            [&] {
                prize = game->displayTouchPhase() == CraneGame2d::PHASE_TOUCH_PRIZE_GET;
                return prize || game->getPlayState() == States::STATE_WAIT_CONTINUE;
            },
            "the credit's end", 120000));
        if (prize) break;
        if (!page().empty()) {
            ASSERT_TRUE(app->waitUntil([&] { return !game->isWallUp(); }, "the wall to go"));
            tapAt({320, 600});
        }
        tapWhenReachable(app->find("btnYes")->isVisible() ? "btnYes" : "btnYes2");
        ASSERT_TRUE(
            app->waitUntil([&] { return game->getPlayState() == States::STATE_PLAYING; }, "the credit"));
    }
    ASSERT_TRUE(prize) << "no prize in eight credits";
    EXPECT_FALSE(UserDataWrapper::isTutorialUser());
    EXPECT_FALSE(server->state().inTutorial(accountId()));
    EXPECT_LT(server->state().tickets(accountId())[TUTORIAL_TICKET], 3);
}

}  // namespace
}  // namespace zubrix
