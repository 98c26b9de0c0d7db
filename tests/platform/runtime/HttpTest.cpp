/*
 * Runs the HTTP client against servers on the loopback interface and checks answers, redirects,
 * time-outs, cancelling, certificates and size ceilings. The client works on the test's own
 * thread: waitForActivity() moves bytes, and poll() or a frame step delivers the callbacks, so
 * each test has to keep driving it until its answer is there. The servers run on threads of their
 * own and share only locked or atomic state with the tests. Time-outs follow the virtual clock,
 * while the tests' own waiting is bounded in real time.
 */
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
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
#include <zlib.h>

#include "platform/core/Services.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FailingAllocation.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/LoopbackCertificate.h"
#include "platform/runtime/PeakMemory.h"

namespace zubrix {
namespace {

// A limit on real time, not a delay: waiting ends as soon as there is something to do.
constexpr int WAIT_MS = 5000;

// A handler that holds its answer back until released.
class Gate {
public:
    // Runs on a server thread. The wait gives up the mutex while it sleeps, and its condition lets
    // the handler straight through if release() came first.
    void enter() {
        std::unique_lock lock(mutex);
        entered = true;
        changed.notify_all();
        changed.wait(lock, [this] { return released; });
    }
    // Moves the transfers' bytes until the server is inside the handler.
    void awaitEntry() {
        // Waiting on the condition variable would hang, since the request goes out only while this
        // thread drives the transfers. The lock is dropped before that, or enter() could not note
        // its arrival.
        for (;;) {
            {
                const std::lock_guard lock(mutex);
                if (entered) return;
            }
            Http::waitForActivity(10);
        }
    }
    // The gate stays open for good, so the release in TearDown() does no harm after a test's own.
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
    // The arguments go on to the server's constructor, which for a TLS server are the certificate
    // and key files.
    template <class... Args> explicit Serving(Args&&... args) : server(std::forward<Args>(args)...) {
        // One request a connection, so that stopping never waits for an idle client.
        server.set_keep_alive_max_count(1);
    }

