#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "data/ZubrixUtil.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/ServiceCategoryInfo.h"
#include "data/compati/record/ServiceInfo.h"
#include "devserver/Catalogue.h"
#include "devserver/RequestLog.h"
#include "devserver/Script.h"
#include "engine/Engine.h"
#include "net/HttpConnector.h"
#include "platform/controls/List.h"
#include "platform/runtime/PeakMemory.h"
#include "scene/prizelist/PrizeListScene.h"
#include "support/HomeScreen.h"
#include "support/ServerApp.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MessageDialog.h"
#include "ui/SceneRoutes.h"
#include "ui/ServiceListItemRenderer.h"

namespace zubrix {
namespace {

constexpr std::int32_t SOLD_OUT_SERVICE = 108;

// The prize list of a new account, reached through its route as the title reaches it; the crane game's
// route records what it is handed.
class PrizeListJourney : public testing::Test {
protected:
    void SetUp() override {
        SceneRoutes::get().enterCraneGame =
            [this](const Ref<CranePlayStartInfo>& info, const SceneRoutes::TicketMap& tickets,
                   const SceneRoutes::Services&, const SceneRoutes::MoneyMap&, std::function<void()>) {
                entered = info;
                ticketKinds = tickets.size();
            };
    }

    // Opens the list on a tab, past its notices: -1 is what a fresh run opens on, 0 loads every service.
    void openList(std::int32_t category = -1) {
        scene = HomeScreen::open(*app, category);
        ASSERT_FALSE(scene->processNow());
    }

    List& grid() const { return *as<List>(app->find("listService")); }

    // The tile of the service, scrolled into view, with its button named after it so that a tap finds it.
    Ref<ServiceListItemRenderer> tileOf(std::int32_t serviceId) {
        const auto& services = scene->currentServices();
        for (std::size_t index = 0; index < services.size(); ++index) {
            if (!services[index] || services[index]->softwareService->z2d_service_id != serviceId) continue;
            grid().scrollToDisplayIndex(static_cast<int>(index));
            app->frame();
            const auto tile = as<ServiceListItemRenderer>(grid().rendererAt(static_cast<int>(index)));
            if (tile) tile->button()->setName("tile" + std::to_string(serviceId));
            return tile;
        }
        return nullptr;
    }

    void tapTile(std::int32_t serviceId) {
        ASSERT_TRUE(tileOf(serviceId)) << "no tile shows service " << serviceId;
        app->tap("tile" + std::to_string(serviceId));
    }

    int mainRequests() const {
        int count = 0;
        for (const auto& entry : app.server->log().entries()) count += entry.servlet == "main";
        return count;
    }

    Ref<MessageDialog> message() const { return HomeScreen::message(*app); }
    bool messageShows(std::string_view what) { return HomeScreen::messageShows(*app, what); }
    void closeMessage() { HomeScreen::closeMessage(*app); }
    // The charge key opens the web charge page; its close reads the balances back.
    void chargeAndClose() {
        app->tap("btnCharge");
        // The page's own close key: the left menu has one of that name too.
        Ref<DisplayObject> close;
        ASSERT_TRUE(app->waitUntil(
            [&] {
                const auto page = as<DisplayObjectContainer>(app->find("webViewDialog"));
                close = page ? DisplayUtil::find(*page, "btnClose") : nullptr;
                return close != nullptr;
            },
            "the charge page"));
        app->tap(close);
    }
    std::string textOf(std::string_view name) const {
        const auto field = as<ColorTextField>(app->find(name));
        return field ? field->text() : "";
    }
    std::string messageText() const {
        const auto box = message();
        const auto field = box ? as<ColorTextField>(DisplayUtil::find(*box, "txtInfo")) : nullptr;
        return field ? field->text() : "";
    }

    void expectCoinsAsTheServer() const { EXPECT_EQ(UserDataWrapper::getTotalMoney(), app.serverCoins()); }

