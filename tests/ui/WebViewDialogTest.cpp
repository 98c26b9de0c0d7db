#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "data/GameSetting.h"
#include "net/HttpConnector.h"
#include "platform/runtime/Folders.h"
#include "support/Harness.h"
#include "ui/WebViewDialog.h"

namespace zubrix {
namespace {

// What the dialog loads for a text: the web pages of the game's hosts as they are, packaged pages from the
// package, and nothing for any other address or for a path that would leave the package.
TEST(WebViewDialog, OpensOnlyTheGamesWebPagesAndThePackagedOnes) {
    Harness app;
    ASSERT_TRUE(app.waitUntil([] { return GameSetting::def() != nullptr; }, "the setting file"));
    const auto package = Folders::package();
    const std::string server = HttpConnector::main().pageUrl("{server}/zubrix_s/page/info");
    ASSERT_TRUE(server.starts_with("https://127.0.0.1")) << server;
    const struct {
        std::string text;
        std::optional<std::string> address;
    } cases[] = {
        {server, server},
        // The development server's pages, on a loopback port of its own.
        {"http://127.0.0.1:41234/zubrix_s/page/terms", "http://127.0.0.1:41234/zubrix_s/page/terms"},
        // A host that a page address of the setting file names.
        {"https://twitter.com/intent/tweet?text=1", "https://twitter.com/intent/tweet?text=1"},
        {"https://example.test/page?a=1", std::nullopt},
        {"https://127.0.0.1.example.test/", std::nullopt},
        {"https://127.0.0.1@example.test/", std::nullopt},
        {"https://127.0.0.1\\@example.test/", std::nullopt},
        {" " + server, std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"JAVASCRIPT:alert(1)", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"file://" + package + "/rsrc/html/maintenance.html", std::nullopt},
        {"data:text/html,<script>alert(1)</script>", std::nullopt},
        {"blob:" + server, std::nullopt},
        {"mailto:/someone", std::nullopt},
        {"rsrc/html/maintenance.html", "file://" + package + "/rsrc/html/maintenance.html"},
        {"rsrc/html/../../../etc/passwd", std::nullopt},
        {"/etc/passwd", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WebViewDialog::addressOf(c.text), c.address) << c.text;
}

TEST(WebViewDialog, ARefusedAddressIsSaidAndTheDialogStillCloses) {
    Harness app;
    ASSERT_TRUE(app.waitUntil([] { return GameSetting::def() != nullptr; }, "the setting file"));
    bool closed = false;
    const auto dialog = WebViewDialog::show("javascript:alert(document.cookie)", [&] { closed = true; });
    EXPECT_EQ(dialog->status(), GameSetting::getUIText(WebViewDialog::REFUSED_KEY));
    EXPECT_EQ(dialog->webView(), nullptr);
    EXPECT_TRUE(dialog->firstUrl().empty());
    ASSERT_TRUE(app.waitUntil([&] { return app.find("btnClose") != nullptr; }, "the header"));
    app.tap("btnClose");
    EXPECT_TRUE(app.waitUntil([&] { return closed; }, "the close"));
}

}  // namespace
}  // namespace zubrix
