#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "platform/runtime/Browser.h"

namespace zubrix {
namespace {

TEST(Browser, HandsOnlyWebAddressesToTheOpener) {
    std::vector<std::string> opened;
    Browser::setOpener([&](const std::string& url) {
        opened.push_back(url);
        return url != "https://fails.example/";
    });
    const struct {
        const char* url;
        bool opens;
    } cases[] = {
        {"https://example.com/page?a=1", true},
        {"HTTP://example.com", true},
        {"mailto:support@example.com", false},
        {"market://details?id=game", false},
        {"https://user@example.com/", false},
        {"https://fails.example/", false},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"example.com", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"", false},
    };
    for (const auto& [url, opens] : cases) EXPECT_EQ(Browser::open(url), opens) << url;
    EXPECT_EQ(opened.size(), 3u);
    resetServices();
}

}  // namespace
}  // namespace zubrix
