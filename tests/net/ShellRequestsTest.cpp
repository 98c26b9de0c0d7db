#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConnectorFixture.h"
#include "data/UserDataWrapper.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/UserData.h"
#include "devserver/PacketRouter.h"
#include "engine/CheckMergeUserListener.h"
#include "net/ShellRequests.h"

namespace zubrix {
namespace {

using Constants = VtvServletConstants;

// Writes down what it hears, in order.
struct Listener : CheckMergeUserListener {
    std::vector<std::string> heard;
    void mergedUser(bool moneyChanged, int value) override {
        heard.push_back("merged " + std::to_string(moneyChanged) + " " + std::to_string(value));
    }
    void changedMoney() override { heard.emplace_back("money"); }
    void returnApp() override { heard.emplace_back("return"); }
};

// A logged-in account of the development server, which never merges accounts: what the client holds is
// made to differ from it instead.
class ShellRequestsTest : public ConnectorFixture {
protected:
    void SetUp() override {
        ConnectorFixture::SetUp();
        shell = recorder();
        HttpConnector::setShell(shell);
        enter();
        int code = -1;
        connector().createUser(newAccount("Mika"), [&code](int result, auto&&...) { code = result; });
        ASSERT_TRUE(runUntil([&] { return code == 0; }));
        account = UserDataWrapper::getZubrix_Uid();
        paid = UserDataWrapper::getRealMoney();
        free = UserDataWrapper::getFreeMoney();
    }

    std::vector<std::string> check() {
        const auto listener = std::make_shared<Listener>();
        ShellRequests::checkMergeUser(listener);
        EXPECT_TRUE(runUntil([&] { return !listener->heard.empty(); }));
        return listener->heard;
    }

    std::int32_t account = -1, paid = 0, free = 0;
    ConnectorShell shell;
};

TEST_F(ShellRequestsTest, TheMergedUserCheckTellsWhatChangedAndAlwaysTheReturn) {
    EXPECT_EQ(check(), (std::vector<std::string>{"return"}));

    UserDataWrapper::setMoney(paid + 5, free);
    EXPECT_EQ(check(), (std::vector<std::string>{"money", "return"}));
    EXPECT_EQ(UserDataWrapper::getRealMoney(), paid);

    // The device belongs to another account than the one held: the user becomes the answer's.
    UserDataWrapper::updateUserByMergeUser(UserDataWrapper::data()->prof.value(), account + 100);
    UserDataWrapper::setMoney(paid, free + 1);
    EXPECT_EQ(check(), (std::vector<std::string>{"merged 1 -1", "return"}));
    EXPECT_EQ(UserDataWrapper::getZubrix_Uid(), account);
    EXPECT_EQ(UserDataWrapper::getFreeMoney(), free);
}

// The screen that waits for the check is unlocked by its return, so the return comes however it ends.
using ShellRequestsEndTest = ConnectorFixture;

TEST_F(ShellRequestsEndTest, TheMergedUserCheckReturnsWithoutASessionOrAUsableAnswer) {
    auto listener = std::make_shared<Listener>();
    ShellRequests::checkMergeUser(listener);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"return"});

    enter();
    int code = -1;
    connector().createUser(newAccount("Mika"), [&code](int result, auto&&...) { code = result; });
    ASSERT_TRUE(runUntil([&] { return code == 0; }));
    const auto account = UserDataWrapper::getZubrix_Uid();
    const auto paid = UserDataWrapper::getRealMoney();
    // Another account, but no profile to take over.
    server->packets().add(Constants::PACKET_CHECK_MERGE_USER,
                          [account, paid](const devserver::Session&, const Packet&) {
                              return WireValue(WireValue::List{account + 1, WireValue(), paid + 1, 0, 0});
                          });
    listener = std::make_shared<Listener>();
    ShellRequests::checkMergeUser(listener);
    ASSERT_TRUE(runUntil([&] { return !listener->heard.empty(); }));
    EXPECT_EQ(listener->heard, std::vector<std::string>{"return"});
    EXPECT_EQ(UserDataWrapper::getZubrix_Uid(), account);
    EXPECT_EQ(UserDataWrapper::getRealMoney(), paid);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "?message.error.response_mismatch");
}

}  // namespace
}  // namespace zubrix