    ServerApp app;
    Ref<PrizeListScene> scene;
    Ref<CranePlayStartInfo> entered;
    std::size_t ticketKinds = 0;
};

TEST_F(PrizeListJourney, AFreshRunOpensOnTheNewTabAndATapStartsThePlayOfThatTile) {
    openList();
    // The first row is the banner; tiles follow, each with its service's name and price.
    const auto& services = scene->currentServices();
    ASSERT_GE(services.size(), 5u);
    EXPECT_FALSE(services[0]);
    const auto first = tileOf(services[1]->softwareService->z2d_service_id);
    ASSERT_TRUE(first);
    EXPECT_EQ(textOf("txtName"), services[1]->name);
    EXPECT_EQ(textOf("txtMoney"), ZubrixUtil::getPriceText(1000));
    EXPECT_GE(grid().activeRenderers().size(), 5u);

    const auto serviceId = first->getZ2dServiceId();
    app->tap("tile" + std::to_string(serviceId));
    ASSERT_TRUE(app->waitUntil([this] { return entered != nullptr; }, "the crane game's route"));
    EXPECT_EQ(entered->z2d_serviceId, serviceId);
    EXPECT_GT(ticketKinds, 0u);
    EXPECT_EQ(scene->getSelectServiceInfo()->softwareService->z2d_service_id, serviceId);
    // The list stays locked until the crane game replaces it, and opens on this tab afterwards.
    EXPECT_TRUE(scene->processNow());
    EXPECT_EQ(DataStorage::getLocalData().categoryId, -1);
    expectCoinsAsTheServer();
}

TEST_F(PrizeListJourney, RefusalsUnlockTheListAndASoldOutTileTakesNoMoreTaps) {
    openList(0);
    // Out of stock when the list came: marked at once, and a tap sends nothing.
    EXPECT_TRUE(tileOf(SOLD_OUT_SERVICE)->tap()->soldout);
    int before = mainRequests();
    tapTile(SOLD_OUT_SERVICE);
    app->frame(1000);
    EXPECT_EQ(mainRequests(), before);
    EXPECT_FALSE(scene->processNow());

    // Out of stock since: the server refuses, the tile is marked, and the next tap sends nothing.
    const auto& services = scene->currentServices();
    const auto service = services[1];
    const auto serviceId = service->softwareService->z2d_service_id;
    for (const auto& prize : *service->prizes) app.server->state().setStock(prize->id, 0);
    tapTile(serviceId);
    ASSERT_TRUE(messageShows("the sold-out message"));
    EXPECT_EQ(messageText(), GameSetting::getUIText("play.err.prize.stock.none"));
    EXPECT_FALSE(scene->processNow());
    EXPECT_TRUE(tileOf(serviceId)->tap()->soldout);
    closeMessage();
    before = mainRequests();
    tapTile(serviceId);
    app->frame(1000);
    EXPECT_EQ(mainRequests(), before);

    // Under maintenance the player hears why.
    const auto other = services[2]->softwareService->z2d_service_id;
    app.server->script().setMaintenance(true);
    tapTile(other);
    ASSERT_TRUE(messageShows("the maintenance message"));
    EXPECT_EQ(message()->type(), MessageDialog::TYPE_MAINTENANCE);
    EXPECT_FALSE(scene->processNow());
    app->tap("btnNo");
    app->waitUntil([this] { return message() == nullptr; }, "the message to close");
    app.server->script().setMaintenance(false);

    // Without coins or tickets the refusal is silent, and the charge key brings the balances that the server
    // holds.
    auto& state = app.server->state();
    state.charge(app.account().id, app.serverCoins());
    for (const auto& [ticket, count] : state.tickets(app.account().id))
        state.addTickets(app.account().id, ticket, -count);
    before = mainRequests();
    tapTile(other);
    ASSERT_TRUE(app->waitUntil([&] { return mainRequests() > before; }, "the refused start"));
    app->frame(1000);
    EXPECT_FALSE(message());
    EXPECT_FALSE(scene->processNow());
    EXPECT_FALSE(entered);
    chargeAndClose();
    ASSERT_TRUE(app->waitUntil([] { return UserDataWrapper::getTotalMoney() == 0; }, "the balances"));
    expectCoinsAsTheServer();
}

TEST_F(PrizeListJourney, AStartThatEndsWithoutItsAnswerLeavesNoLockedList) {
    openList();
    const auto serviceId = scene->currentServices()[1]->softwareService->z2d_service_id;
    // Unanswered, and unanswered again when resent: the player is asked, and a retry starts the play.
    devserver::Fault lost;
    lost.servlet = "main";
    lost.times = 2;
    lost.answer = devserver::Fault::Answer::Drop;
    app.server->script().add(lost);
    tapTile(serviceId);
    ASSERT_TRUE(messageShows("the retry question"));
    EXPECT_EQ(message()->type(), MessageDialog::TYPE_CONNECTION_ERROR);
    closeMessage();
    ASSERT_TRUE(app->waitUntil([this] { return entered != nullptr; }, "the play after the retry"));
    EXPECT_EQ(entered->z2d_serviceId, serviceId);

    // A server error ends the request without its answer once the message has been answered: the message
    // leads to the title, and the list is not left locked meanwhile.
    entered = nullptr;
    scene->failStartCrane();
    devserver::Fault refused;
    refused.servlet = "main";
    refused.errorCode = -8;
    refused.message = "busy";
    app.server->script().add(refused);
    tapTile(serviceId);
    ASSERT_TRUE(messageShows("the server's error"));
    EXPECT_EQ(messageText(), "busy");
    closeMessage();
    EXPECT_FALSE(scene->processNow());
    EXPECT_TRUE(app->waitUntil([this] { return Engine::getScene() != scene; }, "the title"));
}

TEST_F(PrizeListJourney, AStartWhoseAnswerFloodsIsCutAndAskedAboutAsALostOneWithinLittleMemory) {
    openList();
    const auto serviceId = scene->currentServices()[1]->softwareService->z2d_service_id;
    PeakMemory::restart();
    const long idle = PeakMemory::kilobytes();
    // The first send and the resend: 2 GB of answer each, unless the client hangs up.
    devserver::Fault flood;
    flood.servlet = "main";
    flood.times = 2;
    flood.answer = devserver::Fault::Answer::Flood;
    app.server->script().add(flood);
    tapTile(serviceId);
    ASSERT_TRUE(messageShows("the retry question"));
    EXPECT_EQ(message()->type(), MessageDialog::TYPE_CONNECTION_ERROR);
    const long grown = PeakMemory::kilobytes() - idle;
    RecordProperty("idle_kb", static_cast<int>(idle));
    RecordProperty("peak_growth_kb", static_cast<int>(grown));
    // Two answers' ceilings, and the buffer that doubles up to each.
    if (PeakMemory::measuresHolding()) {
        EXPECT_LT(grown, static_cast<long>(4 * HttpConnector::MAX_ANSWER_BYTES / 1024));
    }
    closeMessage();
    ASSERT_TRUE(app->waitUntil([this] { return entered != nullptr; }, "the play after the retry"));
    EXPECT_EQ(entered->z2d_serviceId, serviceId);
}

TEST_F(PrizeListJourney, AMalformedHeaderLeavesTheBuiltInTabsAndAListThatReloads) {
    devserver::Fault cut;
    cut.servlet = "main";
    cut.answer = devserver::Fault::Answer::Malformed;
    app.server->script().add(cut);
    DataStorage::getLocalData().categoryId = -1;
    HomeScreen::skipGuides();
    const auto settingFetches = [this] {
        int count = 0;
        for (const auto& entry : app.server->log().entries())
            count +=
                entry.servlet == "static" && entry.fields.at("path").find("setting/") != std::string::npos;
        return count;
    };
    const int fetchedBefore = settingFetches();
    scene = as<PrizeListScene>(SceneRoutes::get().prizeList(0));
    Engine::switchScene(scene);
    // The set-up goes on with what it has; the switch may sweep the message away before it is read.
    ASSERT_TRUE(app->waitUntil([this] { return Engine::getScene() == scene && !Engine::isSwitching(); },
                               "the list without services"));
    HomeScreen::closeNotices(*app, *scene);
    // Without the server's categories the built-in tabs remain, and the New tab fetches its own services.
    for (const auto& tab : scene->tabs()) EXPECT_LE(tab->id, 0);
    EXPECT_TRUE(
        app->waitUntil([this] { return scene->currentServices().size() >= 5; }, "the New tab's services"));
    // Nor does it name a version of the setting file to fetch.
    EXPECT_EQ(settingFetches(), fetchedBefore);

    app->tap("btnReload");
    ASSERT_TRUE(app->waitUntil(
        [this] {
            const auto current = as<PrizeListScene>(Engine::getScene());
            return current && current != scene && !Engine::isSwitching();
        },
        "the reloaded list"));
    const auto reloaded = as<PrizeListScene>(Engine::getScene());
    HomeScreen::closeNotices(*app, *reloaded);
    EXPECT_GE(reloaded->currentServices().size(), 5u);
}

TEST_F(PrizeListJourney, TheChargeKeyReadsTheBalancesBackAndAnnouncesAGain) {
    openList();
    app.server->state().addPaidCoins(app.account().id, 500);
    chargeAndClose();
    ASSERT_TRUE(messageShows("the purchase message"));
    EXPECT_EQ(messageText(), GameSetting::getUIText("purchase.success"));
    closeMessage();
    EXPECT_EQ(textOf("txtMoney"), ZubrixUtil::getPriceText(1500));
    expectCoinsAsTheServer();

    // Nothing gained: the balances are read back in silence.
    const int before = mainRequests();
    chargeAndClose();
    ASSERT_TRUE(app->waitUntil([&] { return mainRequests() > before; }, "the balances"));
    app->frame(1000);
    EXPECT_FALSE(message());
    expectCoinsAsTheServer();
}

}  // namespace
}  // namespace zubrix
