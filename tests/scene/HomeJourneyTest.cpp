#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "data/ZubrixUtil.h"
#include "data/compati/CompatibleDataIO.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/def/BannerDef.h"
#include "data/compati/def/DictDef.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/ServiceCategoryInfo.h"
#include "data/compati/record/ServiceInfo.h"
#include "data/compati/record/UserData.h"
#include "data/compati/record/UserProfData.h"
#include "devserver/Fault.h"
#include "devserver/RequestLog.h"
#include "devserver/Script.h"
#include "engine/Engine.h"
#include "net/ConnectorShell.h"
#include "net/HttpConnector.h"
#include "platform/controls/List.h"
#include "platform/controls/TextInput.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Browser.h"
#include "scene/prizelist/CategoryListItemRenderer.h"
#include "scene/prizelist/PrizeListHooks.h"
#include "scene/prizelist/PrizeListScene.h"
#include "scene/prizelist/RotationBanner.h"
#include "support/HomeScreen.h"
#include "support/ServerApp.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/MissionDialog.h"
#include "ui/SceneRoutes.h"
#include "ui/ServiceListItemRenderer.h"

namespace zubrix {
namespace {

constexpr std::int32_t ALL = 0;
constexpr std::int32_t NEW = -1;
constexpr std::int32_t RECOMMEND = -3;
constexpr std::int32_t PLUSH = 2;

Options english() {
    Options options;
    options.lang = "en";
    return options;
}

int countNamed(const DisplayObject& object, std::string_view name) {
    int count = object.name() == name;
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
        for (int index = 0; index < container->numChildren(); ++index)
            count += countNamed(*container->childAt(index), name);
    return count;
}

// The home screen of a new English-speaking player against the development server, with the pages that
// other parts of the app open recorded instead.
class HomeJourney : public testing::Test {
protected:
    void SetUp() override {
        SceneRoutes::get().enterCraneGame = [this](const Ref<CranePlayStartInfo>& info, auto&&...) {
            entered = info;
        };
        auto& shell = HttpConnector::main().shellHooks();
        shell.showWebView = [this](const std::string& address, Callback) -> Ref<ChargeDialogInterface> {
            webPages.push_back(address);
            return nullptr;
        };
        shell.openUrl = [this](const std::string& url) { browsed.push_back(url); };
        Browser::setOpener([this](const std::string& url) {
            browsed.push_back(url);
            return true;
        });
    }

    void openList(std::int32_t category = NEW) {
        scene = HomeScreen::open(*app, category);
        ASSERT_FALSE(scene->processNow());
    }

    // Waits until the list takes input again after a slide, a request or a page.
    void settle() {
        ASSERT_TRUE(app->waitUntil(
            [this] {
                return !scene->processNow() && !HomeScreen::message(*app) &&
                       !HttpConnector::main().isResponseWaiting() && !Engine::isLoadingDisplaying();
            },
            "the list to take input"))
            << scene->processNow() << HomeScreen::message(*app).get()
            << HttpConnector::main().isResponseWaiting() << Engine::isLoadingDisplaying()
            << (entered != nullptr) << messageText() << lastRequests();
    }

    std::string lastRequests() const {
        std::string text;
        for (const auto& entry : app.server->log().entries())
            text += " " + entry.servlet + ":" + std::to_string(entry.httpStatus) + ":" +
                    std::to_string(entry.code.value_or(999)) + ":" + entry.fault;
        return text;
    }

    std::string messageText() const {
        const auto box = HomeScreen::message(*app);
        const auto field = box ? as<ColorTextField>(DisplayUtil::find(*box, "txtInfo")) : nullptr;
        return field ? field->text() : "";
    }

    int mainRequests() const {
        int count = 0;
        for (const auto& entry : app.server->log().entries()) count += entry.servlet == "main";
        return count;
    }

    List& tabList() const { return *as<List>(app->find("listCategory")); }

