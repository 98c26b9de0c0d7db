#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/core/Services.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/LoopbackCertificate.h"

namespace zubrix {
namespace {

constexpr int WAIT_MS = 5000;

// A handler that holds its answer back until released.
class Gate {
public:
    void enter() {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait(lock, [this] { return released; });
    }
    // Moves the transfers' bytes until the server is inside the handler.
    void awaitEntry() {
        for (;;) {
            {
                const std::lock_guard lock(mutex);
                if (entered) return;
            }
            Http::waitForActivity(10);
        }
    }
    void release() {
        const std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool released = false;
};

// Runs a loopback server on an ephemeral port until the end of the test.
template <class Server> class Serving {
public:
    template <class... Args> explicit Serving(Args&&... args) : server(std::forward<Args>(args)...) {
        // One request a connection, so that stopping never waits for an idle client.
        server.set_keep_alive_max_count(1);
    }

    void start() {
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~Serving() {
        // A server stops only once it is running.
        while (thread.joinable() && !server.is_running()) std::this_thread::yield();
        server.stop();
        if (thread.joinable()) thread.join();
    }

    Server server;
    int port = 0;

private:
    std::thread thread;
};

struct HttpTest : testing::Test {
    Serving<httplib::Server> plain;
    Gate gate;

    void SetUp() override {
        Clock::useVirtual(0);
        plain.server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello", "text/plain");
        });
        plain.server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        plain.server.Post("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/hello", 303);
        });
        plain.server.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            gate.enter();
            response.set_content("late", "text/plain");
        });
        plain.start();
    }

    void TearDown() override {
        gate.release();
        resetServices();
    }

    std::string url(const std::string& path) const {
        return fmt::format("http://127.0.0.1:{}{}", plain.port, path);
    }

    // Polls until the response has come.
    static HttpResponse answer(const std::optional<HttpResponse>& response) {
        for (int round = 0; !response && round < 100; ++round) {
            Http::waitForActivity(WAIT_MS / 100);
            Http::poll();
        }
        return response.value_or(HttpResponse{-1, {}, "no answer"});
    }

    static std::optional<HttpResponse> fetch(HttpRequest request) {
        std::optional<HttpResponse> response;
        Http::send(std::move(request), [&](const HttpResponse& r) { response = r; });
        return answer(response);
    }
};

TEST_F(HttpTest, SeveralTransfersAnswerFromPollOnlyWithErrorStatusesAsErrors) {
    std::optional<HttpResponse> hello, form, missing;
    Http::send({url("/hello")}, [&](const HttpResponse& r) { hello = r; });
    Http::send(Http::formPost(url("/echo"), {{"a b", "1&2"}, {"z", "ü"}}),
               [&](const HttpResponse& r) { form = r; });
    Http::send({url("/missing")}, [&](const HttpResponse& r) { missing = r; });
    EXPECT_TRUE(Http::isBusy());
    ASSERT_TRUE(Http::waitForActivity(WAIT_MS));
    EXPECT_FALSE(hello || form || missing) << "answered outside poll()";
    for (int round = 0; round < 100 && !(hello && form && missing); ++round) {
        Http::waitForActivity(WAIT_MS / 100);
        FrameLoop::step();
    }
    ASSERT_TRUE(hello && form && missing);
    EXPECT_TRUE(hello->ok());
    EXPECT_EQ(hello->status, 200);
    EXPECT_EQ(asText(hello->body), "hello");
    EXPECT_EQ(asText(form->body), "application/x-www-form-urlencoded|a%20b=1%262&z=%C3%BC");
    EXPECT_FALSE(missing->ok());
    EXPECT_EQ(missing->status, 404);
    EXPECT_FALSE(Http::isBusy());
}

TEST_F(HttpTest, APostToAMovedAddressIsFetchedThere) {
    const HttpResponse moved = answer(fetch(Http::formPost(url("/moved"), {{"a", "1"}})));
    EXPECT_TRUE(moved.ok()) << moved.error;
    EXPECT_EQ(moved.status, 200);
    EXPECT_EQ(asText(moved.body), "hello");
}

