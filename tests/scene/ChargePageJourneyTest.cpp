#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/FirstChargeDataInApp.h"
#include "devserver/Catalogue.h"
#include "engine/Engine.h"
#include "net/HttpConnector.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Browser.h"
#include "platform/webview/WebView.h"
#include "support/ChargePage.h"
#include "support/ServerApp.h"
#include "toolkit/text/ColorTextField.h"
#include "ui/MessageDialog.h"
#include "ui/WebViewDialog.h"

namespace zubrix {
namespace {

// A loopback port on which nothing listens, so that a connection is refused at once. (The engine blocks
// the well-known ports of other protocols in a way of its own.)
int closedPort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = ::bind(socket, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                       ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    ::close(socket);
    if (!bound) throw std::runtime_error("no free loopback port");
    return ntohs(address.sin_port);
}

class ChargePageJourney : public testing::Test {
protected:
    bool waitForPage(const std::function<bool()>& condition, std::string_view what) {
        return ChargePage::waitFor(*app, condition, what);
    }
    void tapAt(Point point) { ChargePage::tapAt(*app, point); }
    static bool pageShows(const WebViewDialog& dialog, std::string_view path) {
        return ChargePage::shows(dialog, path);
    }

    ServerApp app;
};

// A new player opens the web road of the coin purchase, glances at the rules (which a payment page hands to
// the system's browser), buys the first product in the real page, goes back to the page's first address,
// closes it, and hears of the coins.
TEST_F(ChargePageJourney, BuysCoinsOnTheChargePageInTheRealEngine) {
    std::vector<std::string> opened;
    Browser::setOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    const auto before = app.serverCoins();
    int successes = 0;
    const auto handle = Engine::showChargeItem([&successes](const WireValue&) { ++successes; }, {});
    const auto dialog = std::dynamic_pointer_cast<WebViewDialog>(handle);
    ASSERT_TRUE(dialog);
    if (!dialog->webView()) GTEST_SKIP() << "the page's engine cannot start here: " << dialog->status();
    EXPECT_TRUE(dialog->isShowing());
    ASSERT_TRUE(waitForPage([&] { return ChargePage::ready(*app, *dialog); }, "the charge page"));
    ASSERT_TRUE(dialog->status().empty()) << dialog->status();

    tapAt(ChargePage::RULES_LINK);
    ASSERT_TRUE(waitForPage([&] { return !opened.empty(); }, "the rules in the browser"));
    EXPECT_NE(opened.front().find("/page/rules"), std::string::npos);
    EXPECT_TRUE(pageShows(*dialog, "/page/charge"));

    const auto& firstProduct = app.server->catalogue().products().front();
    tapAt(ChargePage::FIRST_PRODUCT);
    ASSERT_TRUE(waitForPage(
        [&] { return app.serverCoins() == before + firstProduct.paidCoins + firstProduct.freeCoins; },
        "the coins on the server"));
    ASSERT_TRUE(
        waitForPage([&] { return pageShows(*dialog, "/page/charge") && dialog->webView()->canGoBack(); },
                    "the receipt page"));

    // Back on a payment page returns to its first address rather than closing.
    app->pressBack();
    ASSERT_TRUE(waitForPage([&] { return pageShows(*dialog, dialog->firstUrl()); }, "the first page again"));
    EXPECT_TRUE(dialog->isShowing());

    app->tap("btnClose");
    EXPECT_FALSE(dialog->isShowing());
    ASSERT_TRUE(app->waitUntil(
        [&] {
            const auto box = as<MessageDialog>(app->find("messageDialog"));
            return box && box->scaleX() == 1 && app->find("btnYes");
        },
        "purchase.success"));
    EXPECT_EQ(as<ColorTextField>(app->find("txtInfo"))->text(), GameSetting::getUIText("purchase.success"));
    EXPECT_EQ(UserDataWrapper::getTotalMoney(), static_cast<double>(app.serverCoins()));
    app->tap("btnYes");
    ASSERT_TRUE(app->waitUntil([&] { return successes == 1; }, "the success callback"));
    EXPECT_EQ(app->find("webViewDialog"), nullptr);
}

// On a page that is not a payment page, links stay inside the view, the purchase rules too; back goes one
// page back at a time and closes on the first page, which runs the close callback. No countdown was set, so
// none shows.
TEST_F(ChargePageJourney, AnotherPageFollowsItsLinksAndBackClosesOnItsFirstPage) {
    std::vector<std::string> opened;
    Browser::setOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    int closes = 0;
    const auto page = [](const char* key) {
        return HttpConnector::main().pageUrl(GameSetting::getOtherText(key));
    };
    const auto dialog = WebViewDialog::show(page("url.info"), [&closes] { ++closes; });
    if (!dialog->webView()) GTEST_SKIP() << "the page's engine cannot start here: " << dialog->status();
    ASSERT_TRUE(waitForPage([&] { return pageShows(*dialog, "/page/info") && app->find("btnClose"); },
                            "the information page"));
    dialog->webView()->load(page("url.zcpurchase"));
    ASSERT_TRUE(waitForPage([&] { return pageShows(*dialog, "/page/rules"); }, "the rules in the view"));
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(app->find("spriteRest")->isVisible());

    app->pressBack();
    ASSERT_TRUE(waitForPage([&] { return pageShows(*dialog, "/page/info"); }, "the first page again"));
    EXPECT_TRUE(dialog->isShowing());
    EXPECT_EQ(closes, 0);
    app->pressBack();
    EXPECT_FALSE(dialog->isShowing());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(app->find("webViewDialog"), nullptr);
}

// A page that cannot load says so in the dialog, whose close key still closes it and runs its callback;
// a scene switch that sweeps an open dialog frees its page and calls nothing.
TEST_F(ChargePageJourney, APageThatCannotLoadSaysSoAndStillCloses) {
    int closes = 0;
    const auto nowhere = "http://127.0.0.1:" + std::to_string(closedPort()) + "/nothing";
    const auto dialog = WebViewDialog::show(nowhere, [&closes] { ++closes; });
    if (!dialog->webView()) {
        EXPECT_FALSE(dialog->status().empty());
        GTEST_SKIP() << "the page's engine cannot start here: " << dialog->status();
    }
    ASSERT_TRUE(
        waitForPage([&] { return !dialog->status().empty() && app->find("btnClose"); }, "the notice"));
    EXPECT_EQ(dialog->status(), GameSetting::getUIText(WebViewDialog::LOAD_ERROR_KEY));
    app->tap("btnClose");
    dialog->close();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(dialog->isShowing());
    EXPECT_EQ(dialog->webView(), nullptr);

    const auto swept = WebViewDialog::show(nowhere, [&closes] { ++closes; });
    Engine::switchScene(make<ServerApp::Blank>());
    ASSERT_TRUE(app->waitUntil([&] { return !swept->isShowing(); }, "the sweep"));
    EXPECT_EQ(swept->webView(), nullptr);
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace zubrix