    void tapTab(std::int32_t category) {
        const auto& tabs = scene->tabs();
        const auto at =
            std::find_if(tabs.begin(), tabs.end(), [category](const auto& t) { return t->id == category; });
        ASSERT_NE(at, tabs.end()) << "no tab of category " << category;
        const int index = static_cast<int>(at - tabs.begin());
        tabList().scrollToDisplayIndex(index);
        app->frame();
        const auto tab = as<CategoryListItemRenderer>(tabList().rendererAt(index));
        ASSERT_TRUE(tab);
        tab->button()->setName("tab" + std::to_string(category));
        app->tap("tab" + std::to_string(category));
    }

    // A horizontal swipe over the tiles, well below the banner.
    void swipeGrid(double dx, double dy = 0) {
        app->drag({450, 800}, {450 + dx, 800 + dy});
        app->frame(500);
        settle();
    }

    RotationBanner& banner() const { return *scene->getRotationBanner(); }

    void turnBanner() {
        banner().moveNext();
        ASSERT_TRUE(app->waitUntil([this] { return !banner().isMoving(); }, "the carousel to turn"));
    }

    // Turns the carousel until the banner is in the centre.
    void turnTo(const std::function<bool(const BannerDef&)>& wanted) {
        for (std::size_t turn = 0; turn <= banner().inForce().size(); ++turn) {
            if (banner().centreDef() && wanted(*banner().centreDef())) return;
            turnBanner();
        }
        FAIL() << "no such banner in force";
    }

    void tapBannerOf(int action) {
        turnTo([action](const BannerDef& def) { return def.actionType == action; });
        app->tap("list4Drag");
    }

    // A menu entry, renamed so that a tap finds it and not the bar's key of the same name.
    std::string menuEntry(const char* name) {
        const auto menu = as<DisplayObjectContainer>(app->find("leftMenu"));
        const auto entry = menu ? DisplayUtil::find(*menu, name) : nullptr;
        EXPECT_TRUE(entry) << name;
        if (entry) entry->setName(std::string("menu.") + name);
        return std::string("menu.") + name;
    }

    void openMenu() {
        app->tap("btnMenu");
        ASSERT_TRUE(app->waitUntil([this] { return scene->isLeftMenuOpen() && !scene->processNow(); },
                                   "the menu to open"));
    }