TEST_F(HttpTest, NoConnectionIsAnErrorWithoutStatus) {
    // A port that was free a moment ago, and that nobody listens on.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    const int closedPort = ntohs(address.sin_port);
    const HttpResponse refused = answer(fetch({fmt::format("http://127.0.0.1:{}/", closedPort)}));
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.status, 0);
    const HttpResponse unsupported = answer(fetch({"file:///etc/passwd"}));
    EXPECT_FALSE(unsupported.ok());
    EXPECT_TRUE(unsupported.body.empty());
}

TEST_F(HttpTest, AStalledAnswerFailsOnceTheClockPassesTheIdleTimeOut) {
    Http::setIdleTimeout(1000);
    std::optional<HttpResponse> response;
    Http::send({url("/stall")}, [&](const HttpResponse& r) { response = r; });
    gate.awaitEntry();
    Http::waitForActivity(10);
    Clock::advance(999);
    Http::poll();
    EXPECT_FALSE(response);
    Clock::advance(1);
    Http::poll();
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->ok());
    EXPECT_NE(response->error.find("1000 ms"), std::string::npos);
    EXPECT_FALSE(Http::isBusy());
}

TEST_F(HttpTest, ACancelledTransferNeverAnswers) {
    int answers = 0;
    const TransferId stalled = Http::send({url("/stall")}, [&](const HttpResponse&) { ++answers; });
    const TransferId quick = Http::send({url("/hello")}, [&](const HttpResponse&) { ++answers; });
    gate.awaitEntry();
    while (!Http::waitForActivity(WAIT_MS)) continue;
    Http::cancel(quick);
    Http::cancel(stalled);
    gate.release();
    EXPECT_FALSE(Http::isBusy());
    Http::waitForActivity(50);
    Http::poll();
    Http::cancel(TransferId{});
    EXPECT_EQ(answers, 0);
}

TEST_F(HttpTest, HttpsTrustsOnlyTheGivenCertificatesAndNeverRedirectsDownToHttp) {
    const LoopbackCertificate tls;
    const std::string& key = tls.key;
    const std::string& certificate = tls.certificate;
    Serving<httplib::SSLServer> secure(certificate.c_str(), key.c_str());
    secure.server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secret", "text/plain");
    });
    const std::string down = url("/hello");
    secure.server.Get(
        "/down", [&](const httplib::Request&, httplib::Response& response) { response.set_redirect(down); });
    secure.server.Get("/across", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/hello");
    });
    secure.start();
    const std::string base = fmt::format("https://127.0.0.1:{}", secure.port);

    const HttpResponse untrusted = answer(fetch({base + "/hello"}));
    EXPECT_FALSE(untrusted.ok());
    EXPECT_TRUE(untrusted.body.empty());

    Http::setCaFile(certificate);
    const HttpResponse trusted = answer(fetch({base + "/hello"}));
    EXPECT_TRUE(trusted.ok()) << trusted.error;
    EXPECT_EQ(asText(trusted.body), "secret");
    const HttpResponse across = answer(fetch({base + "/across"}));
    EXPECT_EQ(asText(across.body), "secret") << across.error;
    const HttpResponse redirected = answer(fetch({base + "/down"}));
    EXPECT_FALSE(redirected.ok());
    EXPECT_NE(asText(redirected.body), "hello");
}

TEST(HttpEscape, EscapesAllButUnreservedAndUnescapesLeniently) {
    EXPECT_EQ(Http::escape("aZ09-._~ /+%\n日"), "aZ09-._~%20%2F%2B%25%0A%E6%97%A5");
    EXPECT_EQ(Http::unescape("a%20b%2fc%e6%97%a5"), "a b/c日");
    EXPECT_EQ(Http::unescape("100%+%4"), "100%+%4");
    EXPECT_EQ(Http::unescape(Http::escape(std::string("\0\xFF", 2))), std::string("\0\xFF", 2));
}

}  // namespace
}  // namespace zubrix
