#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "data/compati/record/UserData.h"
#include "devserver/Fault.h"
#include "devserver/ListPackets.h"
#include "devserver/RequestLog.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "net/HttpConnector.h"
#include "platform/controls/Check.h"
#include "platform/controls/Radio.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/runtime/Browser.h"
#include "scene/prizelist/CreditCardRegisterGuideDialog.h"
#include "scene/prizelist/PrizeListScene.h"
#include "scene/prizelist/option/OptionDialog.h"
#include "support/HomeScreen.h"
#include "support/ServerApp.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/ReviewGuidePanel.h"

namespace zubrix {
namespace {

Options english() {
    Options options;
    options.lang = "en";
    return options;
}

// The prize list's settings and guides, through the real app against the development server.
class MenuDialogsJourney : public testing::Test {
protected:
    void SetUp() override { recordBrowser(); }

    // The browser's pages are recorded, not opened; a fresh start forgets the recorder.
    void recordBrowser() {
        Browser::setOpener([this](const std::string& url) {
            browsed.push_back(url);
            return true;
        });
    }

    void openList() {
        scene = HomeScreen::open(*app);
        ASSERT_FALSE(scene->processNow());
    }

    // A menu entry, renamed so that a tap finds it and not the bar's key of the same name.
    std::string menuEntry(const char* name) {
        const auto menu = as<DisplayObjectContainer>(app->find("leftMenu"));
        const auto entry = menu ? DisplayUtil::find(*menu, name) : nullptr;
        EXPECT_TRUE(entry) << name;
        if (entry) entry->setName(std::string("menu.") + name);
        return std::string("menu.") + name;
    }

    // Opens the options from the menu and waits until they stand open.
    void openOptions() {
        // The menu stays open while its entries are used.
        if (!scene->isLeftMenuOpen()) {
            app->tap("btnMenu");
            ASSERT_TRUE(app->waitUntil([this] { return scene->isLeftMenuOpen() && !scene->processNow(); },
                                       "the menu to open"));
        }
        app->tap(app->find("menu.btnOption") ? std::string("menu.btnOption") : menuEntry("btnOption"));
        ASSERT_TRUE(app->waitUntil([this] { return optionsShown(); }, "the options"));
    }

    bool optionsShown() const {
        const auto root = app->find(OptionDialog::LAYOUT);
        return root && root->stage() && root->scaleX() == 1 && app->find("filterAll");
    }

    template <class T> Ref<T> part(const char* name) const { return as<T>(app->find(name)); }

    bool selected(const char* name) const {
        const auto toggle = part<ToggleButton>(name);
        return toggle && toggle->isSelected();
    }

    // The push block's help key, which shares its name with the size block's.
    void tapPushHelp() {
        const auto push = as<DisplayObjectContainer>(app->find(OptionDialog::PUSH_LAYOUT));
        ASSERT_TRUE(push);
        const auto help = DisplayUtil::find(*push, "btnHelp");
        ASSERT_TRUE(help);
        help->setName("pushHelp");
        app->tap("pushHelp");
    }

    // Closes by the dialog's own button.
    void tapClose() {
        const auto root = as<DisplayObjectContainer>(app->find(OptionDialog::LAYOUT));
        ASSERT_TRUE(root);
        const auto close = DisplayUtil::find(*root, "btnClose");
        ASSERT_TRUE(close);
        close->setName("optionsClose");
        app->tap("optionsClose");
    }

    // A button of the named panel or dialog, whose name others share.
    void tapIn(const char* root, const char* name) {
        const auto container = as<DisplayObjectContainer>(app->find(root));
        ASSERT_TRUE(container) << root;
        const auto button = DisplayUtil::find(*container, name);
        ASSERT_TRUE(button) << name;
        const auto unique = std::string(root) + "." + name;
        button->setName(unique);
        app->tap(unique);
        button->setName(name);
    }