    ServerApp app{english()};
    Ref<PrizeListScene> scene;
    Ref<CranePlayStartInfo> entered;
    std::vector<std::string> webPages;
    std::vector<std::string> browsed;
};

TEST_F(HomeJourney, TabsChangeByTapAndBySwipeAndFetchEachListOnce) {
    openList();
    // The built-in tabs, then the server's categories in its own words.
    const auto& tabs = scene->tabs();
    ASSERT_GE(tabs.size(), 9u);
    std::vector<std::int32_t> ids;
    for (const auto& tab : tabs) ids.push_back(tab->id);
    EXPECT_EQ(std::vector<std::int32_t>(ids.begin(), ids.begin() + 5),
              (std::vector<std::int32_t>{0, -1, -3, -4, 1}));
    EXPECT_EQ(tabs[4]->name, "Figures");
    EXPECT_EQ(scene->categoryIndex(), 1);

    // A tapped tab stays where the player saw it; the strip does not scroll.
    tabList().scrollToDisplayIndex(0);
    app->frame();
    const auto third = as<CategoryListItemRenderer>(tabList().rendererAt(2));
    ASSERT_TRUE(third);
    third->button()->setName("thirdTab");
    const double strip = tabList().horizontalScrollPosition();
    app->tap("thirdTab");
    settle();
    EXPECT_EQ(scene->categoryIndex(), 2);
    EXPECT_EQ(tabList().horizontalScrollPosition(), strip);

    // A server tab: its own list, asked for once.
    int before = mainRequests();
    tapTab(PLUSH);
    settle();
    EXPECT_EQ(scene->getCurrentCategoryId(), PLUSH);
    EXPECT_EQ(mainRequests(), before + 1);
    const auto& shown = scene->currentServices();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_FALSE(shown[0]);
    for (std::size_t k = 1; k < shown.size(); ++k) {
        const auto& categories = *shown[k]->categoryIds;
        EXPECT_NE(std::find(categories.begin(), categories.end(), PLUSH), categories.end()) << shown[k]->name;
    }
    EXPECT_EQ(as<List>(app->find("listService"))->x(), -Engine::sceneX());
    before = mainRequests();
    tapTab(NEW);
    settle();
    tapTab(PLUSH);
    settle();
    EXPECT_EQ(mainRequests(), before + 0) << "a list comes once a scene";

    // Swipes: more than 125 points sideways, and no more than 125 up or down.
    struct Swipe {
        double dx;
        double dy;
        int move;
    };
    for (const auto& swipe : {Swipe{-125, 0, 0}, Swipe{-140, 0, 1}, Swipe{140, 0, -1}, Swipe{-200, 130, 0}}) {
        const int from = scene->categoryIndex();
        swipeGrid(swipe.dx, swipe.dy);
        EXPECT_EQ(scene->categoryIndex(), from + swipe.move) << swipe.dx << ", " << swipe.dy;
    }
    // Nothing lies beyond the last tab.
    tapTab(tabs.back()->id);
    settle();
    swipeGrid(-200);
    EXPECT_EQ(scene->getCurrentCategoryId(), tabs.back()->id);
    // A category without a tab changes nothing.
    scene->changeCategoryByCategoryId(999);
    EXPECT_EQ(scene->getCurrentCategoryId(), tabs.back()->id);

    // All, while tabs load one by one, reloads the list with every service.
    tapTab(ALL);
    ASSERT_TRUE(app->waitUntil([this] { return Engine::getScene() != scene && !Engine::isSwitching(); },
                               "the list of every service"));
    scene = as<PrizeListScene>(Engine::getScene());
    HomeScreen::closeNotices(*app, *scene);
    EXPECT_EQ(scene->getCurrentCategoryId(), ALL);
    EXPECT_GE(scene->currentServices().size(), 26u);
    // In that form a tab filters locally: no request.
    before = mainRequests();
    tapTab(PLUSH);
    settle();
    EXPECT_EQ(mainRequests(), before);
    EXPECT_GE(scene->currentServices().size(), 5u);
}

// The recommend tab asks the server for its list while tabs load one by one, and filters every service by
// their categories once All has loaded them: either way it shows the same services.
TEST_F(HomeJourney, TheRecommendTabShowsTheSameServicesWhetherAskedForOrFiltered) {
    const auto shownIds = [this] {
        std::vector<std::int32_t> ids;
        for (const auto& service : scene->currentServices())
            if (service) ids.push_back(service->id);
        return ids;
    };
    openList();
    tapTab(RECOMMEND);
    settle();
    const auto asked = shownIds();
    EXPECT_FALSE(asked.empty());

    tapTab(ALL);
    ASSERT_TRUE(app->waitUntil([this] { return Engine::getScene() != scene && !Engine::isSwitching(); },
                               "the list of every service"));
    scene = as<PrizeListScene>(Engine::getScene());
    HomeScreen::closeNotices(*app, *scene);
    tapTab(RECOMMEND);
    settle();
    EXPECT_EQ(shownIds(), asked);
}

TEST_F(HomeJourney, ATabThatTheServerRefusesShowsNoServices) {
    openList();
    devserver::Fault refusal;
    refusal.servlet = "main";
    refusal.answer = devserver::Fault::Answer::Replace;
    refusal.body = {static_cast<std::uint8_t>(VtvServletConstants::RESPONSE_PLAIN)};
    CompatibleDataIO::write(refusal.body, WireValue(-3), CompatibleDataIO::ID_INT, WireSide::Server);
    app.server->script().add(refusal);
    tapTab(PLUSH);
    settle();
    EXPECT_EQ(scene->getCurrentCategoryId(), PLUSH);
    EXPECT_EQ(std::count_if(scene->currentServices().begin(), scene->currentServices().end(),
                            [](const auto& service) { return service != nullptr; }),
              0);
}

// The reload's list that the server refuses with an error code brings its dialog over the list as it was;
// the answer leads to the title.
TEST_F(HomeJourney, AReloadThatTheServerRefusesLeavesTheListWholeUnderItsDialog) {
    openList();
    const auto services = scene->currentServices().size();
    const auto tabs = scene->tabs().size();
    devserver::Fault refusal;
    refusal.servlet = "main";
    refusal.errorCode = VtvServletConstants::RESPONSE_INVALID_REQUEST;
    app.server->script().add(refusal);
    app->tap("btnReload");
    ASSERT_TRUE(HomeScreen::messageShows(*app, "the error"));
    EXPECT_EQ(messageText(), GameSetting::getUIText("message.error.response_mismatch"));
    app->frame(2000);
    EXPECT_EQ(Engine::getScene(), scene);
    EXPECT_EQ(scene->currentServices().size(), services);
    EXPECT_EQ(scene->tabs().size(), tabs);
    const auto grid = as<List>(app->find("listService"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid, as<List>(DisplayUtil::find(*scene, "listService")));
    EXPECT_FALSE(grid->activeRenderers().empty());
    HomeScreen::closeMessage(*app);
    ASSERT_TRUE(app->waitUntil(
        [] { return !Engine::isSwitching() && !as<PrizeListScene>(Engine::getScene()); }, "the title"));
}

TEST_F(HomeJourney, PlayersAbroadMissTheCutTabsAndAnEntryThatIsNoNumberCutsNothing) {
    UserDataWrapper::data()->prof->country_id = 2;
    GameSetting::def()->dict->others["oversea.cut.categories"] = WireValue(std::string("2, x, ,-4"));
    openList();
    std::vector<std::int32_t> ids;
    for (const auto& tab : scene->tabs()) ids.push_back(tab->id);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), PLUSH), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), -4), 0);
    EXPECT_EQ(ids.front(), ALL);
    // The options name their push filters after these tabs: a cut category is none of them.
    ASSERT_TRUE(scene->getCategoryInfos());
    EXPECT_EQ(scene->getCategoryInfos()->size(), scene->tabs().size());
}

