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

// The pages for the web view need no key; the contact page reads the account number in Base64.
TEST_F(SitePagesTest, TheOpenPagesAnswerAndTheContactPageChecksItsAccount) {
    for (const auto* path :
         {"/zubrix_s/page/info", "/zubrix_s/page/info?edition=own", "/zubrix_s/page/terms",
          "/zubrix_s/page/guide", "/zubrix_s/page/update?edition=ios",
          "/zubrix_s/page/password?path=zubrix2d/client", "/zubrix_s/page/contact?uid=MTI="})
        EXPECT_EQ(status(path), 200) << path;
    EXPECT_EQ(status("/zubrix_s/page/contact?uid=12"), 400);
    EXPECT_EQ(status("/zubrix_s/page/contact?uid=LTE="), 400);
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
