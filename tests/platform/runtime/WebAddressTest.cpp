#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/WebAddress.h"

namespace zubrix {
namespace {

// The host that a reader takes from the address, or none where the address is refused.
TEST(WebAddress, ReadsOnlyPlainWebAddressesAndRefusesTricks) {
    const struct {
        const char* url;
        std::optional<std::string> host;
    } cases[] = {
        {"https://game.example/zubrix_s/page/info?a=1#top", "game.example"},
        {"http://127.0.0.1:8080/zubrix_s/page/terms", "127.0.0.1"},
        {"HTTPS://Game.Example:8443", "game.example"},
        {"https://game.example?q", "game.example"},
        // Not the web.
        {"file:///etc/passwd", std::nullopt},
        {"FILE:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"JavaScript://game.example/%0Aalert(1)", std::nullopt},
        {"data:text/html,<script>alert(1)</script>", std::nullopt},
        {"blob:https://game.example/0f0e5c4a", std::nullopt},
        {"mailto:support@game.example", std::nullopt},
        {"ftp://game.example/", std::nullopt},
        {"rsrc/html/maintenance.html", std::nullopt},
        {"", std::nullopt},
        // What readers take differently.
        {" https://game.example/", std::nullopt},
        {"https://game.example/a b", std::nullopt},
        {"ht\ttps://game.example/", std::nullopt},
        {"https://game.example/\n--help", std::nullopt},
        {"https:\\\\evil.example", std::nullopt},
        {"https://game.example\\@evil.example/", std::nullopt},
        {"https://game.example@evil.example/", std::nullopt},
        {"https://user:pass@game.example/", std::nullopt},
        {"https://evil.example#@game.example", "evil.example"},
        {"https://game.example%2eevil.example/", std::nullopt},
        {"https://gäme.example/", std::nullopt},
        {"https:game.example", std::nullopt},
        {"https://", std::nullopt},
        {"https://:8443/", std::nullopt},
        {"https://game.example:/", std::nullopt},
        {"https://game.example:99999/", std::nullopt},
        {"https://game.example:84a3/", std::nullopt},
        {"https://[::1]:8443/", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto address = WebAddress::parse(c.url);
        EXPECT_EQ(address ? std::optional(address->host) : std::nullopt, c.host) << c.url;
    }
    EXPECT_EQ(WebAddress::parse("HTTP://game.example")->scheme, "http");
}

}  // namespace
}  // namespace zubrix