TEST_F(HomeJourney, SearchFindsNamesAsTypedAndItsCloseShowsEveryServiceAgain) {
    openList(ALL);
    const auto every = scene->currentServices().size();
    app->tap("btnOpenSearch");
    ASSERT_TRUE(
        app->waitUntil([this] { return !app->find("btnOpenSearch")->isVisible(); }, "the search panel"));
    const auto input = as<TextInput>(app->find("inputSearch"));

    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    for (const auto& c : {Case{"Cat", {"Sleepy Cat", "Mecha Cat"}}, Case{"cat", {}}}) {
        input->setText(c.text);
        app->tap("btnSearch");
        settle();
        std::vector<std::string> names;
        for (const auto& service : scene->currentServices())
            if (service) names.push_back(service->name);
        EXPECT_EQ(names, c.names) << c.text;
        EXPECT_FALSE(scene->currentServices().front()) << "the banner row stays";
        EXPECT_EQ(app->find("txtNoResult")->isVisible(), c.names.empty()) << c.text;
    }

    app->tap(DisplayUtil::find(*as<DisplayObjectContainer>(app->find("spriteSearch")), "btnClose"));
    ASSERT_TRUE(
        app->waitUntil([this] { return app->find("btnOpenSearch")->isVisible(); }, "the search to close"));
    EXPECT_EQ(scene->currentServices().size(), every);
    EXPECT_EQ(DataStorage::getLocalData().txtSearch, "");
}

