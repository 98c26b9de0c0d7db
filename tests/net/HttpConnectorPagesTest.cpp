/*
 * Checks how the connector fills the addresses of its web pages and through which door it opens
 * them. The fixture replaces the definitions with patterns for test hosts and the shell with one
 * that writes each opened address into a list, marked as browser or view. Those pages are
 * therefore never fetched; the web key alone is requested, from the development server. The tests
 * compare the list before and after the key arrives, and call the stored closeView to play a
 * player who closes a page.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConnectorFixture.h"
#include "engine/ChargeDialogInterface.h"
#include "engine/Engine.h"
#include "net/PageAddress.h"
#include "toolkit/core/VeskGlobal.h"

namespace zubrix {
namespace {

TEST(PageAddressTest, FillsEachPlaceholderOnceAndEncodesBase64Unescaped) {
    struct Case {
        const char* pattern;
        std::vector<std::string> values;
        const char* filled;
    };
    // Each number is filled at its first place only: with "b" as second value, "%2$s-%2$s-%1$s"
    // keeps its second "%2$s".
    const Case cases[] = {
        {"%1$s/%2$s?k=%3$s", {"a", "b", "c"}, "a/b?k=c"},
        {"%2$s-%2$s-%1$s", {"a", "b"}, "b-%2$s-a"},
        {"%1$s%3$s", {"%3$s", "b", "c"}, "%3$sc"},  // a value is inserted literally, never filled in turn
        {"none", {"a"}, "none"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(PageAddress::fill(test.pattern, test.values), test.filled) << test.pattern;
    EXPECT_EQ(PageAddress::base64("-1"), "LTE=");
    // The bits of FB FF fall into the groups 62, 63 and 60, which are '+', '/' and '8'. Both signs
    // stay as they are, with no URL escaping.
    EXPECT_EQ(PageAddress::base64("\xfb\xff"), "+/8=");
    EXPECT_EQ(PageAddress::base64(""), "");
}

// The pages of a desktop run, whose web platform is that of the maker's own Android edition.
class HttpConnectorPagesTest : public ConnectorFixture {
protected:
    // The base SetUp calls this before the server starts. The handler reads keyAnswer at each
    // request, so a test can change the answer midway.
    void configure(devserver::DevServer& devServer) override {
        devServer.setServlet("authkey", [this](const devserver::ServletRequest& request) {
            keyRequests.push_back(request.field("user_id"));
            return Bytes(keyAnswer.begin(), keyAnswer.end());
        });
    }

    void SetUp() override {
        // Comes first because the patterns below need the address of the running server. It also
        // installs an empty dictionary and a plain shell, both replaced here.
        ConnectorFixture::SetUp();
        auto file = std::make_shared<GameDef>();
        file->dict = std::make_shared<DictDef>();
        const std::string base = "http://" + server->address().text() + "/zubrix_s/";
        file->dict->others = {
            {"url.get.authkey", base + "authkey?%1$s"},
            {"url.order", "https://pay.test/%1$s/order?u=%2$s&k=%3$s"},
            {"url.charge.both", "https://pay.test/charge?%1$s&%2$s&%3$s&%4$s&%5$s&%6$s&%7$s"},
            {"url.contact", "https://help.test/?u=%1$s"},
            {"url.info", "https://info.test/"},
            {"url.info.qm", "https://info.test/qm"},
        };
        GameSetting::install(file);
        // Built on the recorder, so dialogs, titles and the loading state are still recorded.
        ConnectorShell shell = recorder();
        shell.openUrl = [this](const std::string& url) { opened.push_back("browser " + url); };
        shell.showWebView = [this](const std::string& address, Callback closed) {
            opened.push_back("view " + address);
            closeView = std::move(closed);
            // A null handle tells the connector that no view opened.
            return viewOpens ? Ref<ChargeDialogInterface>(make<OpenView>()) : nullptr;
        };
        HttpConnector::setShell(shell);
    }

    // The handle of a view that opened.
    struct OpenView : Object, ChargeDialogInterface {
        // The view counts as open for as long as its handle is asked.
        bool isShowing() const override { return true; }
        void setRestTime(int, const std::string&) override {}
    };

    std::vector<std::string> opened;
    bool viewOpens = true;
    Callback closeView;
    std::vector<std::string> keyRequests;
    std::string keyAnswer = R"({"result":0,"data":"K3y"})";
};

TEST_F(HttpConnectorPagesTest, FillsThePagesBeforeAndAfterTheWebKeyAndOpensOnlyTheNamedPages) {
    connector().showOrderPage();
    connector().showInquiryPage();
    EXPECT_TRUE(connector().openPageByName("showInfoPage"));
    // Some of these are real methods of the connector. A name coming from a page must not reach
    // them.
    for (const auto* refused : {"cancel", "loginWebPage", "showChargePage", "goTitleByConnectError", ""}) {
        EXPECT_FALSE(connector().openPageByName(refused)) << refused;
    }
    // Without an account the user id is -1, plain in the order page and as "LTE=" in the inquiry
    // page. The key still missing is written as "null". The info page takes url.info.qm, not
    // url.info.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"browser https://pay.test/zubrix2d/client/order?u=-1&k=null",
                                        "view https://help.test/?u=LTE=", "view https://info.test/qm"}));

    int done = 0;
    connector().loginWebPage([&done] { ++done; });
    ASSERT_TRUE(runUntil([&] { return done > 0; }));
    EXPECT_EQ(connector().webAuthKey(), "K3y");
    EXPECT_EQ(keyRequests, std::vector<std::string>{"-1"});
    connector().showOrderPage();
    // The same page as before the login, now with the key in place of "null".
    EXPECT_EQ(opened.back(), "browser https://pay.test/zubrix2d/client/order?u=-1&k=K3y");

    // An answer that is not JSON keeps the login going, with the error told once.
    keyAnswer = "<html>";
    connector().loginWebPage([&done] { ++done; });
    // The counter goes on from the first login, so the second one is over at 2.
    ASSERT_TRUE(runUntil([&] { return done > 1; }));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].type, ConnectorShell::TYPE_ERROR);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_FALSE(loading);
}

TEST_F(HttpConnectorPagesTest, CarriesTheChargeParametersInBase64AndNeverTracesTheAddress) {
    // Set by hand because no login runs here, and the page carries the identifier as its third
    // value.
    DataStorage::setUiidForDebug("0f0e5c4a-1b2c-4d3e-8f90-a1b2c3d4e5f6");
    connector().showChargePage({});
    ASSERT_EQ(opened.size(), 1u);
    // Drops the five characters of "view ", which also fails the comparison below if the browser
    // was used instead.
    const auto address = opened[0].substr(5);
    EXPECT_EQ(address, connector().chargePageUrl());
    // A search from the back that may start only at 0 is a test for the beginning. It covers the
    // first five values; the sixth is compared only as part of chargePageUrl().
    EXPECT_EQ(
        address.rfind("https://pay.test/charge?zubrix2d/client&LTE=&" +
                          PageAddress::base64(*DataStorage::getUiid()) + "&" +
                          PageAddress::base64("purchase") + "&" + PageAddress::base64("android_qm_2d") + "&",
                      0),
        0u)
        << address;
    // Base64 has no '&', so the last one is the separator before the seventh value.
    EXPECT_EQ(address.substr(address.rfind('&') + 1),
              PageAddress::chargeAccessCode(Engine::PLATFORM_ANDROID_QM));
    for (const auto& line : traces) EXPECT_EQ(line.find("pay.test"), std::string::npos) << line;
}

TEST_F(HttpConnectorPagesTest, OpensThePackagedMaintenancePageOfTheLanguageAndGoesToTheTitleOnItsClose) {
    VeskGlobal::setLang("ja");
    connector().showMaintenancePage();
    VeskGlobal::setLang("zh-TW");
    connector().showMaintenancePage();
    // Relative addresses, taken as they are and not from the dictionary: "ja" gets the page
    // without a suffix, "zh-TW" the one with "_tw".
    EXPECT_EQ(opened, (std::vector<std::string>{"view rsrc/html/maintenance.html",
                                                "view rsrc/html/maintenance_tw.html"}));
    ASSERT_TRUE(closeView);
    // This is the callback of the second page, which replaced that of the first.
    closeView();
    EXPECT_EQ(titles, 1);

    // Where no view opens, nothing would ever close it: the title comes at once.
    viewOpens = false;
    connector().showMaintenancePage();
    // One more than before, with no closeView called.
    EXPECT_EQ(titles, 2);
}

}  // namespace
}  // namespace zubrix