    // Binding happens on the caller's thread, so the port is known on return, and early
    // connections wait in the queue until the new thread accepts them. Routes are added before
    // this call, as the server thread reads them from then on.
    void start() {
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    // A server that was never started, or could not bind, has no thread, and then there is nothing
    // to wait for. Otherwise stop() makes listen_after_bind() return, which lets the join end.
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

// An answer of zeros that goes on until the client hangs up or `budget` bytes have been sent: announced with
// its length, streamed without one, or compressed, so that a few kilobytes on the wire unfold into megabytes.
class Flood {
public:
    enum class Form { Announced, Streamed, Compressed };

    explicit Flood(Form form) : form(form) {}

    // Set by the test's thread and read by the server's. It counts bytes before compression,
    // whatever the form.
    std::atomic<std::uint64_t> budget{0};
    // Bytes handed to the connection, compressed ones for a compressed answer.
    std::atomic<std::uint64_t> sent{0};
    std::atomic<bool> hungUp{false};

    // Clears the counters, so one flood can answer several requests, one after another. It only
    // installs a provider; the server calls that repeatedly after the handler has returned, until
    // the body ends or a call returns false.
    void serve(httplib::Response& response) {
        sent = 0;
        hungUp = false;
        constexpr const char* TYPE = "application/octet-stream";
        if (form == Form::Announced) {
            response.set_content_provider(budget, TYPE,
                                          [this](std::size_t, std::size_t left, httplib::DataSink& sink) {
                                              // The length was fixed from the budget when the
                                              // answer began, and left is what remains of it, so
                                              // the last piece is cut to fit.
                                              return write(sink, ZEROS.data(), std::min(left, ZEROS.size()));
                                          });
        } else if (form == Form::Streamed) {
            response.set_chunked_content_provider(TYPE, [this](std::size_t offset, httplib::DataSink& sink) {
                // Without an announced length only done() ends the body; returning true alone
                // would have the provider called again.
                if (offset >= budget) {
                    sink.done();
                    return true;
                }
                return write(sink, ZEROS.data(), std::min<std::uint64_t>(budget - offset, ZEROS.size()));
            });
        } else {
            response.set_header("Content-Encoding", "gzip");
            // The stream has to live on after serve() returns, and the provider is kept in a
            // copyable std::function, so its copies share the stream. The deleter frees zlib's
            // state when the last of them goes, also after a hang-up.
            auto gzip = std::shared_ptr<z_stream>(new z_stream{}, [](z_stream* stream) {
                deflateEnd(stream);
                delete stream;
            });
            // 15 is zlib's largest window, and adding 16 asks for a gzip wrapper instead of its
            // own.
            constexpr int GZIP_WINDOW = 15 + 16;
            deflateInit2(gzip.get(), Z_BEST_SPEED, Z_DEFLATED, GZIP_WINDOW, 8, Z_DEFAULT_STRATEGY);
            // The offset that the server passes counts compressed bytes, so progress against the
            // budget is kept here, shared between calls.
            auto unfolded = std::make_shared<std::uint64_t>(0);
            response.set_chunked_content_provider(
                TYPE, [this, gzip, unfolded](std::size_t, httplib::DataSink& sink) {
                    // A budget of 1 MiB takes 16 steps of 64 KiB, and the sixteenth is the last
                    // and finishes the stream.
                    const auto step = std::min<std::uint64_t>(budget - *unfolded, ZEROS.size());
                    *unfolded += step;
                    const bool last = *unfolded >= budget;
                    std::array<std::uint8_t, ZEROS.size()> out{};
                    gzip->next_in = const_cast<std::uint8_t*>(ZEROS.data());
                    gzip->avail_in = static_cast<uInt>(step);
                    // A full output buffer may mean that there is more to come, so the loop goes
                    // on until deflate() leaves room. Without a flush zlib may hold its output
                    // back, and then there is nothing to write in this step.
                    do {
                        gzip->next_out = out.data();
                        gzip->avail_out = static_cast<uInt>(out.size());
                        deflate(gzip.get(), last ? Z_FINISH : Z_NO_FLUSH);
                        const std::size_t made = out.size() - gzip->avail_out;
                        if (made > 0 && !write(sink, out.data(), made)) return false;
                    } while (gzip->avail_out == 0);
                    if (last) sink.done();
                    return true;
                });
        }
    }

private:
    static constexpr std::array<std::uint8_t, std::size_t{64} << 10> ZEROS{};

    // A failed write is how the server learns that the client has gone. The false goes back
    // through the provider and ends the answer; only bytes that were accepted are counted.
    bool write(httplib::DataSink& sink, const std::uint8_t* data, std::size_t length) {
        if (!sink.write(reinterpret_cast<const char*>(data), length)) {
            hungUp = true;
            return false;
        }
        sent += length;
        return true;
    }

    const Form form;
};

constexpr std::uint64_t TWO_GIGABYTES = std::uint64_t{2} << 30;

// A text that weighs more compressed than plain.
const std::string SHORT_TEXT = "hello";

// Packs the text in a single call. The gzip header and trailer alone take 18 bytes, more than the
// five of "hello", so the buffer is made larger than the text and then cut to what was produced.
std::string gzipped(const std::string& text) {
    std::string packed(text.size() + 64, '\0');
    z_stream gzip{};
    constexpr int GZIP_WINDOW = 15 + 16;
    deflateInit2(&gzip, Z_BEST_SPEED, Z_DEFLATED, GZIP_WINDOW, 8, Z_DEFAULT_STRATEGY);
    gzip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    gzip.avail_in = static_cast<uInt>(text.size());
    gzip.next_out = reinterpret_cast<Bytef*>(packed.data());
    gzip.avail_out = static_cast<uInt>(packed.size());
    deflate(&gzip, Z_FINISH);
    packed.resize(gzip.total_out);
    deflateEnd(&gzip);
    return packed;
}

struct HttpTest : testing::Test {
    Serving<httplib::Server> plain;
    Gate gate;
    Flood announced{Flood::Form::Announced};
    Flood streamed{Flood::Form::Streamed};
    Flood compressed{Flood::Form::Compressed};

    struct Flooding {
        const char* path;
        Flood* flood;
    };
    // Lets SetUp() and the tests go through the same three answers, each with the flood behind it.
    std::array<Flooding, 3> floods() {
        return {Flooding{"/announced", &announced}, Flooding{"/streamed", &streamed},
                Flooding{"/compressed", &compressed}};
    }

    void SetUp() override {
        // Time stands still unless a test advances it, so a slow machine cannot bring on an idle
        // time-out.
        Clock::useVirtual(0);
        plain.server.Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello", "text/plain");
        });
        plain.server.Get("/packed", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("Content-Encoding", "gzip");
            response.set_content(gzipped(SHORT_TEXT), "text/plain");
        });
        // A type that the server never compresses by itself.
        plain.server.Get("/plain", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(SHORT_TEXT, "application/octet-stream");
        });
        plain.server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            // The content type goes in front of the body, so one comparison checks both.
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        plain.server.Post("/moved", [](const httplib::Request&, httplib::Response& response) {
            // 303 tells the client to go on with GET, the only method that /hello answers here.
            response.set_redirect("/hello", 303);
        });
        plain.server.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            gate.enter();
            response.set_content("late", "text/plain");
        });
        for (const auto& [path, flood] : floods()) {
            // Copies the pointer, because the array that the loop runs over is gone by the time a
            // request comes.
            plain.server.Get(path, [flood = flood](const httplib::Request&, httplib::Response& response) {
                flood->serve(response);
            });
        }
        plain.start();
    }

    void TearDown() override {
        // A handler may still be asleep in the gate, and the server's destructor would wait for it
        // without end.
        gate.release();
        resetServices();
    }

    std::string url(const std::string& path) const {
        return fmt::format("http://127.0.0.1:{}{}", plain.port, path);
    }

    // Polls until the response has come.
    static HttpResponse answer(const std::optional<HttpResponse>& response) {
        // The reference matters: the callback fills the optional from within poll(). After 100
        // rounds of at most 50 ms each the wait gives up with status -1, which no server sends.
        for (int round = 0; !response && round < 100; ++round) {
            Http::waitForActivity(WAIT_MS / 100);
            Http::poll();
        }
        return response.value_or(HttpResponse{-1, {}, "no answer"});
    }

    // The result is an optional again, so the answer() that the tests put around this call finds
    // it filled and returns without waiting.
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
    // Bytes have moved, but callbacks run only from poll().
    EXPECT_FALSE(hello || form || missing) << "answered outside poll()";
    for (int round = 0; round < 100 && !(hello && form && missing); ++round) {
        Http::waitForActivity(WAIT_MS / 100);
        // A frame step delivers answers too, so no poll() is needed beside it.
        FrameLoop::step();
    }
    ASSERT_TRUE(hello && form && missing);
    EXPECT_TRUE(hello->ok());
    EXPECT_EQ(hello->status, 200);
    EXPECT_EQ(asText(hello->body), "hello");
    // Names and values are escaped one by one: the space becomes %20 and the & inside a value %26,
    // so only the separators stay plain.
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
    // The port is left at 0, which asks the system for a free one; getsockname() then tells which
    // it was.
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
    // 0 stands for an exchange that never got as far as an HTTP status.
    EXPECT_EQ(refused.status, 0);
    const HttpResponse unsupported = answer(fetch({"file:///etc/passwd"}));
    EXPECT_FALSE(unsupported.ok());
    // The empty body shows that nothing of the local file came through.
    EXPECT_TRUE(unsupported.body.empty());
}

