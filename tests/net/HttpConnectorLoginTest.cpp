/*
 * Plays the login journeys that need a decision from outside the connector: choosing a country,
 * retrying or giving up a takeover, and a screen whose handler throws. Each test opens a session
 * with enter(), sends its request and turns the fixture's clock until a callback or a recorded
 * dialog shows the next step. The test then plays the player, by calling the stored loginAgain or
 * a dialog's done callback.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConnectorFixture.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/CountryInfo.h"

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
    // The shell's registerCountry stores loginAgain. Until that is called the login stays open and
    // its own callback hears nothing.
    ASSERT_TRUE(runUntil([&] { return static_cast<bool>(loginAgain); }));
    EXPECT_TRUE(codes.empty());
    ASSERT_FALSE(offeredCountries.empty());
    EXPECT_GT(presetCountry, 0);

    bool registered = false;
    connector().sendRequest(PacketUtil::createWithInt(Constants::PACKET_SELECT_COUNTRY, presetCountry),
                            [&registered](const WireValue& answer) { registered = answer.integer() == 1; });
    // The server must have taken the country before the login is repeated, or it could ask for one
    // again.
    ASSERT_TRUE(runUntil([&] { return registered; }));
    loginAgain();
    ASSERT_TRUE(runUntil([&] { return !codes.empty(); }));
    // One entry in all: the interrupted first login adds no code of its own.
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
    // The request log shows the password masked.
    EXPECT_EQ(requestsOf("takeover").at(0).fields.at("pw"), "***");

    devserver::Fault refused;
    refused.servlet = "takeover";
    refused.httpStatus = 503;
    // Covers the first try and every retry, so the fault is used up when the dialog appears and
    // the player's retry meets a working server.
    refused.times = 1 + HttpConnector::TAKEOVER_RETRY_MAX;
    script().add(refused);
    send();
    ASSERT_TRUE(runUntil([&] { return !dialogs.empty(); }));
    EXPECT_EQ(dialogs[0].type, ConnectorShell::TYPE_CONNECTION_ERROR);
    // One from the answered takeover above, then the first try and its retries.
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
    // The recorder counts enableStartButton and switchToTitle together, so 1 means that just one
    // of them was called.
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_FALSE(loading);
}

TEST_F(HttpConnectorLoginTest, ReportsAHandlerThatFailsAndTellsItsCallerOnce) {
    enter();
    int failures = 0;
    // The answer itself arrives whole; it is the caller's handler that throws.
    connector().sendRequest(
        PacketUtil::create(Constants::GENERAL_LOGIN_USER),
        [](const WireValue&) { throw std::runtime_error("the screen could not use it"); },
        [&failures] { ++failures; });
    ASSERT_TRUE(runUntil([&] { return failures > 0; }));
    // Runs past the time at which an unanswered request would be resent and asked about, so a
    // second failure or dialog would show here.
    run(HttpConnector::CONFIRM_RETRY_TIME + 1);
    EXPECT_EQ(failures, 1);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].type, ConnectorShell::TYPE_ERROR);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("the screen could not use it"), std::string::npos);
    EXPECT_FALSE(connector().isResponseWaiting());
}

}  // namespace
}  // namespace zubrix
