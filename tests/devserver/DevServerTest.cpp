/*
 * Exercises the development server over real connections: static files, the control interface,
 * scripted faults, login servlets, replays, and the handling of resent session requests. Most
 * tests make a request and then check the server's own state or log as well as the answer. The
 * session tests share a "main" servlet that charges one coin per handled packet and answers with
 * the coins left, so the balance tells how often a packet was really handled. Where timing
 * matters, the first request runs on a second thread, and the test waits until that request has
 * reached a known point before it resends.
 */
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ServerFixture.h"
#include "devserver/RequestLog.h"
#include "devserver/Script.h"
#include "devserver/ServletFrame.h"
#include "devserver/Sessions.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

using DevServerTest = ServerFixture;

void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the content is on hand
    // for the next request.
    std::ofstream(path, std::ios::binary) << content;
}

TEST_F(DevServerTest, ServesHttpAndHttpsOnOnePortVerifiedAgainstItsOwnAuthority) {
    writeFile(root / "static" / "setting" / "a.txt", "hello");
    EXPECT_NE(server->address().port, 0);

    const auto overHttp = plain()->Get("/zubrix_s/static/setting/a.txt");
    ASSERT_TRUE(overHttp);
    EXPECT_EQ(overHttp->body, "hello");
    const auto overHttps = secure()->Get("/zubrix_s/static/setting/a.txt");
    ASSERT_TRUE(overHttps) << httplib::to_string(overHttps.error());
    EXPECT_EQ(overHttps->body, "hello");

    // Verification is real: a client that trusts only another authority is refused.
    httplib::SSLClient stranger(server->address().host, server->address().port);
    stranger.set_ca_cert_path("/nonexistent.pem");
    stranger.enable_server_certificate_verification(true);
    EXPECT_FALSE(stranger.Get("/zubrix_s/static/setting/a.txt"));

    const auto log = server->log().entries();
    // The refused client never got as far as a request, so it leaves no entry.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_FALSE(log[0].secure);
    EXPECT_TRUE(log[1].secure);
}

