#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/Options.h"
#include "devserver/DevServer.h"

namespace zubrix {

// A development server in this process, started on a copy of the files that the build serves, in a folder of
// its own that is named after the process and the running test. The folder also holds a data folder for the
// app, so that a second start of the app is the same device; it goes with the object.
//
// A test may reset `server` and make another on the same folders (`config`), as a server that goes down
// and comes up again.
class TestServer {
public:
    // What the server serves of the build's files: all of them, or only the setting files, for tests that
    // need none of the pictures and sounds of the scenes after the login.
    enum class Serves { ALL, SETTINGS };

    explicit TestServer(Serves files = Serves::ALL) {
        // Benchmarks make one outside any test.
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "run";
        // Parameterised tests have slashes in their names; the folder is one, so that it goes whole.
        std::replace(name.begin(), name.end(), '/', '-');
        root = std::filesystem::path(testing::TempDir()) /
               ("zubrix-server-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "static");
        std::filesystem::create_directories(dataDir());
        if (files == Serves::ALL)
            std::filesystem::copy(SERVED_DIR, root / "static", std::filesystem::copy_options::recursive);
        else
            std::filesystem::copy(std::filesystem::path(SERVED_DIR) / "setting", root / "static" / "setting");
        server = std::make_unique<devserver::DevServer>(config());
        server->start();
        caFile = server->caFile().string();
    }

    ~TestServer() {
        server.reset();
        std::filesystem::remove_all(root);
    }

    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // A server on this object's folders, at `listen` or at a free port.
    devserver::DevServerConfig config(devserver::ListenAddress listen = {}) const {
        return {std::move(listen), root / "state", root / "static"};
    }

    // The options with the app pointed at `host`, by default the server, for its sessions and its pictures,
    // trusting the server's certificate authority, which outlives a restart of the server; the data folder
    // is this object's unless the options name one.
    Options pointAt(Options options, const std::string& host = {}) const {
        options.host = host.empty() ? server->address().text() : host;
        options.prizeHost = options.prizeSecureHost = options.host;
        options.caFile = caFile;
        if (options.dataDir.empty()) options.dataDir = dataDir().string();
        return options;
    }

    std::filesystem::path dataDir() const { return root / "data"; }

    std::filesystem::path root;
    std::unique_ptr<devserver::DevServer> server;
    std::string caFile;
};

}  // namespace zubrix
