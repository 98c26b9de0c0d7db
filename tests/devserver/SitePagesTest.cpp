#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ServerFixture.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

class SitePagesTest : public ServerFixture {
protected:
    int status(const std::string& path) const {
        const auto result = plain()->Get(path);
        EXPECT_TRUE(result) << path;
        return result ? result->status : 0;
    }
    std::string body(const std::string& path) const {
        const auto result = plain()->Get(path);
        EXPECT_TRUE(result) << path;
        return result ? result->body : "";
    }
    // The web key that the servlet gives the account, or its error.
    nlohmann::json webKey(const std::string& userId, const std::string& path = "zubrix2d/client") const {
        return nlohmann::json::parse(post("webkey?path=" + path, {{"user_id", userId}}));
    }
};

// An account's pages open only with the key that the server gave that account; the key stays the same
// through the run, and no key is given for an account that does not exist.
TEST_F(SitePagesTest, TheAccountsPagesOpenOnlyWithItsOwnKey) {
    auto& state = server->state();
    const auto mine = state.createAccount(state.addDevice(4, "phone"), "Mochi", 1);
    const auto other = state.createAccount(state.addDevice(4, "phone"), "Tama", 1);
    const auto key = webKey(std::to_string(mine)).at("data").get<std::string>();
    EXPECT_EQ(webKey(std::to_string(mine)).at("data"), key);
    EXPECT_NE(webKey(std::to_string(other)).at("data"), key);
    EXPECT_TRUE(webKey("999999").contains("error"));
    EXPECT_TRUE(webKey(std::to_string(mine), "elsewhere").contains("error"));

    const auto order = [&](std::int64_t account, const std::string& withKey) {
        return status("/zubrix_s/page/order?path=zubrix2d/client&uid=" + std::to_string(account) +
                      "&key=" + withKey);
    };
    EXPECT_EQ(order(mine, key), 200);
    EXPECT_EQ(order(other, key), 403);
    EXPECT_EQ(order(mine, "null"), 403);
    EXPECT_EQ(status("/zubrix_s/page/card?campaign=1&path=zubrix2d/client&uid=" + std::to_string(mine) +
                     "&key=" + key),
              200);
}

// The pages for the web view need no key; the contact page reads the account number in Base64, and opens
// for a player who has no account yet (-1) too.
TEST_F(SitePagesTest, TheOpenPagesAnswerAndTheContactPageChecksItsAccount) {
    for (const auto* path : {"/zubrix_s/page/info", "/zubrix_s/page/info?edition=own", "/zubrix_s/page/terms",
                             "/zubrix_s/page/guide", "/zubrix_s/page/update?edition=ios",
                             "/zubrix_s/page/password?path=zubrix2d/client",
                             "/zubrix_s/page/contact?uid=MTI=", "/zubrix_s/page/contact?uid=LTE="})
        EXPECT_EQ(status(path), 200) << path;
    EXPECT_EQ(status("/zubrix_s/page/contact?uid=12"), 400);
    EXPECT_EQ(status("/zubrix_s/page/contact?uid=LTI="), 400);  // -2
    EXPECT_NE(body("/zubrix_s/page/contact?uid=LTE=&lang=en").find("No account yet"), std::string::npos);
}

// Every page that the client opens speaks the language of its address, and the charge page's rules link
// keeps that language.
TEST_F(SitePagesTest, ThePagesSpeakTheLanguageOfTheirAddress) {
    struct Case {
        const char* path;
        const char* ja;
        const char* en;
        const char* tw;
    };
    const Case cases[] = {
        {"/zubrix_s/page/info?", "お知らせ", "News", "最新消息"},
        {"/zubrix_s/page/guide?", "遊び方", "How to play", "玩法"},
        {"/zubrix_s/page/terms?", "利用規約", "Terms of use", "使用條款"},
        {"/zubrix_s/page/contact?uid=MTI=&", "お問い合わせ", "Contact us", "聯絡我們"},
        {"/zubrix_s/page/rules?", "購入のルール", "Purchase rules", "購買規則"},
    };
    for (const auto& c : cases) {
        for (const auto& [language, heading] :
             {std::pair{"ja", c.ja}, std::pair{"en", c.en}, std::pair{"zh-TW", c.tw}}) {
            const auto page = body(std::string(c.path) + "lang=" + language);
            EXPECT_NE(page.find(heading), std::string::npos) << c.path << language;
        }
    }
    EXPECT_NE(body("/zubrix_s/page/rules?lang=ja").find("lang='ja'"), std::string::npos);
    EXPECT_NE(body("/zubrix_s/page/rules?lang=zh-TW").find("lang='zh-Hant'"), std::string::npos);
}

// A device's reports of its push token and attribution id are kept per account, the last one standing,
// across a restart.
TEST_F(SitePagesTest, TheStateKeepsEachAccountsLastReports) {
    auto& state = server->state();
    const auto account = state.createAccount(state.addDevice(4, "phone"), "Mochi", 1);
    EXPECT_FALSE(state.pushToken(account));
    state.setPushToken(account, "token-1");
    state.setAttributionId(account, "attr-1");
    state.setPushToken(account, "token-2");
    restartServer();
    EXPECT_EQ(server->state().pushToken(account), "token-2");
    EXPECT_EQ(server->state().attributionId(account), "attr-1");
}

}  // namespace
}  // namespace zubrix::devserver