// An idle connection is closed soon after its last answer: the server's threads do not stay awake watching it
// between a screen's requests and the next screen's.
TEST_F(DevServerTest, ClosesAConnectionThatStaysIdle) {
    // A plain socket shows the moment of closing itself, which an HTTP client would hide.
    const int connection = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(connection, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server->address().port);
    ASSERT_EQ(::inet_pton(AF_INET, server->address().host.c_str(), &address.sin_addr), 1);
    ASSERT_EQ(::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // HTTP/1.1 keeps a connection open unless told otherwise, and the request does not ask for
    // closing, so it is the server that must end it.
    const std::string request = "GET /zubrix_s/static/setting/missing HTTP/1.1\r\nHost: localhost\r\n\r\n";
    ASSERT_EQ(::send(connection, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
    // Well short of the five seconds that a connection used to be kept.
    constexpr int IDLE_LIMIT_MS = 3000;
    std::string answer;
    bool closed = false;
    pollfd readable{connection, POLLIN, 0};
    // The limit starts anew with each piece of data, so it measures the silence after the last
    // byte. If poll() runs out, closed stays false and the test fails.
    while (!closed && ::poll(&readable, 1, IDLE_LIMIT_MS) > 0) {
        char buffer[4096];
        const auto got = ::recv(connection, buffer, sizeof buffer, 0);
        // recv() gives 0 when the other end has closed in order; an error counts as closed as
        // well.
        closed = got <= 0;
        if (got > 0) answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(connection);
    // Shows that the request was answered first, and that the connection was not simply rejected.
    EXPECT_NE(answer.find(" 404 "), std::string::npos) << answer;
    EXPECT_TRUE(closed);
}

TEST_F(DevServerTest, ParallelServersNeverShareAPort) {
    // Another loopback address, whose certificate the same kind of authority vouches for.
    DevServer second({ListenAddress::parse("127.0.0.2:0"), root / "second", root / "static"});
    second.start();
    httplib::SSLClient client("127.0.0.2", second.address().port);
    client.set_ca_cert_path(second.caFile().c_str());
    client.enable_server_certificate_verification(true);
    const auto answer = client.Get("/zubrix_s/static/none");
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 404);

    DevServer third({{}, root / "third", root / "static"});
    third.start();
    EXPECT_NE(third.address().port, server->address().port);
    // Asks for the exact address the first server is listening on, so start() must fail instead of
    // moving to another port.
    DevServer taken({server->address(), root / "fourth", root / "static"});
    EXPECT_THROW(taken.start(), std::system_error);
}

TEST_F(DevServerTest, RefusesStaticPathsThatLeaveTheFolder) {
    writeFile(root / "secret.txt", "secret");
    writeFile(root / "static" / "ok.txt", "ok");
    std::filesystem::create_symlink(root / "secret.txt", root / "static" / "link.txt");

    // Proves that the folder is served at all, so the 404 answers below are due to their paths.
    EXPECT_EQ(plain()->Get("/zubrix_s/static/ok.txt")->status, 200);
    // Sent as written, so that the server sees the dots and the encoded bytes itself.
    for (const char* path : {"/zubrix_s/static/../secret.txt", "/zubrix_s/static/%2e%2e/secret.txt",
                             "/zubrix_s/static/ok.txt%00.png", "/zubrix_s/static/link.txt",
                             "/zubrix_s/static/%2Ftmp", "/zubrix_s/static/"}) {
        // Decoded, %2e%2e is "..", and %2F makes "/tmp", an absolute path that would replace the
        // folder when joined to it. %00 is a zero byte: a path cut there would name ok.txt, which
        // exists. The link lies inside the folder but points out of it, and the last path is the
        // folder itself.
        httplib::Request request;
        request.method = "GET";
        request.path = path;
        httplib::Response response;
        httplib::Error error = httplib::Error::Success;
        plain()->send(request, response, error);
        EXPECT_EQ(response.status, 404) << path;
        EXPECT_EQ(response.body.find("secret"), std::string::npos) << path;
    }
}

TEST_F(DevServerTest, StateAndAuthoritySurviveARestart) {
    // Belongs to the server that restartServer() replaces, so the state is fetched again
    // afterwards; the ids are kept as plain values.
    auto& state = server->state();
    const auto uiid = state.addDevice(3, "desktop");
    const auto account = state.createAccount(uiid, "tester", 2);
    ASSERT_TRUE(state.addPaidCoins(account, 500));
    ASSERT_TRUE(state.addTickets(account, 7, 3));
    state.setStock(11, 4);
    const auto play = state.startPlay(account, 21, 1);
    state.setSettingVersion(42);
    const auto ca = server->caFile();
    std::ifstream before(ca);
    const std::string authority((std::istreambuf_iterator<char>(before)), {});

    restartServer();

    auto& again = server->state();
    const auto found = again.accountOfDevice(uiid);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->nickname, "tester");
    EXPECT_EQ(found->paidCoins, 500);
    EXPECT_EQ(again.tickets(account), (std::map<int, int>{{7, 3}}));
    EXPECT_EQ(again.stock(11), 4);
    ASSERT_TRUE(again.runningPlay(account));
    EXPECT_EQ(again.runningPlay(account)->id, play);
    EXPECT_EQ(again.settingVersion(), 42);
    std::ifstream after(server->caFile());
    // The authority's file must be the same byte for byte, or clients that trust the old one would
    // refuse the restarted server.
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), authority);
    // Any answer will do, even a 404: what counts is that the certificate is still accepted.
    EXPECT_TRUE(secure()->Get("/zubrix_s/static/none"));
}

