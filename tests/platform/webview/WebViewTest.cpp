/*
 * Runs a web view in a test window against an HTTP server on loopback and checks what the view
 * reports, shows and asks for. The server answers on its own threads and shares with the test its
 * list of requested paths, kept under a mutex, and an atomic release flag. On the test's side,
 * signal handlers write what the view reports into one list of strings, and waitFor steps frames
 * until that list, or the view itself, shows what a test expects. The window has to be open before
 * a view is made, and the sprite is disposed before the services are reset.
 */
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/core/Services.h"
#include "platform/display/Display.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/LoopbackCertificate.h"
#include "platform/runtime/Window.h"
#include "platform/webview/WebView.h"
#include "platform/webview/WebViewSprite.h"

namespace zubrix {
namespace {

// Window, display and view share this size, so with the sprite at the origin a stage point such as
// {20, 20} is the same point of the page.
constexpr PixelSize PAGE{64, 48};
constexpr std::uint32_t RED = 0xFFFF0000;

// A page whose every pixel is one link, so that a tap anywhere follows it.
std::string linkPage(const std::string& href, const std::string& target = "") {
    // The values stand between single quotes in the markup, so neither may hold one. An empty
    // target keeps the link in the view it was tapped in.
    return "<body style='margin:0'><a href='" + href + "' target='" + target +
           "' style='display:block;width:100vw;height:100vh;background:red'></a></body>";
}

// Pages on loopback, each request counted. "/slow" answers only when the test lets it go.
class PageServer {
public:
    PageServer() {
        // With a count of one the server closes a connection after its first answer, so no worker
        // is held by an idle connection that the engine keeps open.
        server.set_keep_alive_max_count(1);
        server.Get(R"(/page/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            count(request.path);
            response.set_content(linkPage("/page/next"), "text/html");
        });
        server.Get("/blank", [this](const httplib::Request& request, httplib::Response& response) {
            count(request.path);
            response.set_content(linkPage("/page/next", "_blank"), "text/html");
        });
        server.Get("/form", [this](const httplib::Request& request, httplib::Response& response) {
            count(request.path);
            // The page moves on only when the field holds exactly this text, so "/page/typed" is
            // proof of the whole input. The charset is stated because é takes two bytes in UTF-8
            // and would otherwise be open to another reading.
            response.set_content(
                "<body style='margin:0'><input autofocus style='width:100vw;height:100vh' "
                "oninput=\"if (value == 'h\u00e9!') location = '/page/typed'\"></body>",
                "text/html; charset=utf-8");
        });
        server.Get("/tall", [this](const httplib::Request& request, httplib::Response& response) {
            count(request.path);
            // At 500vh the page is five times as high as the view: 240 against 48, which leaves
            // 192 to scroll. The first scroll event with a position above zero leads to another
            // page, which turns scrolling into a load that the test can see.
            response.set_content(
                "<body style='margin:0;height:500vh' "
                "onscroll=\"if (scrollY > 0) location = '/page/scrolled'\"></body>",
                "text/html");
        });
        server.Get("/download", [this](const httplib::Request& request, httplib::Response& response) {
            count(request.path);
            // The content type is one that a view does not show as a page, so this load is
            // expected to end as a failure although the server answers it.
            response.set_content("\x01\x02", "application/octet-stream");
        });
        server.Get("/slow", [this](const httplib::Request& request, httplib::Response& response) {
            // Counted before the wait, so the request is on record while its answer is still held
            // back. The loop occupies one of the server's workers until released is set.
            count(request.path);
            while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            response.set_content("late", "text/plain");
        });
        // The port is chosen here, before the thread starts, so url() gives a usable address as
        // soon as the constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~PageServer() {
        // Set first, because a worker still waiting in "/slow" would keep the server from shutting
        // down and the join from returning.
        released = true;
        while (!server.is_running()) std::this_thread::yield();
        // Stopping a server that does not run yet has no effect, and the join would then wait
        // forever. The loop above therefore waits for the thread to have reached its listening
        // state.
        server.stop();
        thread.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    // Counts exact matches of the path, so two loads of one page give 2. It takes the lock because
    // the handlers add paths on the server's threads at the same time.
    int requests(const std::string& path) {
        const std::lock_guard lock(mutex);
        int found = 0;
        for (const auto& seen : paths) found += seen == path;
        return found;
    }
    void release() { released = true; }

private:
    void count(const std::string& path) {
        const std::lock_guard lock(mutex);
        paths.push_back(path);
    }

    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    std::vector<std::string> paths;
    // Written by the test's thread and read by a waiting worker without the mutex, hence atomic.
    std::atomic<bool> released = false;
};

// Runs frames until the condition holds. The deadline only guards against a hang.
bool waitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The condition is asked before the first frame, so one that already holds runs no frame at
    // all. On a timeout the answer is false, and the caller has to assert on it.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        FrameLoop::step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The fixture shared by the tests that need a working view. The server is the first member, so it
// is destroyed last and is still there when the references to the sprite and the view are let go.
struct WebViewTest : testing::Test {
    PageServer pages;
    Ref<Object> owner;
    Ref<Display> display;
    Ref<WebViewSprite> sprite;
    Ref<WebView> view;
    std::vector<std::string> events;
    // Set to refuse every navigation whose address holds it.
    std::string refused;
    // While the test is inside a call to the view, which must never call back.
    bool calling = false;

