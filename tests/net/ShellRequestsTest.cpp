#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConnectorFixture.h"
#include "data/UserDataWrapper.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/UserData.h"
#include "engine/CheckMergeUserListener.h"
#include "net/ShellRequests.h"

namespace zubrix {
namespace {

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

}  // namespace
}  // namespace zubrix