TEST_F(DevServerTest, ScriptedFaultsReachTheClient) {
    struct Case {
        const char* json;
        std::optional<std::string> body;  // nothing: no answer at all
        int status = 200;
    };
    // Error codes appear as signed bytes, -3 as FD and -8 as F8, and a message follows with a
    // two-byte length, 00 02 for "hi". Texts that contain a zero byte are built with an explicit
    // length, since they would otherwise end at that byte. A delay alone leaves the servlet's
    // usual answer, 7D.
    const Case cases[] = {
        {R"({"errorCode": -3})", std::string("\xFD")},
        {R"({"errorCode": -8, "message": "hi"})", std::string("\xF8\x00\x02hi", 5)},
        {R"({"answer": "replace", "body": "7d00"})", std::string("\x7D\x00", 2)},
        {R"({"answer": "drop"})", std::nullopt},
        {R"({"httpStatus": 503})", std::string(), 503},
        {R"({"delayMs": 1})", std::string("\x7D")},
    };
    for (const auto& c : cases) {
        const auto scripted = plain()->Post("/control/fault", c.json, "application/json");
        ASSERT_TRUE(scripted && scripted->status == 200) << c.json;
        const auto answer =
            plain()->Post("/zubrix_s/internal/replay", "v=1", "application/x-www-form-urlencoded");
        if (!c.body) {
            // A dropped answer gives the client no response object at all, so there is no status
            // to compare.
            EXPECT_FALSE(answer) << c.json;
            continue;
        }
        ASSERT_TRUE(answer) << c.json;
        EXPECT_EQ(answer->status, c.status) << c.json;
        EXPECT_EQ(answer->body, *c.body) << c.json;
    }

    const auto log = plain()->Get("/control/log");
    ASSERT_TRUE(log);
    EXPECT_NE(log->body.find(R"("fault":"drop")"), std::string::npos);
    EXPECT_EQ(plain()->Post("/control/fault", R"({"answer": "sideways"})", "application/json")->status, 400);
}

TEST_F(DevServerTest, TheControlInterfaceMovesTheClockAndSwitchesMaintenance) {
    const auto before = server->script().nowMs();
    EXPECT_EQ(plain()->Post("/control/clock", R"({"advanceMs": 3600000})", "application/json")->status, 200);
    // At least one hour, and not exactly, because real time passes between the two readings as
    // well.
    EXPECT_GE(server->script().nowMs() - before, 3600000);
    EXPECT_EQ(plain()->Post("/control/maintenance", R"({"on": true})", "application/json")->status, 200);
    EXPECT_TRUE(server->script().maintenance());
    // Without "on" the request is an error and is not taken as switching off.
    EXPECT_EQ(plain()->Post("/control/maintenance", R"({})", "application/json")->status, 400);
    EXPECT_EQ(plain()->Post("/control/reset", "", "application/json")->status, 200);
    EXPECT_FALSE(server->script().maintenance());
}

TEST_F(DevServerTest, AFaultAppliesToItsServletAsOftenAsItSays) {
    Fault fault;
    fault.servlet = "internal/replay";
    fault.times = 2;
    fault.errorCode = -4;
    server->script().add(fault);

    // A request to another servlet passes untouched and does not use up one of the two times.
    EXPECT_EQ(post("report", {{"log", "x"}}), "");
    EXPECT_EQ(post("internal/replay", {{"v", "1"}}), "\xFC");
    EXPECT_EQ(post("internal/replay", {{"v", "1"}}), "\xFC");
    // Both uses are spent, so the servlet answers normally again.
    EXPECT_EQ(post("internal/replay", {{"v", "1"}}), "\x7D");
}

TEST_F(DevServerTest, LoginTimeServletsRefusePlainHttp) {
    server->setServlet("takeover", [](const ServletRequest&) { return Bytes{125}; });
    const httplib::Params fields{{"em", "a@example.com"}, {"pw", "secret"}};
    // Refused for its transport, with 403, although the servlet exists; an unknown servlet gets
    // 404 below.
    EXPECT_EQ(plain()->Post("/zubrix_s/takeover", fields)->status, 403);
    EXPECT_EQ(secure()->Post("/zubrix_s/takeover", fields)->body, "\x7D");
    EXPECT_EQ(plain()->Post("/zubrix_s/nothing", fields)->status, 404);
    // Masked in every entry, including those of the refused and the unknown request. The field
    // itself must still be there, or at() would throw.
    for (const auto& entry : server->log().entries()) EXPECT_EQ(entry.fields.at("pw"), "***");
}