TEST_F(HomeJourney, EachKindOfBannerRunsItsActionAndASwipeOnItChangesNoTab) {
    // Beside the catalogue's banners, one for the browser and two that must open nothing.
    auto& banners = GameSetting::def()->bannerMap;
    const auto add = [&banners](std::int32_t id, std::int8_t action, std::string param) {
        auto def = std::make_shared<BannerDef>(*banners.begin()->second);
        def->id = id;
        def->priority = 0;
        def->actionType = action;
        def->actionParam = std::move(param);
        banners[id] = def;
    };
    add(70, RotationBanner::ACTION_WEB_BROWSER, "https://shop.zubrix.example/news");
    add(71, RotationBanner::ACTION_WEB_BROWSER, "file:///etc/passwd");
    add(72, RotationBanner::ACTION_HTTP_CONNECTOR_FUNC, "returnTitle");
    openList();
    ASSERT_GE(banner().inForce().size(), 9u);

    // A swipe turns the carousel and leaves the tab alone.
    const int tab = scene->categoryIndex();
    const auto centre = banner().centreDef();
    app->drag({450, 330}, {250, 330});
    ASSERT_TRUE(app->waitUntil([this] { return !banner().isMoving(); }, "the carousel to turn"));
    EXPECT_NE(banner().centreDef(), centre);
    EXPECT_EQ(scene->categoryIndex(), tab);
    // The tab swipe works again after it.
    swipeGrid(-200);
    EXPECT_EQ(scene->categoryIndex(), tab + 1);

    tapBannerOf(RotationBanner::ACTION_WEB_VIEW);
    ASSERT_EQ(webPages.size(), 1u);
    EXPECT_EQ(webPages[0], "rsrc/html/howto_en.html");

    // The order page; then the browser's banners and one that names no page of the connector: only a web
    // address reaches the browser, and nothing else happens.
    tapBannerOf(RotationBanner::ACTION_HTTP_CONNECTOR_FUNC);
    ASSERT_EQ(browsed.size(), 1u);
    for (const std::int32_t id : {70, 71, 72}) {
        turnTo([id](const BannerDef& def) { return def.id == id; });
        app->tap("list4Drag");
    }
    ASSERT_EQ(browsed.size(), 2u);
    EXPECT_EQ(browsed[1], "https://shop.zubrix.example/news");
    EXPECT_EQ(Engine::getScene(), scene);
    EXPECT_EQ(webPages.size(), 1u);

    // A category banner moves the tabs.
    tapBannerOf(RotationBanner::ACTION_MOVE_CATEGORY);
    settle();
    EXPECT_EQ(scene->getCurrentCategoryId(), PLUSH);

    // A play banner starts its service's play once, however often it is tapped.
    turnTo([](const BannerDef& def) { return def.actionParam == "106#0#300"; });
    const int before = mainRequests();
    app->tap("list4Drag");
    // The loading veil takes a second touch; a second push of the banner meets the list's lock.
    banner().pushCentre();
    ASSERT_TRUE(app->waitUntil([this] { return entered != nullptr; }, "the play of the banner"));
    EXPECT_EQ(entered->z2d_serviceId, 106);
    EXPECT_EQ(mainRequests(), before + 1);
    EXPECT_TRUE(scene->processNow());
}

TEST_F(HomeJourney, ALoneBannerStandsStillAndASwipeOnItLeavesTheTabSwipeWorking) {
    auto& banners = GameSetting::def()->bannerMap;
    auto only = std::make_shared<BannerDef>(*banners.begin()->second);
    only->startMs = 0;
    only->endMs = 1e15;
    only->countryIds.reset();
    only->platforms.reset();
    banners = {{only->id, only}};
    openList();
    ASSERT_EQ(banner().inForce().size(), 1u);
    EXPECT_EQ(banner().centreDef(), only);

    const int tab = scene->categoryIndex();
    app->drag({450, 330}, {250, 330});
    app->frame(500);
    EXPECT_FALSE(banner().isMoving());
    EXPECT_EQ(banner().centreDef(), only);
    EXPECT_EQ(scene->categoryIndex(), tab);
    // The next swipe begins on the tiles, off the carousel, and still changes the tab.
    swipeGrid(-200);
    EXPECT_EQ(scene->categoryIndex(), tab + 1);
}

