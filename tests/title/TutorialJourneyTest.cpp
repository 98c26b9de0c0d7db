#include <algorithm>
#include <limits>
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
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "phys/FieldObject.h"
#include "platform/controls/List.h"
#include "platform/controls/PopUpManager.h"
#include "platform/display/Display.h"
#include "platform/display/Stage.h"
#include "platform/physics/Body.h"
#include "platform/runtime/Input.h"
#include "scene/prizelist/PrizeListScene.h"
#include "scene/prizelist/PrizeListTutorialManager.h"
#include "scene/tutorial/TutorialScene.h"
#include "support/Harness.h"
#include "support/HomeScreen.h"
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
    }
    void TearDown() override { app.reset(); }

    // Waits until a finger reaches the object and it has stopped moving, then taps it.
    void tapWhenReachable(std::string_view name) {
        std::optional<Point> last;
        const auto reachable = [&] {
            const auto target = app->find(name);
            if (!target || !target->stage() || !target->isVisible()) return false;
            const auto enabled = target->property("enabled");
            if (enabled && *enabled != PropertyValue(true)) return false;
            const auto centre = target->boundsIn(nullptr).center();
            const bool still = last && last->x == centre.x && last->y == centre.y;
            last = centre;
            const auto hit = app->display().stage()->hitTest(centre);
            for (auto* object = hit.get(); object; object = object->parent())
                if (object == target.get()) return still;
            return false;
        };
        ASSERT_TRUE(app->waitUntil(reachable, std::string(name) + " within reach"));
        app->tap(name);
    }
    void tapAt(Point point) { app->drag(point, point, 1); }

    std::int64_t accountId() const { return UserDataWrapper::getZubrix_Uid(); }

    // Moves the crane over the prize nearest the chute and lowers it.
    void aimAndDrop(CraneGame2d& scene) {
        ASSERT_TRUE(app->waitUntil(
            [&] {
                const auto right = app->find("btnRight");
                return right && std::get<bool>(*right->property("enabled"));
            },
            "the crane's keys", 60000));
        const auto& simulator = scene.getSimulator();
        double target = std::numeric_limits<double>::max();
        for (const auto& object : simulator->getFieldObjects()) {
            const auto& body = object->getBody();
            if (object->kind() == FieldObject::Kind::Prize && body && body->world())
                target = std::min(target, body->position().x);
        }
        const auto crane = [&] { return simulator->getCraneObject()->getCranePos().x; };
        const auto right = app->find("btnRight")->boundsIn(nullptr).center();
        for (int i = 0; i < 200 && crane() < target - 4; ++i) app->drag(right, right, 2);
        tapWhenReachable("btnStart");
    }

    std::unique_ptr<Harness> app;
};

TEST_F(TutorialJourney, ANewPlayerLearnsTheGameUpToTheFirstPrize) {
    // The account.
    ASSERT_TRUE(app->waitUntil([&] { return app->find("inputName") && app->find("inputName")->stage(); },
                               "the account dialog"));
    tapWhenReachable("inputName");
    Input::send(TextEvent{"Mochi"});
    app->frame();
    tapWhenReachable("btnLogin");

    // The slides.
    Ref<TutorialScene> slides;
    ASSERT_TRUE(app->waitUntil([&] { return (slides = as<TutorialScene>(Engine::getScene())) != nullptr; },
                               "the slides"));
    for (unsigned page = 0; page < slides->pageCount(); ++page) {
        ASSERT_TRUE(app->waitUntil([&] { return slides->nextEnabled(); }, "Next"));
        app->tap("btnNext");
    }

    // The practice, its guide and a win.
    Ref<CraneGame4Practice> practice;
    ASSERT_TRUE(app->waitUntil(
        [&] { return (practice = as<CraneGame4Practice>(Engine::getScene())) && !Engine::isSwitching(); },
        "the practice"));
    ASSERT_TRUE(app->waitUntil([&] { return practice->guideShown(); }, "the practice guide"));
    while (practice->guideShown()) {
        app->tap("quad4DisplayTouch");
        app->frame(CraneGame4Practice::PAGE_LOCK_SECONDS * 1000 + 50);
    }
    bool won = false;
    for (int credit = 0; credit < 12 && !won; ++credit) {
        aimAndDrop(*practice);
        ASSERT_TRUE(app->waitUntil(
            [&] {
                won = practice->displayTouchPhase() == CraneGame2d::PHASE_TOUCH_PRIZE_GET;
                const auto right = app->find("btnRight");
                return won || (right && std::get<bool>(*right->property("enabled")));
            },
            "the practice credit's end", 120000));
    }
    ASSERT_TRUE(won) << "no practice prize in twelve credits";
    app->tap("quad4DisplayTouch");
    ASSERT_TRUE(HomeScreen::messageShows(*app, "the first run's message"));
    // The practice's own panel holds a key of the same name below the message.
    app->tap(DisplayUtil::find(*HomeScreen::message(*app), "btnYes"));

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
        aimAndDrop(*game);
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