TEST_F(DevServerTest, ReplayAnswersTheStoredBytesAfterThePlainCode) {
    const auto account = server->state().createAccount(server->state().addDevice(3, "desktop"), "p", 0);
    const auto play = server->state().startPlay(account, 1, 1);
    // Contains a 0 and a 255, so an answer cut at a zero byte or treated as text would differ.
    const Bytes replay{1, 2, 0, 255};
    server->state().setReplay(play, replay);

    EXPECT_EQ(post("internal/replay", {{"v", std::to_string(play)}}), std::string("\x7D\x01\x02\x00\xFF", 5));
    // A value that is not a number gives the plain code with nothing after it.
    EXPECT_EQ(post("internal/replay", {{"v", "x"}}), "\x7D");
}

// A session servlet whose packets each charge one coin and answer with the coins left.
class SessionTest : public ServerFixture {
protected:
    // The handler keeps a reference to the server it is installed on. ServletFrame::session looks
    // up the session and answers a repeated packet from its store, so the handler runs for new
    // packets only.
    void configure(DevServer& devServer) override {
        devServer.setServlet(
            "main", ServletFrame::session(
                        devServer.sessions(), [&devServer](const Session& session, std::string_view) {
                            auto& state = devServer.state();
                            const auto account = state.accountOfDevice(session.uiid)->id;
                            state.charge(account, 1);
                            // The balance is sent as one byte, which holds it up to 255; the tests
                            // start with 10.
                            return Bytes{static_cast<std::uint8_t>(state.account(account)->freeCoins)};
                        }));
    }

    // A logged-in device with 10 coins.
    std::string openSession() {
        // Must run before coins(), because it sets the account that coins() reads.
        auto& state = server->state();
        const auto uiid = state.addDevice(3, "desktop");
        account = state.createAccount(uiid, "player", 0);
        state.addFreeCoins(account, 10);
        return server->sessions().open(uiid).id;
    }

    std::int64_t coins() { return server->state().account(account)->freeCoins; }

    std::int64_t account = 0;
};

TEST_F(SessionTest, AResentRequestGetsTheStoredAnswerAndIsChargedOnce) {
    // From 10 coins, packet-1 leaves 9. Its repeat gets the stored 9 again without a charge, and
    // packet-2, a different text, leaves 8.
    const auto session = openSession();
    EXPECT_EQ(post("main", {{"s", session}, {"e", "packet-1"}}), "\x09");
    EXPECT_EQ(post("main", {{"s", session}, {"e", "packet-1"}}), "\x09");
    EXPECT_EQ(post("main", {{"s", session}, {"e", "packet-2"}}), "\x08");
    EXPECT_EQ(coins(), 8);
    const auto log = server->log().entries();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_FALSE(log[0].repeated);
    EXPECT_TRUE(log[1].repeated);
}

TEST_F(SessionTest, ADroppedAnswerIsChargedOnceAndGivenToTheResend) {
    const auto session = openSession();
    Fault drop;
    drop.servlet = "main";
    drop.answer = Fault::Answer::Drop;
    server->script().add(drop);

    // The drop takes effect after the packet was handled: the coin is gone and the answer stored,
    // so the resend gets 9 and does not lead to 8.
    EXPECT_FALSE(plain()->Post("/zubrix_s/main", httplib::Params{{"s", session}, {"e", "p"}}));
    EXPECT_EQ(post("main", {{"s", session}, {"e", "p"}}), "\x09");
    EXPECT_EQ(coins(), 9);
}