TEST_F(HttpTest, AStalledAnswerFailsOnceTheClockPassesTheIdleTimeOut) {
    Http::setIdleTimeout(1000);
    std::optional<HttpResponse> response;
    Http::send({url("/stall")}, [&](const HttpResponse& r) { response = r; });
    gate.awaitEntry();
    Http::waitForActivity(10);
    // 999 ms stay just below the limit and one more reaches it, so the transfer fails at 1000
    // exactly. It is poll() that notices.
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
    // This transfer may have its whole answer already, but no poll() has delivered it, so
    // cancelling must still silence the callback.
    Http::cancel(quick);
    Http::cancel(stalled);
    gate.release();
    EXPECT_FALSE(Http::isBusy());
    Http::waitForActivity(50);
    Http::poll();
    // An id that names no transfer may be cancelled too.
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

    // Has to come before setCaFile(), while nothing vouches for the certificate. The handshake
    // fails, so there is no body either.
    const HttpResponse untrusted = answer(fetch({base + "/hello"}));
    EXPECT_FALSE(untrusted.ok());
    EXPECT_TRUE(untrusted.body.empty());

    Http::setCaFile(certificate);
    const HttpResponse trusted = answer(fetch({base + "/hello"}));
    EXPECT_TRUE(trusted.ok()) << trusted.error;
    EXPECT_EQ(asText(trusted.body), "secret");
    // A redirect that stays on https is followed, which shows that the next one is refused for its
    // scheme and not for being a redirect.
    const HttpResponse across = answer(fetch({base + "/across"}));
    EXPECT_EQ(asText(across.body), "secret") << across.error;
    const HttpResponse redirected = answer(fetch({base + "/down"}));
    EXPECT_FALSE(redirected.ok());
    EXPECT_NE(asText(redirected.body), "hello");
}