    void SetUp() override {
        Window::open({"test", PAGE, false, true});
        // Stands as the receiver of the connections made below, so they all hang on one object and
        // not on the fixture itself.
        owner = make<Object>();
        display = Display::create(PAGE.width, PAGE.height);
        // Moves the display on by a fixed sixtieth of a second for each frame, however long the
        // frame really took.
        FrameLoop::frame().connect(owner.get(), [this] { display->advanceTime(1.0 / 60); });
        view = WebView::create(PAGE);
        sprite = make<WebViewSprite>(view);
        display->stage()->addChild(sprite);
        view->loadStarted().connect(owner.get(), [this](const std::string& url) {
            EXPECT_FALSE(calling);
            events.push_back("started " + url);
        });
        view->loadFinished().connect(owner.get(),
                                     [this](const std::string& url) { events.push_back("finished " + url); });
        view->loadFailed().connect(owner.get(), [this](const std::string& url, const std::string& reason) {
            EXPECT_FALSE(calling);
            EXPECT_FALSE(reason.empty());
            events.push_back("failed " + url);
        });
        view->navigation().connect(owner.get(), [this](WebNavigation& navigation) {
            EXPECT_FALSE(calling);
            events.push_back((navigation.newWindow ? "new window " : "navigation ") + navigation.url);
            // The answer goes back through the reference. With refused set to "/next",
            // ".../page/next" is turned down and ".../page/first" is let through. The check for
            // empty is needed because find("") succeeds in any string and would refuse everything.
            navigation.refused = !refused.empty() && navigation.url.find(refused) != std::string::npos;
        });
    }
    void TearDown() override {
        // Disposing the sprite disposes its view as well, as the disposal test relies on, so the
        // view is gone before the services are reset.
        sprite->dispose();
        resetServices();
    }