TEST_F(SessionTest, ADoubledAnswerReachesBothTheFirstSendAndTheResend) {
    const auto session = openSession();
    Fault doubled;
    doubled.servlet = "main";
    doubled.answer = Fault::Answer::Double;
    server->script().add(doubled);

    // On its own thread, because the server holds this answer back until the resend comes; a
    // direct call would wait for a resend that could not be sent.
    auto first = std::async(std::launch::async, [&] { return post("main", {{"s", session}, {"e", "p"}}); });
    // The resend must come after the first send has been handled, as a client's does.
    while (!server->sessions().hasAnswer(session, Sessions::digestOf("p"))) {
        // If the first send is already finished, the fault did not hold it. Answers are found by
        // the session and the digest of the packet's text.
        ASSERT_NE(first.wait_for(std::chrono::milliseconds(0)), std::future_status::ready) << "not held";
        std::this_thread::yield();
    }
    EXPECT_EQ(post("main", {{"s", session}, {"e", "p"}}), "\x09");
    EXPECT_EQ(first.get(), "\x09");
    EXPECT_EQ(coins(), 9);
}

// A client whose clock runs on resends before its first copy has been answered.
TEST_F(SessionTest, AResendThatComesWhileTheFirstIsHandledWaitsForItsAnswer) {
    const auto session = openSession();
    std::mutex mutex;
    std::condition_variable entered;
    int handled = 0;
    // Replaces the servlet from configure() with one that stays inside its handler for a while.
    server->setServlet(
        "main", ServletFrame::session(server->sessions(), [&](const Session&, std::string_view) {
            std::unique_lock lock(mutex);
            ++handled;
            entered.notify_all();
            // Slow enough for the resend to arrive, unless that is handled too.
            entered.wait_for(lock, std::chrono::milliseconds(500), [&] { return handled > 1; });
            server->state().charge(account, 1);
            return Bytes{static_cast<std::uint8_t>(coins())};
        }));

    auto first = std::async(std::launch::async, [&] { return post("main", {{"s", session}, {"e", "p"}}); });
    {
        std::unique_lock lock(mutex);
        // Makes sure that the first copy is inside its handler before the resend goes out. The
        // condition also covers a notification that came before this wait began.
        entered.wait(lock, [&] { return handled > 0; });
    }
    EXPECT_EQ(post("main", {{"s", session}, {"e", "p"}}), "\x09");
    EXPECT_EQ(first.get(), "\x09");
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(coins(), 9);
    const auto log = server->log().entries();
    ASSERT_EQ(log.size(), 2u);
    // Which of the two copies is logged first is not fixed, so the check is just that exactly one
    // is marked as repeated.
    EXPECT_NE(log[0].repeated, log[1].repeated);
}

TEST_F(SessionTest, RefusesUnknownSessionsAndMalformsOnRequest) {
    const auto session = openSession();
    // FE is -2, for a session the server does not know; FA below is -6, for a known session
    // without a packet.
    EXPECT_EQ(post("main", {{"s", "nobody"}, {"e", "p"}}), "\xFE");
    EXPECT_EQ(post("main", {{"s", session}}), "\xFA");

    // Names no servlet, so it applies to the next request whichever one that goes to.
    Fault malformed;
    malformed.answer = Fault::Answer::Malformed;
    server->script().add(malformed);
    server->setServlet("main",
                       ServletFrame::session(server->sessions(), [](const Session&, std::string_view) {
                           return Bytes{125, 0, 6, 0, 3, 'a', 'b', 'c'};
                       }));
    // The handler's answer has eight bytes and four arrive, so the text breaks off before its
    // length is complete.
    EXPECT_EQ(post("main", {{"s", session}, {"e", "q"}}), std::string("\x7D\x00\x06\x00", 4));
    // The two refused requests did not reach the charging handler, and the new handler charges
    // nothing.
    EXPECT_EQ(coins(), 10);
}

}  // namespace
}  // namespace zubrix::devserver