// Waits for the server to find the connection closed, which it does at its next write.
void awaitHangUp(const Flood& flood) {
    // Uses the system's clock, because the virtual one stands still in these tests.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MS);
    while (!flood.hungUp && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
}

TEST_F(HttpTest, AnAnswerOverItsCeilingIsRefusedOrCutAsItPassesIt) {
    constexpr std::size_t CEILING = 1 << 20;
    // What the loopback connection's buffers hold on both sides beyond what the client took.
    constexpr std::uint64_t IN_FLIGHT = 16 << 20;
    for (const auto& [path, flood] : floods()) {
        SCOPED_TRACE(path);
        // Must be set before the request goes out, as the server thread reads it when the answer
        // begins.
        flood->budget = TWO_GIGABYTES;
        HttpRequest request{url(path)};
        request.maxAnswerBytes = CEILING;
        const HttpResponse flooded = answer(fetch(request));
        EXPECT_FALSE(flooded.ok());
        EXPECT_NE(flooded.error.find(fmt::format("larger than {} bytes", CEILING)), std::string::npos)
            << flooded.error;
        EXPECT_TRUE(flooded.body.empty());
        awaitHangUp(*flood);
        EXPECT_TRUE(flood->hungUp);
        // At most 17 MiB of the 2 GiB may have left the server, so the client cut the answer off
        // rather than reading it through and then complaining.
        EXPECT_LT(flood->sent, CEILING + IN_FLIGHT);

        // An answer of exactly the ceiling comes whole.
        flood->budget = CEILING;
        // Only passing the ceiling is an error; 1,048,576 bytes exactly are accepted, counted
        // after unpacking for the compressed form.
        const HttpResponse full = answer(fetch(request));
        EXPECT_TRUE(full.ok()) << full.error;
        EXPECT_EQ(full.body.size(), CEILING);
    }
}

TEST_F(HttpTest, ACompressedAnswerIsMeasuredByWhatItUnfoldsToNotByItsAnnouncedLength) {
    // Guards the premise: if the packed form were no longer than the text, its announced length
    // would fit the ceiling and the test would show nothing.
    ASSERT_GT(gzipped(SHORT_TEXT).size(), SHORT_TEXT.size());
    HttpRequest request{url("/packed")};
    request.maxAnswerBytes = SHORT_TEXT.size();
    const HttpResponse unfolded = answer(fetch(request));
    EXPECT_TRUE(unfolded.ok()) << unfolded.error;
    EXPECT_EQ(asText(unfolded.body), SHORT_TEXT);
    // A plain answer is still refused by the length that it announces.
    request.url = url("/plain");
    // A ceiling of 4 for a text of 5 bytes, so the length is one too many.
    request.maxAnswerBytes = SHORT_TEXT.size() - 1;
    const HttpResponse announced = answer(fetch(request));
    EXPECT_FALSE(announced.ok());
    EXPECT_NE(announced.error.find(fmt::format("larger than {} bytes", request.maxAnswerBytes)),
              std::string::npos)
        << announced.error;
}

TEST_F(HttpTest, FloodsOfTwoGigabytesLeaveThePeakMemoryWhereItWas) {
    // Each answer grows its body to its ceiling; a doubling buffer may reach twice that.
    constexpr long HEADROOM_KB = 4 * HttpRequest::DEFAULT_MAX_ANSWER_BYTES / 1024;
    // The first transfer's set-up is no part of the flood.
    answer(fetch({url("/hello")}));
    PeakMemory::restart();
    const long before = PeakMemory::kilobytes();
    for (const auto& [path, flood] : floods()) {
        flood->budget = TWO_GIGABYTES;
        // Sets no ceiling of its own, so the default applies, from which the headroom above is
        // worked out.
        const HttpResponse flooded = answer(fetch({url(path)}));
        EXPECT_FALSE(flooded.ok()) << path;
        awaitHangUp(*flood);
        EXPECT_TRUE(flood->hungUp);
    }
    const long grown = PeakMemory::kilobytes() - before;
    // Recorded in every build, even where the figure is not judged below.
    RecordProperty("peak_growth_kb", static_cast<int>(grown));
    if (PeakMemory::measuresHolding()) {
        EXPECT_LT(grown, HEADROOM_KB);
    }
}

TEST_F(HttpTest, AnExceptionInACallbackFailsItsTransferAndTheNextOneWorks) {
    if (!canFailAllocations()) GTEST_SKIP() << "this build's allocator cannot be made to fail";
    constexpr std::size_t BODY = 1 << 20;
    Serving<httplib::Server> large;
    large.server.Get("/large", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(BODY, 'x'), "application/octet-stream");
    });
    large.start();
    // The body's buffer grows past half of it while libcurl hands it over.
    failNextAllocationFrom(BODY / 2);
    // The failure is armed for this thread alone, so the server can still build its megabyte. The
    // first allocation of 524,288 bytes or more here uses it up, which lets the next request work
    // again.
    const HttpResponse failed = answer(fetch({fmt::format("http://127.0.0.1:{}/large", large.port)}));
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.error.find("bad_alloc"), std::string::npos) << failed.error;
    // The failed transfer must be gone, and not merely marked, for the client to count as idle.
    EXPECT_FALSE(Http::isBusy());

    const HttpResponse next = answer(fetch({url("/hello")}));
    EXPECT_TRUE(next.ok()) << next.error;
    EXPECT_EQ(asText(next.body), "hello");
}

TEST(HttpEscape, EscapesAllButUnreservedAndUnescapesLeniently) {
    // Letters, digits and the marks - . _ ~ stay as they are; the rest is escaped byte by byte, so
    // 日 becomes three groups.
    EXPECT_EQ(Http::escape("aZ09-._~ /+%\n日"), "aZ09-._~%20%2F%2B%25%0A%E6%97%A5");
    EXPECT_EQ(Http::unescape("a%20b%2fc%e6%97%a5"), "a b/c日");
    // A percent sign without two hex digits after it is kept, and a plus is not taken for a space.
    EXPECT_EQ(Http::unescape("100%+%4"), "100%+%4");
    // The explicit length brings the NUL into the round trip, and \xFF a byte that is not valid
    // UTF-8.
    EXPECT_EQ(Http::unescape(Http::escape(std::string("\0\xFF", 2))), std::string("\0\xFF", 2));
}

}  // namespace
}  // namespace zubrix
