/*
 * Gives resource tests a loopback HTTP server with scripted answers, a recorder for callback
 * results, and a fixture that points the package folder, the data folder and the host settings at
 * a temporary folder and that server. A test fills the folders or scripts the server, starts a
 * load, steps frames with settle() until no transfer or completion is left, and then checks the
 * recorded answers. The server handles requests on threads of its own, so the state it shares with
 * the test is guarded by a mutex, while the frames run on the test's thread.
 */
#pragma once

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include "engine/ApplicationSettings.h"
#include "engine/RsrcManager.h"
#include "engine/SequentialCallbacks.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Http.h"

namespace zubrix {

// A loopback file server whose answers a test scripts per path. Each request takes the next answer of its
// path; the last one repeats. A path that has none is a 404. Paths under "/stall/" wait until released.
class ScriptedServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
    };

    ScriptedServer() {
        // One request per connection, so that no idle kept-alive connection occupies a server
        // thread while the server is being stopped.
        server.set_keep_alive_max_count(1);
        server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex);
            // Counted before the stall and before the 404, so hits() includes requests that got no
            // content.
            hits_[request.path] += 1;
            if (request.path.starts_with("/stall/")) {
                entered = true;
                changed.notify_all();
                // Waiting gives the mutex up, so isStalling() and release() can take it meanwhile.
                // A request that arrives after the release passes straight through.
                changed.wait(lock, [this] { return released; });
            }
            auto& queue = answers[request.path];
            if (queue.empty()) {
                response.status = 404;
                return;
            }
            const Answer answer = queue.front();
            // With the script {500, 200} the first request gets 500, and the second and later ones
            // get 200.
            if (queue.size() > 1) queue.erase(queue.begin());
            response.status = answer.status;
            response.set_content(answer.body, "application/octet-stream");
        });
        // Bound before the thread starts, so that host() has the real port as soon as the
        // constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;
    ~ScriptedServer() {
        // A handler still waiting under "/stall/" would keep the server from ending, and the join
        // below would hang.
        release();
        while (!server.is_running()) std::this_thread::yield();
        server.stop();
        thread.join();
    }

    void serve(const std::string& path, std::vector<Answer> script) {
        const std::lock_guard lock(mutex);
        // Replaces what was left of an earlier script; the hit counts go on from where they were.
        answers[path] = std::move(script);
    }
    void serve(const std::string& path, const std::string& body) { serve(path, {{200, body}}); }

    int hits(const std::string& path) {
        const std::lock_guard lock(mutex);
        return hits_[path];
    }
    int totalHits() {
        const std::lock_guard lock(mutex);
        int total = 0;
        for (const auto& [path, count] : hits_) total += count;
        return total;
    }
    bool isStalling() {
        const std::lock_guard lock(mutex);
        return entered;
    }
    void release() {
        const std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }

    std::string host() const { return fmt::format("127.0.0.1:{}", port); }

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
    // Guards answers, hits_, entered and released.
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, std::vector<Answer>> answers;
    std::map<std::string, int> hits_;
    bool entered = false;
    bool released = false;
};

// Every answer a callback received.
template <class Content> struct Answers {
    std::vector<std::pair<Content, bool>> list;

    // The callback keeps a pointer to this object, which must therefore stay in place until the
    // load has answered.
    auto callback() {
        return [this](Content content, bool failed) { list.emplace_back(std::move(content), failed); };
    }
    std::size_t size() const { return list.size(); }
    const Content& content(std::size_t i = 0) const { return list.at(i).first; }
    bool failed(std::size_t i = 0) const { return list.at(i).second; }
};

// A package folder, a cache folder and a resource server of its own for each test, on the virtual clock.
struct ResourceTest : testing::Test {
    static constexpr std::uint32_t PACKAGED = 0xFF0000FF;
    static constexpr std::uint32_t CACHED = 0xFF00FF00;
    static constexpr std::uint32_t SERVED = 0xFFFF0000;
    static constexpr std::uint32_t DUMMY = 0xFF808080;
    static constexpr int MAX_FRAMES = 2000;

    std::string root;
    ScriptedServer server;
    std::vector<std::string> reports;

    void SetUp() override {
        std::string pattern = testing::TempDir() + "zubrix-rsrc-XXXXXX";
        // mkdtemp writes the final name into the pattern itself, so root can be taken from it only
        // afterwards.
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        root = pattern;
        Clock::useVirtual(0);
        Folders::setPackage(root + "/package");
        Folders::setDataFolder(root + "/data");
        setTraceSink([](std::string_view) {});
        addErrorReporter([this](const std::exception& error) { reports.emplace_back(error.what()); });
        ApplicationSettings::setDefaultServletHost(server.host());
        ApplicationSettings::setResourceUrlBase("http://" + server.host() + "/res/");
        ApplicationSettings::setZubrixPrizeHosts(server.host(), server.host());
        // Has to follow setPackage(), since putPackage() writes below the current package folder.
        putPackage(RsrcManager::DUMMY_BITMAP, png(DUMMY));
    }

    void TearDown() override {
        server.release();
        resetServices();
        // With an error code, a folder that cannot be removed does not throw out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    static RsrcManager& rsrc() { return RsrcManager::getInstance(); }

    static std::string png(std::uint32_t argb) {
        const Bytes bytes = Bitmap(2, 2, argb).encodePng();
        return std::string(asText(bytes));
    }
    static std::uint32_t colourOf(const Ref<const Bitmap>& bitmap) {
        // No picture gives 0, which equals none of the colour constants above, so a missing
        // picture cannot pass for one of them.
        return bitmap ? bitmap->pixel(0, 0) : 0;
    }

    void putPackage(const std::string& path, const std::string& content) {
        Files::write(Folders::package() + "/" + path, toBytes(content));
    }
    void putCache(const std::string& path, const std::string& content) {
        Files::write(RsrcManager::getCacheDirectory() + "/" + path, toBytes(content));
    }
    static bool isCached(const std::string& path) {
        return Files::isFile(RsrcManager::getCacheDirectory() + "/" + path);
    }
    std::string cached(const std::string& path) {
        return Files::readText(RsrcManager::getCacheDirectory() + "/" + path);
    }

    // One frame of the app: transfers, then one deferred completion.
    static void frame() {
        if (Http::isBusy()) Http::waitForActivity(5);
        FrameLoop::step();
        service<SequentialCallbacks>().runNext();
    }
    template <class Done> static void frameUntil(Done done) {
        // Gives up silently after MAX_FRAMES, so a caller that depends on the condition has to
        // check it again.
        for (int i = 0; i < MAX_FRAMES && !done(); ++i) frame();
    }
    // Until nothing is under way; then a few more frames, in which a second answer would show.
    static void settle() {
        // Both must hold in the same frame, as a transfer that ends can leave a completion behind,
        // and a completion can start a transfer.
        frameUntil([] { return !Http::isBusy() && service<SequentialCallbacks>().empty(); });
        for (int i = 0; i < 3; ++i) frame();
    }
};

}  // namespace zubrix
