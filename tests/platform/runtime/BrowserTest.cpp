#include <chrono>
#include <string>
#include <thread>
#include <utility>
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

// Without an opener of its own, the address goes to the desktop's opener program, whose end tells whether a
// browser started.
TEST(Browser, TellsWhenTheDesktopsOpenerGivesUp) {
    const auto outcome = [](const char* program) {
        Browser::setOpenerProgram(program);
        int failures = 0;
        const bool handed = Browser::open("https://example.com/", [&failures] { ++failures; });
        // The program ends in a moment; the polls of the next second hear it, and report it once.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < until) {
            Browser::poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        resetServices();
        return std::pair{handed, failures};
    };
    EXPECT_EQ(outcome("false"), std::pair(true, 1));
    EXPECT_EQ(outcome("true"), std::pair(true, 0));
    EXPECT_EQ(outcome("no-such-opener-program"), std::pair(false, 0));
}

}  // namespace
}  // namespace zubrix
