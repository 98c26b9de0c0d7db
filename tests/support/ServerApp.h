#pragma once

#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "Harness.h"
#include "ServerClock.h"
#include "TestServer.h"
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
class ServerApp : private TestServer {
public:
    // Whether the new account starts in the first-play tutorial, as an account of the shipped server does,
    // or past it, so that a test plays plain games.
    enum class Account { PAST_TUTORIAL, IN_TUTORIAL };

    explicit ServerApp(Options options = {}, const std::string& nickname = "Mochi",
                       Account account = Account::PAST_TUTORIAL) {
        server->script().setTutorials(account == Account::IN_TUTORIAL);
        // Kept beside the server's files unless the options name a folder, so that a restart finds the same
        // device.
        this->options = pointAt(std::move(options));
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

    ~ServerApp() { app.reset(); }

    Harness& operator*() const { return *app; }
    Harness* operator->() const { return app.get(); }

    devserver::Account account() const { return *server->state().account(UserDataWrapper::getZubrix_Uid()); }
    // Bought plus given coins, as the server counts them.
    std::int64_t serverCoins() const { return account().paidCoins + account().freeCoins; }

    using TestServer::server;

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

    Options options;
    std::unique_ptr<Harness> app;
    bool booted = false;
};

}  // namespace zubrix
