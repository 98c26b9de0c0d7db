/*
 * Tests Login directly, without a server or network, on a fresh State database and an in-memory
 * Sessions object for each test. Requests are built as plain ServletRequest values and the typed
 * answers are compared with what State and Sessions hold afterwards. Entrance is checked for
 * opening sessions, redirecting, asking for an update and refusing disabled users; takeover is
 * checked for each refusal and then for moving the account.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "devserver/Login.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folder. A folder left by an earlier run with the same name is removed first, so the
        // database starts empty.
        folder = std::filesystem::temp_directory_path() /
                 ("login-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        state = std::make_unique<State>(folder / "state.sqlite3", 1);
        login = std::make_unique<Login>(*state, sessions);
    }
    // Login works on the State it was given, so it goes first, and State goes before the folder
    // that holds its database file.
    void TearDown() override {
        login.reset();
        state.reset();
        std::filesystem::remove_all(folder);
    }

    // A request that entrance accepts as it stands. Tests copy it and change one field or the
    // fault, so a different answer can be traced to that change.
    ServletRequest entranceOf(const std::string& uiid) const {
        return {"entrance", true, {{"u", uiid}, {"c", "13"}, {"p", "3"}, {"v", "1.1.14"}}};
    }

    std::filesystem::path folder;
    std::unique_ptr<State> state;
    Sessions sessions;
    std::unique_ptr<Login> login;
};

TEST_F(LoginTest, EntranceOpensASessionForNewAndKnownDevices) {
    const auto uiid = login->newDevice({"uiid", true, {{"p", "3"}, {"d", "desktop"}}});
    state->setSettingVersion(7);

    auto first = login->entrance(entranceOf(uiid));
    EXPECT_EQ(first.code, Login::EntranceCode::Ok);
    EXPECT_EQ(first.settingVersion, 7);
    EXPECT_FALSE(first.accountExists);
    EXPECT_EQ(first.session.key.size(), 16u);
    // The returned id must lead back to the device through Sessions, which shows that the session
    // was registered and not merely handed out.
    EXPECT_EQ(sessions.find(first.session.id)->uiid, uiid);

    state->createAccount(uiid, "player", 0);
    const auto second = login->entrance(entranceOf(uiid));
    EXPECT_TRUE(second.accountExists);
    // Entering again opens a new session rather than returning the one the device already had.
    EXPECT_NE(second.session.id, first.session.id);

    // An identifier from a server whose state was wiped is taken on.
    const std::string foreign = "0123abcd-0000-4000-8000-000000000000";
    EXPECT_EQ(login->entrance(entranceOf(foreign)).code, Login::EntranceCode::Ok);
    EXPECT_TRUE(state->hasDevice(foreign));
    // Taking on unknown identifiers has a limit: a malformed one throws instead of being added as
    // a device.
    EXPECT_THROW(login->entrance(entranceOf("short")), std::invalid_argument);
}

TEST_F(LoginTest, EntranceRedirectsUpdatesAndRefuses) {
    const auto uiid = state->addDevice(3, "desktop");
    auto redirected = entranceOf(uiid);
    redirected.fault.redirectHost = "127.0.0.2:9000";
    redirected.fault.otherCountryHost = "127.0.0.3:9000";
    const auto redirect = login->entrance(redirected);
    EXPECT_EQ(redirect.code, Login::EntranceCode::Redirect);
    EXPECT_EQ(redirect.redirectHost, "127.0.0.2:9000");
    EXPECT_EQ(redirect.otherCountryHost, "127.0.0.3:9000");
    // "n" asks not to be redirected, even when present and empty.
    redirected.fields["n"] = "";
    EXPECT_EQ(login->entrance(redirected).code, Login::EntranceCode::Ok);

    auto old = entranceOf(uiid);
    old.fields["c"] = "12";
    EXPECT_EQ(login->entrance(old).code, Login::EntranceCode::NeedUpdate);

    // Disabled last, because the earlier entrances use the same device and one of them expects Ok.
    state->setDisabled(state->createAccount(uiid, "player", 0), true);
    const auto disabled = login->entrance(entranceOf(uiid));
    EXPECT_EQ(disabled.code, Login::EntranceCode::UserDisabled);
    EXPECT_FALSE(disabled.message.empty());
}

TEST_F(LoginTest, TakeoverChecksTheCredentialsAndMovesTheAccount) {
    const auto oldDevice = state->addDevice(1, "old phone");
    const auto account = state->createAccount(oldDevice, "player", 0);
    const auto newDevice = state->addDevice(3, "desktop");
    const auto withoutPassword = state->createAccount(state->addDevice(1, "x"), "other", 0);
    state->setCredentials(account, "a@example.com", "secret");
    state->setCredentials(withoutPassword, "b@example.com", "");

    // The parameter confirmed is sent as n, the client's agreement to take over an account that
    // has no play.
    const auto takeover = [&](const std::string& device, const std::string& mail, const std::string& password,
                              const std::string& confirmed) {
        return login->takeover(
            {"takeover",
             true,
             {{"u", device}, {"em", mail}, {"pw", password}, {"n", confirmed}, {"p", "3"}}});
    };
    // Each refusal differs from a valid takeover in one respect, down to the last, where the
    // credentials are right but the account has no play. None of them may move the account, since
    // the takeover below still has to find it.
    EXPECT_EQ(takeover(newDevice, "nobody@example.com", "secret", "0").code, Login::TakeoverCode::NoUser);
    EXPECT_EQ(takeover(newDevice, "b@example.com", "", "0").code, Login::TakeoverCode::NoPassword);
    EXPECT_EQ(takeover(newDevice, "a@example.com", "wrong", "0").code, Login::TakeoverCode::InvalidPassword);
    EXPECT_EQ(takeover(oldDevice, "a@example.com", "secret", "0").code, Login::TakeoverCode::SameUser);
    EXPECT_EQ(takeover(newDevice, "a@example.com", "secret", "0").code, Login::TakeoverCode::NoPlayHere);

    // Same device, mail and password as the NoPlayHere case. Only n changes from "0" to "1", and
    // that lets the takeover through.
    const auto moved = takeover(newDevice, "a@example.com", "secret", "1");
    ASSERT_EQ(moved.code, Login::TakeoverCode::Success);
    EXPECT_EQ(moved.uiid.size(), 36u);
    EXPECT_EQ(state->accountOfDevice(moved.uiid)->id, account);
    // The account is moved, not shared: the old device is left without one.
    EXPECT_FALSE(state->accountOfDevice(oldDevice));
}

}  // namespace
}  // namespace zubrix::devserver