TEST_F(HomeJourney, TheLeftMenuOpensItsPagesAndEveryPageGivesTheListBack) {
    int ticketLists = 0;
    int itemLists = 0;
    int balances = 0;
    int takeovers = 0;
    int options = 0;
    int practices = 0;
    Callback close;
    auto& hooks = PrizeListHooks::get();
    hooks.showTicketDialog = [&](const WireValue& tickets, Callback closed) {
        ticketLists += tickets.size() > 0;
        close = closed;
    };
    hooks.showItemDialog = [&](Callback closed) {
        ++itemLists;
        close = closed;
    };
    hooks.showCheckZC = [&](Callback closed) {
        ++balances;
        close = closed;
    };
    hooks.showTakeover = [&](Callback, Callback closed) {
        ++takeovers;
        close = closed;
    };
    hooks.showOptions = [&](Callback, Callback closed) {
        ++options;
        close = closed;
    };
    hooks.startPractice = [&] { ++practices; };
    openList();
    const auto menu = as<DisplayObjectContainer>(app->find("leftMenu"));
    EXPECT_EQ(as<ColorTextField>(DisplayUtil::find(*menu, "txtName"))->text(), "Mochi");
    openMenu();

    // The web pages.
    for (const auto* entry : {"btnInfo", "btnInquiry", "btnProtcol"}) {
        app->tap(menuEntry(entry));
        settle();
    }
    EXPECT_EQ(webPages.size(), 3u);

    // The dialogs: each takes the list until it closes.
    const auto opens = [&](const char* entry, int& count) {
        app->tap(menuEntry(entry));
        ASSERT_TRUE(app->waitUntil([&] { return count == 1; }, entry));
        EXPECT_TRUE(scene->processNow()) << entry;
        close();
        settle();
    };
    opens("btnTicket", ticketLists);
    opens("btnItem", itemLists);
    opens("btnCheckZC", balances);
    opens("btnTakeover", takeovers);
    opens("btnOption", options);

    // The practice asks first; no keeps the list.
    app->tap(menuEntry("btnPractice"));
    ASSERT_TRUE(HomeScreen::messageShows(*app, "the practice question"));
    app->tap("btnNo");
    settle();
    EXPECT_EQ(practices, 0);
    app->tap("menu.btnPractice");
    ASSERT_TRUE(HomeScreen::messageShows(*app, "the practice question"));
    app->tap("btnYes");
    ASSERT_TRUE(app->waitUntil([&] { return practices == 1 && !HomeScreen::message(*app); }, "the practice"));
    EXPECT_EQ(DataStorage::getLocalData().categoryId, NEW);
    scene->setProcessNow(false);

    // The order page in the browser: when the app never leaves the foreground the list comes back.
    app->tap(menuEntry("btnShipping"));
    ASSERT_EQ(browsed.size(), 1u);
    EXPECT_TRUE(scene->processNow());
    ASSERT_TRUE(app->waitUntil([this] { return !scene->processNow(); }, "the list back without the browser"));
    // When it does, the return to the app gives the list back.
    app->tap("menu.btnShipping");
    app->setActive(false);
    app->frame(5000);
    EXPECT_TRUE(scene->processNow());
    // Coins bought meanwhile, outside the app, show at the return.
    app.server->state().addPaidCoins(app.account().id, 500);
    app->setActive(true);
    ASSERT_TRUE(HomeScreen::messageShows(*app, "the changed money"));
    HomeScreen::closeMessage(*app);
    settle();
    EXPECT_EQ(UserDataWrapper::getTotalMoney(), 1500);
    EXPECT_EQ(as<ColorTextField>(app->find("txtMoney"))->text(), ZubrixUtil::getPriceText(1500));

    // Beside the menu, or its close key, closes it.
    app->drag({600, 568}, {600, 568}, 1);
    ASSERT_TRUE(app->waitUntil([this] { return !scene->isLeftMenuOpen(); }, "the menu to close"));
    openMenu();
    app->tap(menuEntry("btnClose"));
    ASSERT_TRUE(app->waitUntil([this] { return !scene->isLeftMenuOpen() && !scene->processNow(); },
                               "the menu to close"));
}