    // Compares whole entries, address included. Entries stay until a test clears the list, so an
    // event from an earlier load of the same address still counts.
    bool saw(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
    // Waits for either ending, so a failed load is told at once and not after the full deadline,
    // then answers true only for a finished one. If the address has already finished since the
    // list was last cleared, it returns true without a frame.
    bool loaded(const std::string& path) {
        return waitFor(
                   [&] { return saw("finished " + pages.url(path)) || saw("failed " + pages.url(path)); }) &&
               saw("finished " + pages.url(path));
    }
    // Both halves of the tap are sent at one point with no frame between them.
    void tap(Point at) {
        Input::send(PointerEvent{PointerPhase::Down, at});
        Input::send(PointerEvent{PointerPhase::Up, at});
    }
};

TEST_F(WebViewTest, APagesPixelsArriveInTheTextureThatTheSpriteShows) {
    view->load(pages.url("/page/first"));
    ASSERT_TRUE(loaded("/page/first"));
    // The picture may come frames after the load has finished, so this waits for the middle pixel
    // of the 64 by 48 page. hasPicture() is asked first, and the texture is read only once there
    // is one.
    ASSERT_TRUE(
        waitFor([&] { return view->hasPicture() && view->texture()->toBitmap().pixel(32, 24) == RED; }));
    EXPECT_EQ(Display::drawToBitmap(*display->stage(), PAGE.width, PAGE.height).pixel(10, 40), RED);
    // The whole list is compared, so a doubled, missing or misplaced event fails as well: asked
    // first, then started, then finished.
    EXPECT_EQ(events, (std::vector<std::string>{"navigation " + pages.url("/page/first"),
                                                "started " + pages.url("/page/first"),
                                                "finished " + pages.url("/page/first")}));

    // A size of 20 by 15 at a scale of 2 asks for a picture of 40 by 30 pixels, whose last pixel
    // is (39, 29).
    sprite->setViewSize(20, 15, 2);
    ASSERT_TRUE(waitFor([&] {
        const auto picture = view->texture()->toBitmap();
        return picture.width() == 40 && picture.height() == 30 && picture.pixel(39, 29) == RED;
    }));
    // The point (30, 20) lies inside the 40 by 30 picture but outside the 20 by 15 sprite. An
    // empty pixel there shows that the scale adds detail and does not enlarge what is drawn.
    EXPECT_EQ(Display::drawToBitmap(*display->stage(), PAGE.width, PAGE.height).pixel(30, 20), 0u);
}

TEST_F(WebViewTest, TheWheelScrollsThePageUnderTheMouse) {
    view->load(pages.url("/tall"));
    ASSERT_TRUE(loaded("/tall"));
    // Places the mouse over the page before the wheel turns.
    Input::send(PointerEvent{PointerPhase::Hover, {20, 20}});
    // The engine may let the first turns go by while it readies the page's scrolling; the wrong way, or none
    // at all, never scrolls down.
    ASSERT_TRUE(waitFor([&] {
        Input::send(WheelEvent{{20, 20}, {0, 1}});
        return saw("finished " + pages.url("/page/scrolled"));
    }));
}

TEST_F(WebViewTest, ATapOnALinkAsksFirstAndARefusedOneLoadsNothing) {
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse);
        // Without this the second round would find the first round's "finished" entry for
        // "/page/first" and tap before the page had loaded again.
        events.clear();
        refused = refuse ? "/next" : "";
        // From here to the reset below, a start, failure or navigation signal raised inside load()
        // fails the test: the call has to return first and the signals come in later frames.
        calling = true;
        view->load(pages.url("/page/first"));
        calling = false;
        ASSERT_TRUE(loaded("/page/first"));
        tap({20, 20});
        ASSERT_TRUE(waitFor([&] { return saw("navigation " + pages.url("/page/next")); }));
        if (refuse) {
            // Pages load in order, so once a later one has loaded the refused one will not.
            calling = true;
            // Serves as a marker. Waiting for something not to happen has no natural end, but a
            // later load that finishes gives one.
            view->load(pages.url("/page/later"));
            calling = false;
            ASSERT_TRUE(loaded("/page/later"));
            EXPECT_FALSE(saw("started " + pages.url("/page/next")));
            EXPECT_FALSE(saw("failed " + pages.url("/page/next")));
            // Only the round that allowed it asked for it.
            EXPECT_EQ(pages.requests("/page/next"), 1);
        } else {
            ASSERT_TRUE(loaded("/page/next"));
            EXPECT_TRUE(view->canGoBack());
            calling = true;
            view->goBack();
            calling = false;
            // Waits on the view's own state and not on loaded(), which would return at once:
            // "/page/first" has already finished in this round.
            ASSERT_TRUE(
                waitFor([&] { return view->url() == pages.url("/page/first") && !view->isLoading(); }));
        }
    }
}

TEST_F(WebViewTest, ANewWindowLoadsInTheSameViewUnlessRefused) {
    view->load(pages.url("/blank"));
    ASSERT_TRUE(loaded("/blank"));
    tap({20, 20});
    // The link asks for a new window, yet its page finishes in this view. The handler sees the
    // request with newWindow set, which gives the entry its "new window" prefix.
    ASSERT_TRUE(loaded("/page/next"));
    EXPECT_TRUE(saw("new window " + pages.url("/page/next")));
    EXPECT_EQ(view->url(), pages.url("/page/next"));

    refused = "/next";
    // Both addresses already have entries from the first half, and saw() would take those for new
    // ones.
    events.clear();
    view->load(pages.url("/blank"));
    ASSERT_TRUE(loaded("/blank"));
    tap({20, 20});
    ASSERT_TRUE(waitFor([&] { return saw("new window " + pages.url("/page/next")); }));
    view->load(pages.url("/page/later"));
    ASSERT_TRUE(loaded("/page/later"));
    EXPECT_FALSE(saw("started " + pages.url("/page/next")));
}

TEST_F(WebViewTest, TypedTextReachesTheFieldThatATapFocused) {
    view->load(pages.url("/form"));
    ASSERT_TRUE(loaded("/form"));
    ASSERT_TRUE(waitFor([&] { return view->hasPicture(); }));
    tap({20, 20});
    ASSERT_TRUE(waitFor([&] { return sprite->hasFocus(); }));
    EXPECT_TRUE(Input::isTextInputActive());
    // The second event has to replace the text of the first. Were it added instead, the field
    // would hold "héhé!", the page's comparison would fail and "/page/typed" would not load.
    Input::send(TextEvent{"h\u00e9", true});
    Input::send(TextEvent{"h\u00e9!"});
    ASSERT_TRUE(loaded("/page/typed"));

    // A touch that begins elsewhere takes the focus away.
    sprite->setX(40);
    // The sprite now begins at x = 40, so a touch at x = 10 misses it.
    tap({10, 10});
    ASSERT_TRUE(waitFor([&] { return !sprite->hasFocus(); }));
    EXPECT_FALSE(Input::isTextInputActive());
}

TEST_F(WebViewTest, APageThatCannotLoadOrBeShownSaysSo) {
    // A port that nothing listens on: the server's, once it has stopped.
    std::string closed;
    {
        PageServer gone;
        closed = gone.url("/page/gone");
    }
    for (const auto& url : {closed, pages.url("/download")}) {
        SCOPED_TRACE(url);
        view->load(url);
        // Also waits for loading to end, so that the next address starts on an idle view.
        ASSERT_TRUE(waitFor([&] { return saw("failed " + url) && !view->isLoading(); }));
        EXPECT_FALSE(saw("finished " + url));
    }
}

TEST_F(WebViewTest, AnHttpsPageLoadsOnceTheCaFileVouchesForIt) {
    const LoopbackCertificate tls;
    const std::string& key = tls.key;
    const std::string& certificate = tls.certificate;
    // The same certificate file is what the view is later told to trust, so it vouches for the
    // very server that presents it.
    httplib::SSLServer secure(certificate.c_str(), key.c_str());
    secure.set_keep_alive_max_count(1);
    secure.Get("/secret", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<body style='background:red'></body>", "text/html");
    });
    const int port = secure.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { secure.listen_after_bind(); });
    const std::string url = fmt::format("https://127.0.0.1:{}/secret", port);

    view->load(url);
    // An expectation and not an assertion: an assertion would leave the function with the serving
    // thread still joinable, and destroying such a thread ends the program.
    EXPECT_TRUE(waitFor([&] { return saw("failed " + url); })) << testing::PrintToString(events);
    // Set only after the first load has failed, since that failure shows the certificate is not
    // accepted without it.
    WebView::setCaFile(certificate);
    view->load(url);
    EXPECT_TRUE(waitFor([&] { return saw("finished " + url); })) << testing::PrintToString(events);

    while (!secure.is_running()) std::this_thread::yield();
    secure.stop();
    serving.join();
}

