/*
 * Drives the connector's session requests through lost, doubled, damaged and refused answers and
 * checks that each request ends once, with either an answer or a failure. A test scripts faults
 * into the development server, sends requests and moves game time with run or runUntil. It then
 * reads the outcome from three places: the callbacks' counters, the recorded dialogs and titles,
 * and the server's request log. Many tests run on past CONFIRM_RETRY_TIME after the end, so that a
 * late resend, question or second callback would still be seen. The last tests cover the entrance,
 * raw replay bytes and the servlet addresses.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ConnectorFixture.h"
#include "data/UserDataWrapper.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/UserData.h"
#include "devserver/PacketRouter.h"

namespace zubrix {
namespace {

using Constants = VtvServletConstants;
using Fault = devserver::Fault;

// How one session request ended, as its caller and the player see it.
struct Outcome {
    // Counters and not flags, so that a request which ends twice is noticed.
    int answers = 0;
    int failures = 0;
};

class HttpConnectorTest : public ConnectorFixture {
protected:
    // Sends the merged-user check, which any account may send, and records how it ends.
    void sendCheck(Outcome& outcome) {
        // The callbacks keep a reference to the outcome, which must therefore outlive the request
        // and stay at its place in memory.
        connector().sendRequest(
            PacketUtil::create(Constants::PACKET_HAS_MONEY),
            [&outcome](const WireValue&) { ++outcome.answers; }, [&outcome] { ++outcome.failures; });
    }

    // Leaves one request in the "main" log, the creation. It is the leading 1u in the counts of
    // the tests that use this.
    void enterWithAccount() {
        enter();
        int code = -1;
        connector().createUser(newAccount("Mika"), [&code](int result, auto&&...) { code = result; });
        ASSERT_TRUE(runUntil([&] { return code >= 0; }));
        ASSERT_EQ(code, 0);
    }
};

TEST_F(HttpConnectorTest, LogsInCreatesTheAccountAndNeverTracesTheDeviceIdentifier) {
    enter();
    EXPECT_TRUE(connector().isLoggedIn());
    EXPECT_EQ(DataStorage::getLastConnectedServletHost(), server->address().text());

    int code = -1;
    connector().loginUser([&code](int result, auto&&...) { code = result; });
    ASSERT_TRUE(runUntil([&] { return code >= 0; }));
    // A session may be open before its account exists; the login then ends with this code and not
    // as an error.
    EXPECT_EQ(code, Constants::RESPONSE_LOGIN_USER_NOT_FOUND);

    // Back to -1, or the next wait would end at once on the old code.
    code = -1;
    WireValue messages;
    connector().createUser(newAccount("Mika"), [&](int result, const WireValue& notices, auto&&...) {
        code = result;
        messages = notices;
    });
    ASSERT_TRUE(runUntil([&] { return code >= 0; }));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(messages.is(WireValue::Kind::List));
    ASSERT_TRUE(UserDataWrapper::data());
    EXPECT_EQ(UserDataWrapper::getNickName(), "Mika");

    code = -1;
    connector().createUser(newAccount("Mika"), [&code](int result, auto&&...) { code = result; });
    ASSERT_TRUE(runUntil([&] { return code >= 0; }));
    // One device gets one account: the second creation is refused through the ordinary callback,
    // with no dialog.
    EXPECT_EQ(code, Constants::RESPONSE_CREATE_USER_ALREADY);

    EXPECT_FALSE(connector().isResponseWaiting());
    EXPECT_FALSE(loading);
    EXPECT_TRUE(dialogs.empty());
    const auto& uiid = *DataStorage::getUiid();
    for (const auto& line : traces) EXPECT_EQ(line.find(uiid), std::string::npos) << line;
}

TEST_F(HttpConnectorTest, AnswersEachRequestInTheOrderSentOneAtATimeLoginTimeRequestsIncluded) {
    enterWithAccount();
    std::vector<std::string> ended;
    for (const auto* name : {"first", "second", "third"}) {
        // The name is captured by value, since the loop variable is gone when the answer comes.
        connector().sendRequest(PacketUtil::create(Constants::PACKET_HAS_MONEY),
                                [&ended, name](const WireValue&) { ended.emplace_back(name); });
    }
    // One-way, and a login-time request that finds the slot taken: both wait their turn.
    connector().sendRequest(PacketUtil::createWithObject(Constants::PACKET_PUSH_TOKEN, "token"), {});
    connector().generateUiid([&ended](const std::string&) { ended.emplace_back("uiid"); });
    connector().sendRequest(PacketUtil::create(Constants::PACKET_HAS_MONEY),
                            [&ended](const WireValue&) { ended.emplace_back("fourth"); });
    EXPECT_TRUE(connector().isResponseWaiting());

    // Three checks, the identifier and the fourth check. The token has no callback and shows only
    // in the count below.
    ASSERT_TRUE(runUntil([&] { return ended.size() == 5; }));
    EXPECT_EQ(ended, (std::vector<std::string>{"first", "second", "third", "uiid", "fourth"}));
    // Time for a stray extra request to reach the log before it is counted.
    run(1);
    // The identifier's request goes to another servlet and is not among these six.
    EXPECT_EQ(requestsOf("main").size(), 1u + 4u + 1u);  // the creation, four checks and the token
    EXPECT_FALSE(loading);
}

// Each scripted fault of the server ends the request in exactly one way.
struct FaultCase {
    const char* name;
    Fault fault;
    // Which of the two callbacks ends the request: the answer if true, otherwise the failure. The
    // other one must stay silent.
    bool answered;
    int dialogType;  // -1: none
    // A part of the dialog's text. For the client's own texts it is the dictionary key, as the
    // fixture installs an empty dictionary.
    std::string message;
    // A server error code: the request ends when the player has answered its dialog, and not before.
    bool endsOnAnswer = false;
};

class HttpConnectorFaultTest : public HttpConnectorTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(HttpConnectorFaultTest, EndsTheRequestOnce) {
    enterWithAccount();
    const auto& test = GetParam();
    auto fault = test.fault;
    fault.servlet = "main";
    // Added only after the account exists, or the creation would run into the fault.
    script().add(fault);

    Outcome outcome;
    sendCheck(outcome);
    // A dialog also ends the wait, because a server error code calls neither callback until the
    // player has answered.
    ASSERT_TRUE(runUntil([&] { return outcome.answers + outcome.failures > 0 || !dialogs.empty(); }));
    run(HttpConnector::CONFIRM_RETRY_TIME + 1);
    if (test.endsOnAnswer) {
        // The time that has just passed must not have ended the request on its own.
        EXPECT_EQ(outcome.failures, 0);
        ASSERT_EQ(dialogs.size(), 1u);
        const int before = titles;
        dialogs[0].done(1);
        EXPECT_EQ(titles, before + 1);
    }

    EXPECT_EQ(outcome.answers, test.answered ? 1 : 0);
    EXPECT_EQ(outcome.failures, test.answered ? 0 : 1);
    EXPECT_FALSE(connector().isResponseWaiting());
    if (test.dialogType < 0) {
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(dialogs.empty()) << dialogs.front().message;
        return;
    }
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].type, test.dialogType);
    EXPECT_NE(dialogs[0].message.find(test.message), std::string::npos) << dialogs[0].message;

    // The session goes on: the next request is answered.
    Outcome next;
    sendCheck(next);
    ASSERT_TRUE(runUntil([&] { return next.answers > 0; }));
    EXPECT_EQ(next.failures, 0);
}

// With an empty message the dialog shows the client's text for the code; with one, as in the
// "message" case, it shows the server's.
Fault errorCode(int code, std::string message = {}) {
    Fault fault;
    fault.errorCode = code;
    fault.message = std::move(message);
    return fault;
}

// The fault is used up after `times` requests, so with 1 a resend already gets through.
Fault answer(Fault::Answer kind, int times = 1) {
    Fault fault;
    fault.answer = kind;
    fault.times = times;
    return fault;
}

Fault status(int code) {
    Fault fault;
    fault.httpStatus = code;
    return fault;
}

// The given body goes out in place of the real answer; an empty one is an answer of no bytes.
Fault replaced(Bytes body) {
    Fault fault;
    fault.answer = Fault::Answer::Replace;
    fault.body = std::move(body);
    return fault;
}

// A plain answer whose value is followed by an integer, where only a list may follow.
Bytes plainWithIntegerExtra() {
    // The first byte is the response code, and the values follow it directly.
    Bytes body{static_cast<std::uint8_t>(Constants::RESPONSE_PLAIN)};
    CompatibleDataIO::write(body, WireValue(1), -1, WireSide::Server);
    CompatibleDataIO::write(body, WireValue(2), -1, WireSide::Server);
    return body;
}

// The rows fall into three groups. Lost, doubled, refused by status or oversized: the caller still
// gets its answer and the player sees nothing. Unreadable: the request fails at once with a
// response_mismatch dialog. An error code from the server: the dialog comes first and the failure
// follows the player's press. The first field becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(
    Faults, HttpConnectorFaultTest,
    testing::Values(FaultCase{"dropped", answer(Fault::Answer::Drop), true, -1, ""},
                    FaultCase{"doubled", answer(Fault::Answer::Double), true, -1, ""},
                    FaultCase{"status", status(500), true, -1, ""},
                    FaultCase{"malformed", answer(Fault::Answer::Malformed), false, 10, "response_mismatch"},
                    FaultCase{"extra", replaced(plainWithIntegerExtra()), false, 10, "response_mismatch"},
                    FaultCase{"empty", replaced({}), false, 10, "response_mismatch"},
                    // Cut as it passes its ceiling, like a lost answer; the resend gets the stored one.
                    FaultCase{"oversized", replaced(Bytes(HttpConnector::MAX_ANSWER_BYTES + 1)), true, -1,
                              ""},
                    FaultCase{"maintenance", errorCode(-3), false, 12, "message.error.maintenance", true},
                    FaultCase{"congestion", errorCode(-4), false, 10, "message.error.congestion", true},
                    FaultCase{"message", errorCode(-8, "Closed today"), false, 10, "Closed today", true},
                    FaultCase{"closed", errorCode(-2), false, 10, "message.error.session.close", true},
                    FaultCase{"invalid", errorCode(-6), false, 10, "message.error.response_mismatch", true},
                    FaultCase{"other", errorCode(-7), false, 10, "message.error.server_internal", true}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(HttpConnectorTest, ResendsALostRequestOnceWithoutChargingTwice) {
    enter();
    script().add(answer(Fault::Answer::Drop));
    int answers = 0;
    int code = -1;
    connector().createUser(newAccount("Mika"), [&](int result, auto&&...) {
        ++answers;
        code = result;
    });
    // Stops just short of the resend, when the server has seen the request once and the caller
    // knows nothing.
    run(HttpConnector::RETRY_TIME - 0.1);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(requestsOf("main").size(), 1u);

    // One second is enough for the resend to go out and be answered.
    ASSERT_TRUE(runUntil([&] { return answers > 0; }, 1));
    run(HttpConnector::CONFIRM_RETRY_TIME);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(code, 0);  // the stored answer of the creation, not a second creation's refusal
    const auto mains = requestsOf("main");
    ASSERT_EQ(mains.size(), 2u);
    // The server recognised the resend as the request it had already handled, so no second account
    // was tried.
    EXPECT_TRUE(mains[1].repeated);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(HttpConnectorTest, AsksAfterEighteenSecondsAndRetriesOrGoesToTheTitle) {
    enterWithAccount();
    // Two drops swallow the request and its automatic resend, which leaves only the question to
    // the player.
    script().add(answer(Fault::Answer::Drop, 2));
    Outcome outcome;
    sendCheck(outcome);
    run(HttpConnector::CONFIRM_RETRY_TIME + 0.1);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].type, ConnectorShell::TYPE_CONNECTION_ERROR);
    // The creation, the request and one resend: no further resend goes out while the player is
    // asked.
    EXPECT_EQ(requestsOf("main").size(), 1u + 2u);
    // The request is still open behind the dialog, so requests sent now would wait.
    EXPECT_TRUE(connector().isResponseWaiting());

    dialogs[0].done(0);  // retry: the same body once more, answered from the store
    ASSERT_TRUE(runUntil([&] { return outcome.answers > 0; }));
    // Even the player's retry is a copy of the old request for the server, not a new one.
    EXPECT_TRUE(requestsOf("main").back().repeated);

    // Nothing comes at all: the player goes to the title, and the request ends there.
    script().add(answer(Fault::Answer::Drop, 2));
    Outcome given;
    sendCheck(given);
    run(HttpConnector::CONFIRM_RETRY_TIME + 0.1);
    ASSERT_EQ(dialogs.size(), 2u);
    dialogs[1].done(1);
    EXPECT_EQ(titles, 1);
    // Giving up tells the caller too, so that its screen does not wait for ever.
    EXPECT_EQ(given.failures, 1);
    EXPECT_FALSE(connector().isResponseWaiting());
    dialogs[1].done(0);  // a second press of the ended dialog starts nothing
    run(HttpConnector::CONFIRM_RETRY_TIME);
    EXPECT_EQ(given.answers, 0);
    EXPECT_EQ(outcome.answers, 1);
    EXPECT_EQ(dialogs.size(), 2u);
}

TEST_F(HttpConnectorTest, AnAnswerThatComesWhileThePlayerIsAskedTakesTheQuestionDown) {
    enterWithAccount();
    Outcome outcome;
    sendCheck(outcome);
    // Game time runs on while the answer waits undelivered: the resend goes out, then the question comes.
    for (double time = 0; time < HttpConnector::CONFIRM_RETRY_TIME + 0.5; time += 0.5)
        juggler->advanceTime(0.5);
    // The loop above advanced the clock without Http::poll, so the answer stayed undelivered and
    // the connector took it for lost.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(dialogs[0].shown->isDisposed());

    ASSERT_TRUE(runUntil([&] { return outcome.answers > 0; }));
    // The connector disposes the handle that showMessage returned; an outdated question must not
    // stay on the screen.
    EXPECT_TRUE(dialogs[0].shown->isDisposed());
    EXPECT_FALSE(loading);
    EXPECT_FALSE(connector().isResponseWaiting());
    // The resend has an answer of its own, which arrives in this time and must not count as a
    // second one.
    run(HttpConnector::CONFIRM_RETRY_TIME);
    EXPECT_EQ(outcome.answers, 1);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(dialogs.size(), 1u);
}

TEST_F(HttpConnectorTest, ARequestForTheTitleEndsAtItsFirstFailureAndCancelEndsTheOneInFlight) {
    enterWithAccount();
    script().add(answer(Fault::Answer::Drop));
    Outcome forwarded;
    // The last argument, true, marks a request whose failure leads to the title: it is neither
    // resent nor asked about.
    connector().sendRequest(
        PacketUtil::create(Constants::PACKET_HAS_MONEY), [&](const WireValue&) { ++forwarded.answers; },
        [&] { ++forwarded.failures; }, true);
    // The limit of one second shows that the failure does not wait for a question to the player.
    ASSERT_TRUE(runUntil([&] { return forwarded.failures > 0; }, 1));
    EXPECT_FALSE(connector().isResponseWaiting());
    EXPECT_FALSE(loading);
    run(HttpConnector::CONFIRM_RETRY_TIME + 1);
    EXPECT_EQ(requestsOf("main").size(), 1u + 1u);  // never resent
    EXPECT_TRUE(dialogs.empty());

    // Nothing is in flight, so there is nothing to cancel.
    EXPECT_FALSE(connector().cancel());
    Outcome cancelled;
    Outcome next;
    sendCheck(cancelled);
    sendCheck(next);
    EXPECT_TRUE(connector().cancel());
    // No time runs between the two lines: cancel calls the failure callback before it returns.
    EXPECT_EQ(cancelled.failures, 1);
    // The waiting request goes out in its turn; the cancelled one is neither resent nor asked about.
    ASSERT_TRUE(runUntil([&] { return next.answers > 0; }));
    run(HttpConnector::CONFIRM_RETRY_TIME + 1);
    // The server may still answer the cancelled request; that answer must reach nobody, least of
    // all the request behind it.
    EXPECT_EQ(cancelled.answers, 0);
    EXPECT_EQ(cancelled.failures, 1);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(HttpConnectorTest, GoingToTheTitleGivesUpThePendingAndTheWaitingRequests) {
    enterWithAccount();
    // More drops than requests, so that a wrongly sent one would stay unanswered and not pass for
    // a success.
    script().add(answer(Fault::Answer::Drop, 10));
    // Sized once and never grown, since the callbacks keep references to the elements.
    std::vector<Outcome> outcomes(3);
    for (auto& outcome : outcomes) sendCheck(outcome);
    // The first request is sent and dropped in this time, while the other two wait behind it.
    run(1);
    connector().goTitleByConnectError();
    run(HttpConnector::CONFIRM_RETRY_TIME * 2);

    for (const auto& outcome : outcomes) {
        EXPECT_EQ(outcome.answers, 0);
        EXPECT_EQ(outcome.failures, 1);
    }
    // One title for all three requests, not one for each.
    EXPECT_EQ(titles, 1);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(requestsOf("main").size(), 1u + 1u);  // no resend and no waiting request went out
    EXPECT_FALSE(connector().isResponseWaiting());
}

// Answers each packet of the test's type with the sequence number that it carried.
class HttpConnectorSequenceTest : public HttpConnectorTest {
protected:
    static constexpr std::int32_t ECHO = Constants::GENERAL_DUMMY;

    void configure(devserver::DevServer& devServer) override {
        // The answer is the number the server read, so the tests see what was sent and not what
        // the client believes.
        devServer.packets().add(ECHO, [](const devserver::Session&, const Packet& packet) {
            return WireValue(static_cast<std::int32_t>(packet.sequence));
        });
    }

    // Returns the number the server saw, or -1 if the request failed.
    int echo() {
        int number = -1;
        bool ended = false;
        connector().sendRequest(
            PacketUtil::create(ECHO),
            [&](const WireValue& value) {
                number = value.integer();
                ended = true;
            },
            [&] { ended = true; });
        // The condition also acts: it takes each dialog's callback out before calling it, so that
        // a dialog is answered once although the list keeps those of earlier calls. EXPECT and not
        // ASSERT, because ASSERT works only in functions that return nothing.
        EXPECT_TRUE(runUntil([&] {
            // The player answers an error's dialog, which ends the request.
            for (auto& dialog : dialogs)
                if (auto done = std::exchange(dialog.done, nullptr)) done(0);
            return ended;
        }));
        return number;
    }
};

TEST_F(HttpConnectorSequenceTest, NumbersFrom181WrapsAfter255AndSkipsANumberAfterAFailure) {
    // Without an account, because the creation is a session request too and would take the first
    // number.
    enter();
    EXPECT_EQ(echo(), 181);
    script().add(errorCode(Constants::RESPONSE_CONGESTION));
    EXPECT_EQ(echo(), -1);  // 182 failed; 183 is skipped
    EXPECT_EQ(echo(), 184);
    // Stops at the first wrong number; after a slip all the later ones would be wrong as well.
    for (int number = 185; number <= 255; ++number) ASSERT_EQ(echo(), number);
    // The number fits one byte, and 0 is a valid one.
    EXPECT_EQ(echo(), 0);
}

TEST_F(HttpConnectorTest, BoundsTheRedirectsOfOneLoginAndEndsInTheLoginErrorDialog) {
    std::string uiid;
    connector().generateUiid([&uiid](const std::string& issued) { uiid = issued; });
    ASSERT_TRUE(runUntil([&] { return !uiid.empty(); }));
    DataStorage::setUiidForDebug(uiid);

    // A host that redirects to itself whether or not the request asks it not to.
    Bytes body{static_cast<std::uint8_t>(Constants::RESPONSE_PLAIN)};
    // The answer names the server's own address as the new host, so following it leads straight
    // back here.
    CompatibleDataIO::write(
        body,
        WireValue::List{WireValue::List{Constants::ENTRANCE_RESPONSE_REDIRECT}, server->address().text()}, -1,
        WireSide::Server);
    auto redirect = replaced(body);
    redirect.servlet = "entrance";
    // Far more than the connector may follow, so that its own limit ends the chain and not the
    // script.
    redirect.times = 1000;
    script().add(redirect);
    bool entered = false;
    connector().login([&entered](auto&&...) { entered = true; }, "");
    ASSERT_TRUE(runUntil([&] { return !dialogs.empty(); }));

    EXPECT_FALSE(entered);
    EXPECT_EQ(dialogs[0].type, ConnectorShell::TYPE_CONNECTION_ERROR_ATLOGIN);
    const auto entrances = requestsOf("entrance");
    // The first request and one for each allowed redirect.
    EXPECT_EQ(entrances.size(), static_cast<std::size_t>(HttpConnector::MAX_REDIRECTS + 1));
    // The first request leaves "n" out altogether; from the second on it is present with an empty
    // value.
    EXPECT_FALSE(entrances[0].fields.contains("n"));
    EXPECT_EQ(entrances[1].fields.at("n"), "");  // the host was tried already
    EXPECT_FALSE(connector().isResponseWaiting());

    // Removes the redirects still left over, which would otherwise catch the new login too.
    script().clear();
    dialogs[0].done(1);
    EXPECT_EQ(titles, 1);
    // The spent limit belongs to the login that failed: a new one starts afresh and gets in.
    connector().login([&entered](auto&&...) { entered = true; }, "");
    EXPECT_TRUE(runUntil([&] { return entered; }));
}

TEST_F(HttpConnectorTest, FallsBackAfterIoErrorsOfTheEntranceAndForgetsTheRememberedHost) {
    enter();
    // The login in enter() stored the host; without it the check below would prove nothing.
    ASSERT_TRUE(DataStorage::getLastConnectedServletHost());
    Fault refused = status(503);
    refused.servlet = "entrance";
    // Must outlast the first try, the fallback and the retries, or one of them would get in.
    refused.times = 10;
    script().add(refused);
    bool entered = false;
    connector().login([&entered](auto&&...) { entered = true; }, "");
    ASSERT_TRUE(runUntil([&] { return !dialogs.empty(); }));
    EXPECT_FALSE(entered);
    // A remembered host that no longer answers must not be tried first at the next login.
    EXPECT_FALSE(DataStorage::getLastConnectedServletHost());
    EXPECT_EQ(dialogs[0].type, ConnectorShell::TYPE_CONNECTION_ERROR_ATLOGIN);
    // One entrance by enter(), then the failed first try and its retries.
    EXPECT_EQ(requestsOf("entrance").size(), 1u + 1u + HttpConnector::ENTRANCE_RETRY_MAX);
}

TEST_F(HttpConnectorTest, HandsTheReplayOverAsRawBytesAndThenDecodesAgain) {
    enterWithAccount();
    bool replied = false;
    // Filled beforehand, so that an empty result can come only from the callback.
    Bytes replay{1, 2, 3};
    connector().getReplay(999999, [&](const Bytes& bytes) {
        replied = true;
        replay = bytes;
    });
    ASSERT_TRUE(runUntil([&] { return replied; }));
    EXPECT_TRUE(replay.empty());  // no such play

    Outcome next;
    // Reading raw bytes holds for the one request; this one must be decoded into a value again.
    sendCheck(next);
    ASSERT_TRUE(runUntil([&] { return next.answers > 0; }));
}

TEST_F(HttpConnectorTest, FormsTheAddressesOfEachServletFromTheHost) {
    struct Case {
        const char* host;
        const char* entrance;
        const char* main;
        const char* resource;
    };
    const Case cases[] = {
        {"game.test", "https://game.test:8443/zubrix_s/entrance", "http://game.test:8080/zubrix_s/main",
         "http://game.test:8080/zubrix_s/static/a.dat"},
        {"game.test:81", "https://game.test:81/zubrix_s/entrance", "http://game.test:81/zubrix_s/main",
         "http://game.test:81/zubrix_s/static/a.dat"},
        {"http://game.test:81", "https://game.test:81/zubrix_s/entrance", "http://game.test:81/zubrix_s/main",
         nullptr},
        {"http://game.test", "https://game.test:8443/zubrix_s/entrance", "http://game.test/zubrix_s/main",
         nullptr},
    };
    for (const auto& test : cases) {
        // Each case needs a connector that has not yet seen a host. The reset comes before the
        // shell and the host are set, so that it does not undo them.
        resetServices();
        HttpConnector::setShell(recorder());
        ApplicationSettings::setDefaultServletHost(test.host);
        auto& connector = HttpConnector::main();
        EXPECT_EQ(connector.getServletUrl(HttpConnector::SERVLET_ENTRANCE), test.entrance) << test.host;
        // The identifier servlet shares the entrance's scheme and port: only the last word
        // differs, the eight letters of "entrance".
        EXPECT_EQ(
            connector.getServletUrl(HttpConnector::SERVLET_UIID),
            std::string(test.entrance).replace(std::string(test.entrance).rfind("entrance"), 8, "uiid"));
        EXPECT_EQ(connector.getServletUrl(HttpConnector::SERVLET_MAIN), test.main) << test.host;
        if (test.resource) {
            EXPECT_EQ(connector.getServletResourceUrl("a.dat"), test.resource);
        }
    }
}

}  // namespace
}  // namespace zubrix