// A second tap on the mission key while the missions' layout still loads, after the answer, opens no second
// dialog: a dialog takes the touches from the moment it is asked for.
TEST_F(HomeJourney, ATapWhileADialogLoadsOpensNoSecondDialog) {
    openList();
    const auto dialogs = [this] { return countNamed(*app->display().stage(), MissionDialog::LAYOUT); };
    const int requests = mainRequests();
    app->tap("btnMission");
    ASSERT_TRUE(app->waitUntil(
        [] { return !HttpConnector::main().isResponseWaiting() && !Engine::isLoadingDisplaying(); },
        "the missions' answer"));
    ASSERT_EQ(dialogs(), 0) << "the dialog stands before the second tap";
    // A finger that does not know what covers the key.
    const auto key = app->find("btnMission")->boundsIn(nullptr).center();
    app->drag(key, key, 1);
    ASSERT_TRUE(app->waitUntil(
        [&] { return dialogs() > 0 && app->find(MissionDialog::LAYOUT)->scaleX() == 1; }, "the missions"));
    app->frame(2000);
    EXPECT_EQ(dialogs(), 1);
    EXPECT_EQ(mainRequests(), requests + 1);
}

TEST_F(HomeJourney, ItemsAndTicketsThatThePlayerLacksAreSaidSo) {
    openList();
    UserDataWrapper::data()->craneItemMap.clear();
    auto& state = app.server->state();
    for (const auto& [ticket, count] : state.tickets(app.account().id))
        state.addTickets(app.account().id, ticket, -count);
    openMenu();
    for (const auto& [entry, key] :
         {std::pair{"btnItem", "item.none"}, std::pair{"btnTicket", "ticket.none"}}) {
        app->tap(menuEntry(entry));
        ASSERT_TRUE(HomeScreen::messageShows(*app, key));
        const auto box = HomeScreen::message(*app);
        EXPECT_EQ(as<ColorTextField>(DisplayUtil::find(*box, "txtInfo"))->text(),
                  GameSetting::getUIText(key));
        HomeScreen::closeMessage(*app);
        settle();
    }
    EXPECT_EQ(UserDataWrapper::data()->ticketNum, 0);
}

TEST_F(HomeJourney, TheNoticesAfterTheLoginRunInTurnAndOnlyThenGiveTheListToThePlayer) {
    std::vector<std::string> steps;
    auto& hooks = PrizeListHooks::get();
    hooks.showLoginMessage = [&](const PrizeListHooks::Messages&, const PrizeListHooks::Presents&,
                                 const PrizeListHooks::Bonuses&, Callback done) {
        steps.push_back("login notices");
        done();
    };
    hooks.isPushSupported = [] { return true; };
    hooks.registerPush = [&](std::function<void(const std::string&)> answered) {
        steps.push_back("push");
        answered("token-1");
    };
    std::function<void(int)> receiptAnswer;
    hooks.sendReceipt = [&](std::function<void(int)> answered, Callback) {
        steps.push_back("receipts");
        receiptAnswer = answered;
    };
    DataStorage::getLocalData().addReceipt(UserDataWrapper::getUid(), "receipt-1");
    app.server->script().setMaintenance(true);

    scene = HomeScreen::open(*app, NEW, false);
    ASSERT_TRUE(HomeScreen::messageShows(*app, "the maintenance warning"));
    EXPECT_EQ(HomeScreen::message(*app)->type(), MessageDialog::TYPE_MAINTENANCE);
    EXPECT_EQ(steps, (std::vector<std::string>{"login notices", "receipts"}));
    EXPECT_TRUE(scene->processNow());
    app->tap("btnNo");
    // The discount that the player's spending unlocks next, then the list.
    ASSERT_TRUE(app->waitUntil(
        [this] {
            const auto box = HomeScreen::message(*app);
            return box && box->type() == MessageDialog::TYPE_MESSAGE_CHECK && box->scaleX() == 1;
        },
        "the discount notice"));
    const auto text = as<ColorTextField>(DisplayUtil::find(*HomeScreen::message(*app), "txtInfo"))->text();
    EXPECT_NE(text.find("500"), std::string::npos) << text;
    EXPECT_TRUE(scene->processNow());
    // All needs a reload, which the lock refuses: the list stays on its tab and keeps its search.
    auto& search = DataStorage::getLocalData().txtSearch;
    search = "Cat";
    scene->changeCategoryByCategoryId(ALL);
    app->frame(500);
    EXPECT_EQ(scene->getCurrentCategoryId(), NEW);
    EXPECT_EQ(Engine::getScene(), scene);
    EXPECT_EQ(search, "Cat");
    search.clear();
    HomeScreen::closeMessage(*app);
    settle();
    EXPECT_EQ(steps.back(), "push");
    EXPECT_TRUE(DataStorage::getLocalData().checkSamePushToken("token-1"));
    app.server->script().setMaintenance(false);

    // A receipt's answer comes beside the steps.
    receiptAnswer(21005);
    ASSERT_TRUE(HomeScreen::messageShows(*app, "the receipt's error"));
    EXPECT_EQ(HomeScreen::message(*app)->type(), MessageDialog::TYPE_ERROR);
    HomeScreen::closeMessage(*app);

    // A rebuild without requests shows neither the warning nor the discount again, and the token is kept.
    steps.clear();
    const int before = [&] {
        int count = 0;
        for (const auto& entry : app.server->log().entries()) count += entry.servlet == "main";
        return count;
    }();
    scene->procReload(true);
    ASSERT_TRUE(app->waitUntil([this] { return Engine::getScene() != scene && !Engine::isSwitching(); },
                               "the rebuilt list"));
    scene = as<PrizeListScene>(Engine::getScene());
    settle();
    EXPECT_EQ(mainRequests(), before);
    EXPECT_EQ(steps, (std::vector<std::string>{"login notices", "receipts", "push"}));
}