    bool cardGuideShown() const {
        const auto root = app->find(CreditCardRegisterGuideDialog::LAYOUT);
        return root && root->stage() && root->scaleX() == 1 && app->find("btnCard");
    }

    bool optionsGone() const { return !app->find(OptionDialog::LAYOUT); }

    int mainRequests() const {
        int count = 0;
        for (const auto& entry : app.server->log().entries()) count += entry.servlet == "main";
        return count;
    }

    ServerApp app{english()};
    Ref<PrizeListScene> scene;
    std::vector<std::string> browsed;
};

TEST_F(MenuDialogsJourney, OptionsChangedAreKeptOverARestartAndTheBackKeyDiscardsThem) {
    openList();
    const int tiles = DataStorage::getLocalData().serviceObjNum();
    ASSERT_GE(tiles, 2);
    openOptions();
    // The stored size is chosen; every push switch is on, so only All may be ticked off.
    EXPECT_TRUE(selected(tiles == 2 ? "radioL" : tiles == 3 ? "radioM" : "radioS"));
    EXPECT_TRUE(selected("checkInfo"));
    EXPECT_TRUE(selected("checkNewPrize"));
    EXPECT_TRUE(selected("filterAll"));
    for (const auto* filter : {"filter2", "filter4", "filter8", "filter16"}) {
        ASSERT_TRUE(part<DisplayObject>(filter)) << filter;
        EXPECT_FALSE(part<DisplayObject>(filter)->isTouchable()) << filter;
    }
    // The push help is framed, the key in the middle, until its first tap.
    const auto frame = app->find("helpFrame");
    ASSERT_TRUE(frame);
    const auto push = as<DisplayObjectContainer>(app->find(OptionDialog::PUSH_LAYOUT));
    const auto help = push ? DisplayUtil::find(*push, "btnHelp") : nullptr;
    ASSERT_TRUE(help);
    EXPECT_NEAR(frame->x() + frame->width() / 2, help->x() + help->width() / 2, 1);
    EXPECT_NEAR(frame->y() + frame->height() / 2, help->y() + help->height() / 2, 1);
    EXPECT_GT(frame->width(), help->width());
    tapPushHelp();
    EXPECT_FALSE(app->find("helpFrame"));
    // The press showed the key's help balloon; a tap anywhere takes it away.
    const auto balloon = as<DisplayObjectContainer>(app->find("balloon"));
    ASSERT_TRUE(balloon);
    ASSERT_TRUE(
        app->waitUntil([&] { return DisplayUtil::find(*balloon, "txtMsg") != nullptr; }, "the balloon"));
    EXPECT_EQ(as<ColorTextField>(DisplayUtil::find(*balloon, "txtMsg"))->text(),
              GameSetting::getUIText("option.helpbaloon.push.title"));
    app->tap("balloonCloser");
    EXPECT_FALSE(app->find("balloon"));
    EXPECT_TRUE(DataStorage::getLocalData().flag(LocalData::SHOWN_PUSH_OPTION));

    app->tap("radioS");
    app->tap("checkInfo");
    app->tap("filterAll");
    EXPECT_TRUE(part<DisplayObject>("filter4")->isTouchable());
    app->tap("filter4");
    // New prizes off: every filter dims, and the category bits stay as they were.
    app->tap("checkNewPrize");
    EXPECT_FALSE(part<DisplayObject>("filterAll")->isTouchable());
    app->tap("checkNewPrize");
    tapClose();
    // The push choices go first, then the list is rebuilt with four tiles a row.
    ASSERT_TRUE(app->waitUntil([this] { return Engine::getScene() != scene && !Engine::isSwitching(); },
                               "the list to be rebuilt"));
    EXPECT_TRUE(optionsGone());
    EXPECT_EQ(DataStorage::getLocalData().serviceObjNum(), 4);
    const auto account = app.account();
    EXPECT_EQ(account.pushBits, OptionDialog::PUSH_BIT_NEW_PRIZE);
    EXPECT_EQ(account.pushCategories, -1 & ~OptionDialog::CATEGORY_BIT_ALL & ~4);

    app.restart();
    recordBrowser();
    EXPECT_EQ(DataStorage::getLocalData().serviceObjNum(), 4);
    openList();
    EXPECT_EQ(UserDataWrapper::data()->bitPushEnable, OptionDialog::PUSH_BIT_NEW_PRIZE);
    openOptions();
    EXPECT_TRUE(selected("radioS"));
    EXPECT_FALSE(selected("checkInfo"));
    EXPECT_FALSE(selected("filterAll"));
    EXPECT_FALSE(selected("filter4"));
    EXPECT_TRUE(selected("filter2"));
    EXPECT_FALSE(app->find("helpFrame"));

    // The back key forgets what was changed.
    const int before = mainRequests();
    app->tap("radioL");
    app->tap("checkInfo");
    app->pressBack();
    ASSERT_TRUE(
        app->waitUntil([this] { return optionsGone() && !scene->processNow(); }, "the options to go"));
    EXPECT_EQ(Engine::getScene(), scene);
    EXPECT_EQ(DataStorage::getLocalData().serviceObjNum(), 4);
    EXPECT_EQ(mainRequests(), before);

    // Closed unchanged, they send nothing and rebuild nothing.
    openOptions();
    EXPECT_TRUE(selected("radioS"));
    tapClose();
    ASSERT_TRUE(
        app->waitUntil([this] { return optionsGone() && !scene->processNow(); }, "the options to go"));
    EXPECT_EQ(Engine::getScene(), scene);
    EXPECT_EQ(mainRequests(), before);
}

TEST_F(MenuDialogsJourney, TheBackKeyWaitsForThePushAnswerAndAnOddSizeShowsLargeTiles) {
    openList();
    // A size that no radio stands for shows the large tiles, and closing unchanged keeps it.
    DataStorage::getLocalData().setServiceObjNum(7);
    openOptions();
    EXPECT_TRUE(selected("radioL"));
    app->tap("checkInfo");
    devserver::Fault slow;
    slow.servlet = "main";
    slow.delayMs = 300;
    app.server->script().add(slow);
    tapClose();
    app->frame();
    app->pressBack();
    // The answer finds the dialog whole, and the close follows it.
    ASSERT_TRUE(
        app->waitUntil([this] { return optionsGone() && !scene->processNow(); }, "the options to go"));
    EXPECT_EQ(Engine::getScene(), scene);
    EXPECT_EQ(DataStorage::getLocalData().serviceObjNum(), 7);
    EXPECT_EQ(app.account().pushBits, OptionDialog::PUSH_BIT_NEW_PRIZE);
    EXPECT_EQ(UserDataWrapper::data()->bitPushEnable, OptionDialog::PUSH_BIT_NEW_PRIZE);
}

// Plays that the account has made, as far as the server's guides count them.
void addPlays(ServerApp& app, int count) {
    auto& state = app.server->state();
    const auto id = app.account().id;
    for (int play = 0; play < count; ++play) state.endPlay(state.startPlay(id, 101, 2));
}

TEST_F(MenuDialogsJourney, TheReviewRequestAndTheCardGuideShowOnceWhenTheServerAsks) {
    app.server->script().setGuides(true);
    addPlays(app, devserver::ListPackets::CARD_GUIDE_AFTER_PLAYS);
    scene = HomeScreen::open(*app, -1, false);
    // Mochi asks first; a pleased player who does not want to review now is thanked.
    ASSERT_TRUE(app->waitUntil([this] { return app->find(ReviewGuidePanel::LAYOUT) && app->find("txt"); },
                               "the review request"));
    const auto review = app->find(ReviewGuidePanel::LAYOUT);
    ASSERT_TRUE(app->waitUntil([&] { return review->alpha() == 1 && app->find("btnYes")->isVisible(); },
                               "the request to show"));
    EXPECT_TRUE(scene->processNow());
    app->tap("btnYes");
    app->tap("btnNo");
    EXPECT_FALSE(app->find("btnYes")->isVisible());
    tapIn(ReviewGuidePanel::LAYOUT, "btnClose");
    ASSERT_TRUE(app->waitUntil([this] { return !app->find(ReviewGuidePanel::LAYOUT); }, "the request to go"));
    EXPECT_TRUE(browsed.empty());

    // Then the card guide; its Later says where to confirm before it goes.
    ASSERT_TRUE(app->waitUntil([this] { return cardGuideShown(); }, "the card guide"));
    tapIn(CreditCardRegisterGuideDialog::LAYOUT, "btnClose");
    ASSERT_TRUE(HomeScreen::messageShows(*app, "the note on confirming later"));
    // It, and the notices after it, are answered.
    HomeScreen::closeNotices(*app, *scene);
    EXPECT_FALSE(app->find(CreditCardRegisterGuideDialog::LAYOUT));
    EXPECT_EQ(scene->bitFlag() &
                  (PrizeListScene::FLAG_REVIEW_GUIDE | PrizeListScene::FLAG_GUIDE_CREDIT_CARD_REGISTER),
              0);

    // The server asks once an account.
    addPlays(app, 1);
    openList();
    EXPECT_FALSE(app->find(ReviewGuidePanel::LAYOUT));
    EXPECT_FALSE(app->find(CreditCardRegisterGuideDialog::LAYOUT));
}

TEST_F(MenuDialogsJourney, TheStoreAndTheCardPageEachEndOnTheReturnOrWhenNoBrowserTakesTheApp) {
    app.server->script().setGuides(true);
    addPlays(app, devserver::ListPackets::CARD_GUIDE_AFTER_PLAYS);
    scene = HomeScreen::open(*app, -1, false);
    ASSERT_TRUE(app->waitUntil(
        [this] {
            return app->find(ReviewGuidePanel::LAYOUT) && app->find("btnYes") &&
                   app->find(ReviewGuidePanel::LAYOUT)->alpha() == 1;
        },
        "the review request"));
    app->tap("btnYes");
    app->tap("btnYes");
    // A second tap while the store is open opens nothing more; the return to the app closes the request.
    app->find("btnYes")->dispatchEventWith(Event::TRIGGERED, true);
    EXPECT_EQ(browsed.size(), 1u);
    app->setActive(false);
    app->setActive(true);
    ASSERT_TRUE(app->waitUntil([this] { return !app->find(ReviewGuidePanel::LAYOUT); }, "the request to go"));

    // The card page: where no browser starts the player is told so, and the guide is free again.
    ASSERT_TRUE(app->waitUntil([this] { return cardGuideShown(); }, "the card guide"));
    Browser::setOpener([this](const std::string& url) {
        browsed.push_back(url);
        return false;
    });
    app->tap("btnCard");
    EXPECT_EQ(browsed.size(), 2u);
    ASSERT_TRUE(HomeScreen::messageShows(*app, "the missing browser"));
    const auto said = as<ColorTextField>(DisplayUtil::find(*HomeScreen::message(*app), "txtInfo"));
    EXPECT_EQ(said ? said->text() : "", GameSetting::getUIText("browser.unavailable"));
    HomeScreen::closeMessage(*app);
    EXPECT_TRUE(Engine::isSceneBlurred()) << "the guide, still open, keeps the blur under it";
    recordBrowser();
    app->frame(CreditCardRegisterGuideDialog::BROWSER_WAIT_SECONDS * 1000 + 100);
    app->frame();
    app->tap("btnCard");
    EXPECT_EQ(browsed.size(), 3u) << "the guide takes the card button again";
    // This time the player goes to the browser and comes back: the guide closes once, and the notices end.
    app->setActive(false);
    app->setActive(true);
    ASSERT_TRUE(app->waitUntil([this] { return !app->find(CreditCardRegisterGuideDialog::LAYOUT); },
                               "the guide to close"));
    HomeScreen::closeNotices(*app, *scene);
}

}  // namespace
}  // namespace zubrix
