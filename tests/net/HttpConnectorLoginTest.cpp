#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConnectorFixture.h"
#include "data/UserDataWrapper.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/CountryInfo.h"
#include "data/compati/record/UserData.h"
#include "data/compati/record/UserProfData.h"
#include "devserver/PacketRouter.h"
#include "engine/CheckMergeUserListener.h"

namespace zubrix {
namespace {

using Constants = VtvServletConstants;
using HttpConnectorLoginTest = ConnectorFixture;

TEST_F(HttpConnectorLoginTest, RegistersTheCountryWhenAskedAndHandsTheSecondLoginToTheSameCallback) {
    enter();
    int code = -1;
    connector().createUser(newAccount("Mika"), [&code](int result, auto&&...) { code = result; });
    ASSERT_TRUE(runUntil([&] { return code == 0; }));  // with no country: the next login asks for one

    std::vector<int> codes;
    connector().loginUser([&codes](int result, auto&&...) { codes.push_back(result); });
    ASSERT_TRUE(runUntil([&] { return static_cast<bool>(loginAgain); }));
    EXPECT_TRUE(codes.empty());
    ASSERT_FALSE(offeredCountries.empty());
    EXPECT_GT(presetCountry, 0);

    bool registered = false;
    connector().sendRequest(PacketUtil::createWithInt(Constants::PACKET_SELECT_COUNTRY, presetCountry),
                            [&registered](const WireValue& answer) { registered = answer.integer() == 1; });
    ASSERT_TRUE(runUntil([&] { return registered; }));
    loginAgain();
    ASSERT_TRUE(runUntil([&] { return !codes.empty(); }));
    EXPECT_EQ(codes, std::vector<int>{0});
}

TEST_F(HttpConnectorLoginTest, TriesTheTakeoverFiveTimesThenLetsThePlayerRetryOrGiveUp) {
    enter();
    std::vector<WireValue> answers;
    int givenUp = 0;
    const auto send = [&] {
        connector().takeover(
            "nobody@mail.test", "secret", false,
            [&answers](const WireValue& answer) { answers.push_back(answer); }, [&givenUp] { ++givenUp; });
    };
    send();
    ASSERT_TRUE(runUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers[0].element(0).integer(), Constants::TAKEOVER_RESPONSE_NO_USER);
    EXPECT_EQ(requestsOf("takeover").at(0).fields.at("pw"), "***");

    devserver::Fault refused;
    refused.servlet = "takeover";
    refused.httpStatus = 503;
    refused.times = 1 + HttpConnector::TAKEOVER_RETRY_MAX;
    script().add(refused);
    send();
    ASSERT_TRUE(runUntil([&] { return !dialogs.empty(); }));
    EXPECT_EQ(dialogs[0].type, ConnectorShell::TYPE_CONNECTION_ERROR);
    EXPECT_EQ(requestsOf("takeover").size(), 1u + 1u + HttpConnector::TAKEOVER_RETRY_MAX);
    dialogs[0].done(0);  // retry: answered now
    ASSERT_TRUE(runUntil([&] { return answers.size() == 2; }));

    refused.times = 1 + HttpConnector::TAKEOVER_RETRY_MAX;
    script().add(refused);
    onTitle = true;
    send();
    ASSERT_TRUE(runUntil([&] { return dialogs.size() == 2; }));
    dialogs[1].done(1);
    EXPECT_EQ(givenUp, 1);
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_FALSE(loading);
}

TEST_F(HttpConnectorLoginTest, ReportsAHandlerThatFailsAndTellsItsCallerOnce) {
    enter();
    int failures = 0;
    connector().sendRequest(
        PacketUtil::create(Constants::GENERAL_LOGIN_USER),
        [](const WireValue&) { throw std::runtime_error("the screen could not use it"); },
        [&failures] { ++failures; });
    ASSERT_TRUE(runUntil([&] { return failures > 0; }));
    run(HttpConnector::CONFIRM_RETRY_TIME + 1);
    EXPECT_EQ(failures, 1);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].type, ConnectorShell::TYPE_ERROR);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("the screen could not use it"), std::string::npos);
    EXPECT_FALSE(connector().isResponseWaiting());
}

// The merged-user check against an answer that each test chooses: by default the account itself.
class MergeCheckTest : public ConnectorFixture {
protected:
    struct Listener : CheckMergeUserListener {
        std::vector<std::string> heard;
        void mergedUser(bool moneyChanged, int value) override {
            heard.push_back("merged " + std::to_string(moneyChanged) + " " + std::to_string(value));
        }
        void changedMoney() override { heard.push_back("money"); }
        void returnApp() override { heard.push_back("return"); }
    };

    void SetUp() override {
        ConnectorFixture::SetUp();
        // In place of the server's own handler, which start() installs.
        server->packets().add(Constants::PACKET_CHECK_MERGE_USER,
                              [this](const devserver::Session&, const Packet&) { return mergeAnswer; });
    }

    // Logs an account in with 100 paid and 50 free coins.
    void logIn() {
        enter();
        int code = -1;
        connector().createUser(newAccount("Mika"), [&code](int result, auto&&...) { code = result; });
        ASSERT_TRUE(runUntil([&] { return code >= 0; }));
        UserDataWrapper::setMoney(100, 50);
    }

    std::vector<std::string> check() {
        auto listener = std::make_shared<Listener>();
        connector().checkMergeUser(listener);
        runUntil([&] { return !listener->heard.empty() && listener->heard.back() == "return"; });
        return listener->heard;
    }

    static WireValue answerOf(std::int32_t account, const char* nickname, std::int32_t paid,
                              std::int32_t free, std::int32_t unshipped) {
        auto profile = std::make_shared<UserProfData>();
        profile->nickname = nickname;
        return WireValue::List{account, WireValue(profile), paid, free, unshipped};
    }

    WireValue mergeAnswer;
};

TEST_F(MergeCheckTest, TellsOfAMergedAccountOrAChangedBalanceAndAlwaysOfTheReturn) {
    using Heard = std::vector<std::string>;
    auto listener = std::make_shared<Listener>();
    connector().checkMergeUser(listener);
    EXPECT_EQ(listener->heard, Heard{"return"});  // no session: nothing is asked

    logIn();
    const auto self = UserDataWrapper::getZubrix_Uid();
    mergeAnswer = answerOf(self, "Mika", 100, 50, -1);
    EXPECT_EQ(check(), Heard{"return"});

    mergeAnswer = answerOf(self, "Mika", 100, 80, -1);
    EXPECT_EQ(check(), (Heard{"money", "return"}));
    EXPECT_EQ(UserDataWrapper::getFreeMoney(), 80);

    mergeAnswer = answerOf(self + 7, "Aoi", 100, 80, 3);
    EXPECT_EQ(check(), (Heard{"merged 0 3", "return"}));
    EXPECT_EQ(UserDataWrapper::getZubrix_Uid(), self + 7);
    EXPECT_EQ(UserDataWrapper::getNickName(), "Aoi");

    // A merge without the profile that it needs is refused, and the scene still hears of the return.
    mergeAnswer = WireValue::List{self, WireValue(), 1, 1, 0};
    EXPECT_EQ(check(), Heard{"return"});
    EXPECT_EQ(UserDataWrapper::getZubrix_Uid(), self + 7);
    EXPECT_EQ(UserDataWrapper::getRealMoney(), 100);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "?message.error.response_mismatch");
}

}  // namespace
}  // namespace zubrix
