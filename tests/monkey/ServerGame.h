#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "data/UserDataWrapper.h"
#include "data/compati/record/UserData.h"
#include "devserver/DevServer.h"
#include "devserver/RequestLog.h"
#include "devserver/State.h"
#include "support/Harness.h"
#include "support/ServerClock.h"
#include "support/TestServer.h"
#include "ui/SceneRoutes.h"

namespace zubrix {

// The whole real app from its title on, against a development server in this process that serves every
// picture too. The app keeps its data in the server's folder, so that a second start is the same device.
class ServerGame : public testing::Test, protected TestServer {
protected:
    // These runs look at no pixel, and on the software rasteriser drawing takes nine tenths of their time:
    // the driver is asked to take every draw call and paint nothing (GALLIUM_NOOP=false paints again).
    // The app's own drawing, down to the GL calls, runs as ever.
    ServerGame() { ::setenv("GALLIUM_NOOP", "true", 0); }

    void TearDown() override { app.reset(); }

    // Starts the app (again) on the test's data folder, against `host` or the server. The certificate
    // authority stays across restarts of the server, so the app may start while none runs.
    void start(const std::string& host = {}) {
        app.reset();
        Options options;
        options.lang = "en";
        // A quarter of the design's pixels: the software rasteriser draws every frame of a long run.
        options.size = WindowSize{320, 568};
        app = std::make_unique<Harness>(pointAt(options, host), true);
        if (server) keepServerInStep(*app, server->script());
        // The first-run slides play a practice game of their own, which has its own journeys.
        SceneRoutes::get().firstRun = nullptr;
    }

    // The client's coins and crane items against the server's.
    void expectBalancesAsServer() const {
        const auto account = server->state().account(UserDataWrapper::getZubrix_Uid());
        ASSERT_TRUE(account);
        EXPECT_EQ(UserDataWrapper::getRealMoney(), account->paidCoins);
        EXPECT_EQ(UserDataWrapper::getFreeMoney(), account->freeCoins);
        auto items = server->state().craneItems(account->id);
        std::erase_if(items, [](const auto& entry) { return entry.second <= 0; });
        auto held = UserDataWrapper::data()->craneItemMap;
        std::erase_if(held, [](const auto& entry) { return entry.second <= 0; });
        EXPECT_EQ(held, items);
    }

    // A session request is handled once, however often it arrives: each later copy gets the stored
    // answer. Copies that a fault turned away before handling do not count.
    void expectNoRequestHandledTwice() const {
        std::map<std::pair<std::string, std::string>, int> handled;
        for (const auto& entry : server->log().entries()) {
            if (entry.servlet != "main" || entry.repeated) continue;
            if (entry.fault.starts_with("status") || entry.fault.starts_with("error")) continue;
            const auto field = [&](const char* name) {
                const auto found = entry.fields.find(name);
                return found == entry.fields.end() ? std::string() : found->second;
            };
            const int times = ++handled[{field("s"), field("e")}];
            EXPECT_EQ(times, 1) << "a request of session " << field("s") << " was handled again";
        }
    }

    std::unique_ptr<Harness> app;
};

}  // namespace zubrix
