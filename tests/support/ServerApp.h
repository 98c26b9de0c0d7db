#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "Harness.h"
#include "ServerClock.h"
#include "data/DataStorage.h"
#include "data/UserDataWrapper.h"
#include "data/compati/record/FirstLoginInfo.h"
#include "data/compati/record/UserProfData.h"
#include "devserver/DevServer.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "engine/IScene.h"
#include "net/HttpConnector.h"
#include "platform/display/Sprite.h"
#include "scene/initial/InitialScene.h"

namespace zubrix {

// The real app in this process against a development server of its own, on a copy of the files that the
// build serves, with a new account logged in: where the scenes after the login are tried.
class ServerApp {
public:
    // Whether the new account starts in the first-play tutorial, as an account of the shipped server does,
    // or past it, so that a test plays plain games.
    enum class Account { PAST_TUTORIAL, IN_TUTORIAL };

    explicit ServerApp(Options options = {}, const std::string& nickname = "Mochi",
                       Account account = Account::PAST_TUTORIAL) {
        // Benchmarks run it outside any test.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() /
               ("server-app-" + std::to_string(::getpid()) + "-" + (test ? test->name() : "run"));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        std::filesystem::copy(SERVED_DIR, root / "static", std::filesystem::copy_options::recursive);
        server = std::make_unique<devserver::DevServer>(
            devserver::DevServerConfig{{}, root / "state", root / "static"});
        server->start();
        server->script().setTutorials(account == Account::IN_TUTORIAL);
        const auto address = server->address().text();
        options.host = options.prizeHost = options.prizeSecureHost = address;
        options.caFile = server->caFile().string();
        // Kept beside the server's files, so that a restart finds the same device.
        if (options.dataDir.empty()) options.dataDir = (root / "data").string();
        this->options = options;
        boot();
        logIn(nickname);
    }

    // Ends the app and starts it again on the same data folder, logged in as the same device.
    void restart() {
        app.reset();
        boot();
        auto& connector = HttpConnector::main();
        bool entered = false;
        connector.login([&entered](auto&&...) { entered = true; }, "");
        ASSERT_TRUE(app->waitUntil([&] { return entered; }, "the entrance"));
        bool loggedIn = false;
        connector.loginUser([&loggedIn](auto&&...) { loggedIn = true; });
        ASSERT_TRUE(app->waitUntil([&] { return loggedIn; }, "the login"));
    }

    ~ServerApp() {
        app.reset();
        server.reset();
        std::filesystem::remove_all(root);
    }

    Harness& operator*() const { return *app; }
    Harness* operator->() const { return app.get(); }

    devserver::Account account() const { return *server->state().account(UserDataWrapper::getZubrix_Uid()); }
    // Bought plus given coins, as the server counts them.
    std::int64_t serverCoins() const { return account().paidCoins + account().freeCoins; }

    std::unique_ptr<devserver::DevServer> server;

    // Stands for the title until the test switches on; an empty scene to switch to.
    class Blank : public Sprite, public IScene {
    public:
        void setupProgress(Progress onProgress) override { onProgress(1); }
    };

private:
    void boot() {
        booted = false;
        app = std::make_unique<Harness>(options);
        keepServerInStep(*app, server->script());
        InitialScene::setNextScene([this] {
            booted = true;
            return make<Blank>();
        });
        app->waitUntil([this] { return booted; }, "the boot");
    }

    void logIn(const std::string& nickname) {
        auto& connector = HttpConnector::main();
        std::string uiid;
        connector.generateUiid([&uiid](const std::string& issued) { uiid = issued; });
        ASSERT_TRUE(app->waitUntil([&] { return !uiid.empty(); }, "a device identifier"));
        DataStorage::setUiidForDebug(uiid);
        bool entered = false;
        connector.login([&entered](auto&&...) { entered = true; }, "");
        ASSERT_TRUE(app->waitUntil([&] { return entered; }, "the entrance"));
        auto info = std::make_shared<FirstLoginInfo>();
        info->prof = std::make_shared<UserProfData>();
        info->prof->nickname = nickname;
        info->prof->country_id = 1;
        info->locale = "ja";
        bool created = false;
        connector.createUser(info, [&created](auto&&...) { created = true; });
        ASSERT_TRUE(app->waitUntil([&] { return created; }, "the new account"));
    }

    std::filesystem::path root;
    Options options;
    std::unique_ptr<Harness> app;
    bool booted = false;
};

}  // namespace zubrix
