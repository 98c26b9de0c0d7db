#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TitleFixture.h"
#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "data/compati/def/GameDef.h"
#include "devserver/Fault.h"
#include "devserver/Script.h"
#include "platform/controls/TextInput.h"
#include "platform/runtime/FailingDisk.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Store.h"
#include "scene/prizelist/PrizeListScene.h"
#include "ui/WebViewDialog.h"

namespace zubrix {
namespace {

using TitleJourney = TitleFixture;

// Nothing that a box shows until the app has installed its setting file.
std::string uiText(const char* key) {
    return GameSetting::def() ? GameSetting::getUIText(key) : "(no setting file yet)";
}

std::string textOf(Harness& app, std::string_view name) {
    const auto field = as<ColorTextField>(app.find(name));
    return field ? field->text() : std::string();
}

TEST_F(TitleJourney, ANewPlayerNamesTheAccountPicksACountryAndReachesThePrizeList) {
    start();
    ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog"));
    ASSERT_TRUE(title());
    EXPECT_FALSE(title()->isStartButtonShown());
    // The server's default country is chosen from the start.
    EXPECT_EQ(textOf(*app, "txtCountry"), "Japan");

    // Names of the wrong length go nowhere; one that the server refuses may be replaced.
    const auto input = as<TextInput>(app->find("inputName"));
    ASSERT_TRUE(input);
    const int before = sessionRequests();
    const std::string lengthText = "Your nickname needs 2 to 10 letters.";
    struct Case {
        const char* name;
        std::string says;
    };
    for (const Case& test :
         {Case{"", lengthText}, Case{"M", lengthText}, Case{"Elevenchars", lengthText},
          Case{"🐱😀abcd", uiText("login.err.name.letters")}, Case{"   ", uiText("login.err.name.invalid")}}) {
        input->setText(test.name);
        tap("btnLogin");
        ASSERT_TRUE(app->waitUntil([&] { return message() == test.says; }, test.says)) << test.name;
        tap("btnYes");
        ASSERT_TRUE(app->waitUntil([&] { return message().empty(); }, "the message to close"));
    }
    EXPECT_EQ(sessionRequests(), before + 1) << "only the blank name reaches the server";

    // The country list, named in the player's language, reads home first, then by name; a row's tap
    // chooses it.
    tap("btnCountry");
    ASSERT_TRUE(app->waitUntil([&] { return rowNames().size() == 3; }, "the country rows"));
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Japan", "Taiwan", "United States"}));
    tapRow("Taiwan");
    ASSERT_TRUE(app->waitUntil([&] { return !app->find("CountrySelectDialog"); }, "the list to close"));
    EXPECT_EQ(textOf(*app, "txtCountry"), "Taiwan");

    input->setText("");
    type("inputName", "Mochi");
    tap("btnLogin");
    ASSERT_TRUE(app->waitUntil([&] { return onPrizeListScene(); }, "the prize list"));
    EXPECT_EQ(prizeLists, 1);
    const auto account = server->state().accountOfDevice(*DataStorage::getUiid());
    ASSERT_TRUE(account);
    EXPECT_EQ(account->nickname, "Mochi");
    EXPECT_EQ(account->countryId, 2);
    EXPECT_EQ(UserDataWrapper::getFreeMoney(), account->freeCoins);
    EXPECT_EQ(UserDataWrapper::getRealMoney(), account->paidCoins);
}

// The words beside the terms' key read as a link: a tap on either opens the terms page.
TEST_F(TitleJourney, TheTermsOpenFromTheirKeyAndFromTheirWords) {
    start();
    ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog"));
    for (const char* name : {"btnRule", "btnRuleWords"}) {
        SCOPED_TRACE(name);
        tap(name);
        Ref<WebViewDialog> page;
        ASSERT_TRUE(
            app->waitUntil([&] { return (page = as<WebViewDialog>(app->find("webViewDialog"))) != nullptr; },
                           "the terms page"));
        EXPECT_NE(page->firstUrl().find("/page/terms"), std::string::npos) << page->firstUrl();
        app->pressBack();
        ASSERT_TRUE(app->waitUntil([&] { return !app->find("webViewDialog"); }, "the page to close"));
    }
}

TEST_F(TitleJourney, AKnownPlayerLogsInWithoutTheDialogAndKeepsTheIdentifier) {
    start();
    ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog"));
    const auto uiid = *DataStorage::getUiid();
    const auto account = server->state().createAccount(uiid, "Known", 1);
    server->state().addPaidCoins(account, 120);

    start("en", true);
    bool dialogSeen = false;
    ASSERT_TRUE(app->waitUntil(
        [&] {
            dialogSeen = dialogSeen || app->find("UserCreateDialogWithCountry");
            return as<PrizeListScene>(Engine::getScene()) != nullptr;
        },
        "the prize list"));
    EXPECT_EQ(UserDataWrapper::getRealMoney(), 120);
    EXPECT_FALSE(dialogSeen);
    EXPECT_EQ(*DataStorage::getUiid(), uiid);
    int uiidRequests = 0;
    for (const auto& entry : server->log().entries()) uiidRequests += entry.servlet == "uiid";
    EXPECT_EQ(uiidRequests, 1);
}

TEST_F(TitleJourney, AnIdentifierThatTheFullDiskCannotKeepIsSaidAndStoredOnceThereIsRoom) {
    start();
    FailingDisk disk(Folders::storage());
    disk.set(FailingDisk::Fault::FULL);
    ASSERT_TRUE(app->waitUntil([&] { return message() == uiText("storage.error.uiid"); }, "the message"));
    const auto uiid = DataStorage::getUiid();
    ASSERT_TRUE(DataStorage::isValidUiid(uiid));
    EXPECT_EQ(Store(DataStorage::UIID_STORE).data().count("uiid"), 0u);

    disk.set(FailingDisk::Fault::NONE);
    tap("btnYes");
    ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog"));
    EXPECT_EQ(Store(DataStorage::UIID_STORE).data().at("uiid"), *uiid);
    start();
    ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog after a new start"));
    EXPECT_EQ(DataStorage::getUiid(), uiid);
}

TEST_F(TitleJourney, AfterAConnectionFailureTheStartButtonRunsTheRoadAgain) {
    devserver::Fault down;
    down.servlet = "entrance";
    down.httpStatus = 503;
    // The first try and each fall-back.
    down.times = 4;
    server->script().add(down);
    start();
    ASSERT_TRUE(app->waitUntil([&] { return message() == uiText("message.connection.error.atlogin"); },
                               "the connection message"));
    tap("btnNo");
    ASSERT_TRUE(app->waitUntil([&] { return title() && title()->isStartButtonShown(); }, "the start button"));
    EXPECT_TRUE(app->find("txtStart")->isVisible());
    // The version line names this build's version, the one that the entrance sends.
    const auto version = std::get<std::string>(*app->find("txtVersion")->property("text"));
    EXPECT_NE(version.find(ZUBRIX_VERSION), std::string::npos) << version;

    tap("btnStart");
    ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog"));
    // The start text stays while the new attempt runs and after it.
    EXPECT_TRUE(app->find("txtStart")->isVisible());
}

// The dialog stays usable after a request that ended without its answer, and an account that exists
// already logs in through the entrance.
TEST_F(TitleJourney, TheAccountDialogOutlivesALostRequestAndFindsAnExistingAccount) {
    start();
    ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog"));
    devserver::Fault lost;
    lost.servlet = "main";
    lost.httpStatus = 503;
    // The request and its resend.
    lost.times = 2;
    server->script().add(lost);
    type("inputName", "Mochi");
    tap("btnLogin");
    // The question comes after 18 s, which long frames reach sooner.
    for (int frame = 0; frame < 200 && message() != uiText("message.connection.error"); ++frame)
        app->frame(250);
    ASSERT_EQ(message(), uiText("message.connection.error"));
    tap("btnNo");
    ASSERT_TRUE(app->waitUntil([&] { return message().empty(); }, "the question to close"));
    EXPECT_TRUE(title()->isStartButtonShown());
    EXPECT_TRUE(dialogShown());

    server->state().createAccount(*DataStorage::getUiid(), "Mochi", 1);
    tap("btnLogin");
    ASSERT_TRUE(app->waitUntil([&] { return onPrizeListScene(); }, "the prize list"));
    EXPECT_FALSE(app->find("UserCreateDialogWithCountry"));
}

// Each of these used to leave the title without a control.
TEST_F(TitleJourney, TheStartButtonShowsWhereverTheRoadCannotGoOn) {
    start();
    ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog"));
    // The back key closes the dialog, and the start button opens it again.
    app->pressBack();
    ASSERT_TRUE(
        app->waitUntil([&] { return !app->find("UserCreateDialogWithCountry"); }, "the dialog to close"));
    EXPECT_TRUE(title()->isStartButtonShown());
    tap("btnStart");
    ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog again"));

    // A setting file that does not arrive.
    const int served = server->state().settingVersion();
    server->state().setSettingVersion(served + 100);
    start();
    ASSERT_TRUE(app->waitUntil([&] { return title() && title()->isStartButtonShown(); }, "the start button"));
    EXPECT_FALSE(app->find("UserCreateDialogWithCountry"));

    // A login answer that does not match, for a known account.
    server->state().setSettingVersion(served);
    server->state().createAccount(*DataStorage::getUiid(), "Known", 1);
    devserver::Fault broken;
    broken.servlet = "main";
    broken.answer = devserver::Fault::Answer::Malformed;
    server->script().add(broken);
    tap("btnStart");
    ASSERT_TRUE(app->waitUntil([&] { return message() == uiText("message.error.response_mismatch"); },
                               "the mismatch message"));
    tap("btnYes");
    ASSERT_TRUE(app->waitUntil([&] { return message().empty(); }, "the message to close"));
    EXPECT_TRUE(title()->isStartButtonShown());
    tap("btnStart");
    EXPECT_TRUE(app->waitUntil([&] { return onPrizeListScene(); }, "the prize list"));
}

// An install-attribution report whose answer does not match stops the road at the start button rather than
// at the prize list; the start runs the road again, which reports the id.
TEST_F(TitleJourney, AnAttributionReportThatDoesNotMatchStopsTheRoadAtTheStartButton) {
    start();
    ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog"));
    server->state().createAccount(*DataStorage::getUiid(), "Known", 1);
    // The phone's edition, which has an attribution id to report.
    baseOptions.platform = Engine::PLATFORM_ANDROID_QM;
    devserver::Fault login;
    login.servlet = "main";
    devserver::Fault report = login;
    report.answer = devserver::Fault::Answer::Malformed;
    server->script().add(login);
    server->script().add(report);
    start();
    ASSERT_TRUE(app->waitUntil([&] { return message() == uiText("message.error.response_mismatch"); },
                               "the mismatch message"));
    tap("btnYes");
    ASSERT_TRUE(app->waitUntil([&] { return message().empty(); }, "the message to close"));
    EXPECT_EQ(prizeLists, 0);
    ASSERT_TRUE(title() && title()->isStartButtonShown());
    EXPECT_EQ(DataStorage::getLocalData().getAppsFlyerUid(), "");

    tap("btnStart");
    ASSERT_TRUE(app->waitUntil([&] { return onPrizeListScene(); }, "the prize list"));
    EXPECT_FALSE(DataStorage::getLocalData().getAppsFlyerUid().empty());
}

// Answers that come while a title's transition still plays are acted on once it has closed: a dialog
// opened before would be swept away with the old scene, and a switch would overlap it.
class FastServer : public TitleFixture {
protected:
    void onPrizeList() override { switchedWhileShown = title() == secondTitle && !Engine::isSwitching(); }
    Ref<TitleScene> secondTitle;
    bool switchedWhileShown = false;
};

TEST_F(FastServer, AnswersDuringTheTitlesTransitionWaitForItsEnd) {
    start();
    ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog"));
    secondTitle = make<TitleScene>();
    Engine::switchScene(secondTitle);
    ASSERT_TRUE(app->waitUntil([&] { return title() == secondTitle && dialogShown(); }, "the new dialog"));
    EXPECT_FALSE(Engine::isSwitching());
    for (int frame = 0; frame < 60; ++frame) app->frame();
    EXPECT_TRUE(dialogShown()) << "the dialog was swept away";

    server->state().createAccount(*DataStorage::getUiid(), "Known", 1);
    secondTitle = make<TitleScene>();
    Engine::switchScene(secondTitle);
    ASSERT_TRUE(app->waitUntil([&] { return onPrizeListScene(); }, "the prize list"));
    EXPECT_TRUE(switchedWhileShown);
}

TEST_F(TitleJourney, TheServerAsksForTheCountryAndTheGuideRegistersIt) {
    start();
    ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog"));
    server->state().createAccount(*DataStorage::getUiid(), "Known", 0);
    start();
    ASSERT_TRUE(app->waitUntil([&] { return app->find("CountrySelectGuideDialog") && app->find("btnOk"); },
                               "the country guide"));
    EXPECT_EQ(textOf(*app, "txtCountry"), "Japan");
    // The guide stays until a country is registered.
    app->pressBack();
    for (int frame = 0; frame < 30; ++frame) app->frame();
    ASSERT_TRUE(app->find("CountrySelectGuideDialog"));

    tap("btnCountry");
    ASSERT_TRUE(app->waitUntil([&] { return rowNames().size() == 3; }, "the country rows"));
    tapRow("United States");
    ASSERT_TRUE(app->waitUntil([&] { return !app->find("CountrySelectDialog"); }, "the list to close"));
    EXPECT_EQ(textOf(*app, "txtCountry"), "United States");

    // "No" leaves the guide as it was.
    tap("btnOk");
    ASSERT_TRUE(app->waitUntil([&] { return !message().empty(); }, "the question"));
    EXPECT_NE(message().find("United States"), std::string::npos);
    tap("btnNo");
    ASSERT_TRUE(app->waitUntil([&] { return message().empty(); }, "the question to close"));
    EXPECT_EQ(server->state().accountOfDevice(*DataStorage::getUiid())->countryId, 0);

    tap("btnOk");
    ASSERT_TRUE(app->waitUntil([&] { return !message().empty(); }, "the question"));
    tap("btnYes");
    ASSERT_TRUE(app->waitUntil([&] { return message() == uiText("select.country.finish"); }, "the finish"));
    tap("btnYes");
    ASSERT_TRUE(app->waitUntil([&] { return onPrizeListScene(); }, "the prize list"));
    EXPECT_EQ(server->state().accountOfDevice(*DataStorage::getUiid())->countryId, 3);
}

}  // namespace
}  // namespace zubrix
