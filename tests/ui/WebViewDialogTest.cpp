#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/Folders.h"
#include "support/Harness.h"
#include "ui/WebViewDialog.h"

namespace zubrix {
namespace {

// What the dialog loads for a text: addresses as they are, packaged pages from the package, and nothing for
// a path that would leave it.
TEST(WebViewDialog, APackagedPageStaysInThePackage) {
    Harness app;
    const auto package = Folders::package();
    const struct {
        const char* text;
        std::optional<std::string> address;
    } cases[] = {
        {"https://example.test/page?a=1", "https://example.test/page?a=1"},
        {"mailto:/someone", "mailto:/someone"},
        {"rsrc/html/maintenance.html", "file://" + package + "/rsrc/html/maintenance.html"},
        {"rsrc/html/../../../etc/passwd", std::nullopt},
        {"/etc/passwd", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WebViewDialog::addressOf(c.text), c.address) << c.text;
}

}  // namespace
}  // namespace zubrix