// On every screen the bars keep to the stage's edges, the field behind the list covers the stage, and what
// floats over the grid keeps to the bottom bar: the star trim on its line, the search key just above it at
// the right; and the grid ends with room for the key, so that its last row scrolls clear of it.
TEST(HomeLayout, FitsTheBarsToTheStageAndKeepsTheSearchKeyOverTheBottomBar) {
    for (const auto size : {WindowSize{640, 1136}, WindowSize{640, 1422}, WindowSize{852, 1136}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        auto options = english();
        options.size = size;
        ServerApp app(options);
        HomeScreen::open(*app, NEW);
        const auto place = [&app](const char* name) {
            const auto object = app->find(name);
            EXPECT_TRUE(object) << name;
            return object ? object->boundsIn(nullptr) : Rectangle{};
        };
        const double width = size.width;
        const double height = size.height;
        const auto field = place("quadBG");
        EXPECT_EQ(field.x, 0);
        EXPECT_EQ(field.y, 0);
        EXPECT_EQ(field.width, width);
        EXPECT_EQ(field.height, height);
        EXPECT_EQ(place("imgTopBG").y, 0);
        const auto bar = place("imgUnderMenu");
        EXPECT_EQ(bar.y + bar.height, height);
        EXPECT_EQ(bar.width, width);
        const auto grid = place("listService");
        EXPECT_EQ(grid.y, place("imgTopBG").height);
        EXPECT_EQ(grid.y + grid.height, bar.y);
        EXPECT_EQ(place("imgStar").y, bar.y - 6);
        const auto key = place("btnOpenSearch");
        EXPECT_EQ(key.y + key.height, bar.y - 5);
        EXPECT_EQ(key.x + key.width, width - 16);

        // Scrolled to its end, the grid's last row stands clear of the key: no tile's name or price under it.
        const auto list = as<List>(app->find("listService"));
        ASSERT_TRUE(list);
        list->scrollToPosition(0, list->maxVerticalScrollPosition());
        for (int i = 0; i < 10; ++i) app->frame();
        int tiles = 0;
        for (const auto& renderer : list->activeRenderers()) {
            if (!as<ServiceListItemRenderer>(renderer)) continue;
            ++tiles;
            const auto tile = renderer->boundsIn(nullptr);
            EXPECT_LE(tile.y + tile.height, key.y) << "a tile of the last row at x " << tile.x;
        }
        EXPECT_GT(tiles, 0);
    }
}

}  // namespace
}  // namespace zubrix