TEST_F(WebViewTest, DisposalInsideItsOwnLoadStopsEverything) {
    // Connected after the fixture's own handler. The sprite, and with it the view, is disposed
    // while the view is still raising its signal.
    view->loadStarted().connect(owner.get(), [this](const std::string&) { sprite->dispose(); });
    // The server holds this answer back, so the load is still open when the disposal happens.
    view->load(pages.url("/slow"));
    ASSERT_TRUE(waitFor([&] { return view->isDisposed(); }));
    EXPECT_EQ(view->url(), "");
    pages.release();
    // The engine finishes with the abandoned view in later frames; none of it reaches the owner.
    const auto before = events;
    // Asking a disposed view to load has to add nothing to the list, not even a failure.
    view->load(pages.url("/page/first"));
    for (int frame = 0; frame < 30; ++frame) FrameLoop::step();
    EXPECT_EQ(events, before);
}

TEST(WebViewCreateTest, AViewThatCannotBeMadeSaysWhy) {
    // Made without the fixture, so no window is open at this point and creation throws. Opening
    // one below removes that cause and leaves the zero width as the reason for the second throw.
    EXPECT_THROW(WebView::create(PAGE), WebViewError);
    Window::open({"test", PAGE, false, true});
    EXPECT_THROW(WebView::create({0, 48}), WebViewError);
    EXPECT_NO_THROW(WebView::create(PAGE)->dispose());
    resetServices();
}

}  // namespace
}  // namespace zubrix
