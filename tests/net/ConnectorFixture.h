#pragma once

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/record/CountryInfo.h"
#include "data/compati/record/FirstLoginInfo.h"
#include "devserver/DevServer.h"
#include "devserver/RequestLog.h"
#include "devserver/Script.h"
#include "engine/ApplicationSettings.h"
#include "net/HttpConnector.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/Juggler.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/TemporaryFolder.h"

namespace zubrix {

// The connector against the development server over loopback, in this process. The shell is a recorder
// of its own, with a game-time scheduler that only the test advances.
class ConnectorFixture : public testing::Test {
protected:
    struct Dialog {
        int type;
        std::string message;
        ConnectorShell::DialogDone done;
        // Disposed when the connector takes the dialog down.
        Ref<Object> shown;
    };

    void SetUp() override {
        resetServices();
        Folders::setDataFolder(folder / "data");
        setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
        // The server reads its definitions from the build's setting files.
        std::filesystem::create_directories(folder / "static");
        std::filesystem::copy(std::filesystem::path(SERVED_DIR) / "setting", folder / "static/setting");
        server = std::make_unique<devserver::DevServer>(
            devserver::DevServerConfig{{}, folder / "state", folder / "static"});
        configure(*server);
        server->start();
        Http::setCaFile(server->caFile().string());
        ApplicationSettings::setDefaultServletHost(server->address().text());
        juggler = make<Juggler>();
        HttpConnector::setShell(recorder());
        DataStorage::init([] {});
        auto file = std::make_shared<GameDef>();
        file->dict = std::make_shared<DictDef>();
        GameSetting::install(file);
    }

    void TearDown() override {
        if (HasFailure()) {
            for (const auto& line : traces) std::cerr << "trace: " << line << "\n";
            for (const auto& dialog : dialogs)
                std::cerr << "dialog " << dialog.type << ": " << dialog.message << "\n";
        }
        resetServices();
        server.reset();
    }

    // Before the server starts: the place to add packet handlers.
    virtual void configure(devserver::DevServer&) {}

    ConnectorShell recorder() {
        ConnectorShell shell;
        shell.juggler = [this]() -> Juggler& { return *juggler; };
        shell.showLoading = [this] { loading = true; };
        shell.hideLoading = [this] { loading = false; };
        shell.resume = [] {};
        shell.traceLog = [this](const std::string& text) { reports.push_back(text); };
        shell.titleNow = [this] { return onTitle; };
        shell.enableStartButton = [this] { ++titles; };
        shell.switchToTitle = [this] { ++titles; };
        shell.showMessage = [this](int type, const std::string& message, ConnectorShell::DialogDone done,
                                   const std::string&, const std::string&) -> Ref<Object> {
            auto shown = make<Object>();
            dialogs.push_back({type, message, std::move(done), shown});
            return shown;
        };
        shell.registerCountry = [this](const std::vector<Ref<CountryInfo>>& countries, int defaultId,
                                       Callback again) {
            offeredCountries = countries;
            presetCountry = defaultId;
            loginAgain = std::move(again);
        };
        return shell;
    }

    HttpConnector& connector() { return HttpConnector::main(); }
    devserver::Script& script() { return server->script(); }

    // Moves the transfers and game time until the condition holds; false when it did not within `seconds` of
    // game time. Game time stands still while a transfer makes progress, so that a slow machine never sees a
    // resend that a fast one would not; a transfer that the server holds lets it move on in bigger steps.
    bool runUntil(const std::function<bool()>& condition, double seconds = 30) {
        double time = 0;
        while (!condition()) {
            if (time >= seconds) return false;
            const bool busy = Http::isBusy();
            const bool finished = busy && Http::waitForActivity(HELD_TRANSFER_MILLIS);
            Http::poll();
            if (finished) continue;
            const double step = busy ? HELD_TRANSFER_STEP : IDLE_STEP;
            juggler->advanceTime(step);
            time += step;
        }
        return true;
    }
    void run(double seconds) {
        runUntil([] { return false; }, seconds);
    }

    // A device with an identifier and an open session.
    void enter() {
        std::string uiid;
        connector().generateUiid([&uiid](const std::string& issued) { uiid = issued; });
        ASSERT_TRUE(runUntil([&] { return !uiid.empty(); }));
        DataStorage::setUiidForDebug(uiid);
        bool entered = false;
        connector().login([&entered](auto&&...) { entered = true; }, "");
        ASSERT_TRUE(runUntil([&] { return entered; }));
    }

    static Ref<FirstLoginInfo> newAccount(const std::string& nickname) {
        auto info = std::make_shared<FirstLoginInfo>();
        info->prof = std::make_shared<UserProfData>();
        info->prof->nickname = nickname;
        info->locale = "en";
        return info;
    }

    std::vector<devserver::LoggedRequest> requestsOf(const std::string& servlet) const {
        std::vector<devserver::LoggedRequest> found;
        for (auto& entry : server->log().entries()) {
            if (entry.servlet == servlet) found.push_back(entry);
        }
        return found;
    }

    static constexpr int HELD_TRANSFER_MILLIS = 100;
    static constexpr double HELD_TRANSFER_STEP = 0.25;
    static constexpr double IDLE_STEP = 0.03;

    TemporaryFolder folder;
    std::unique_ptr<devserver::DevServer> server;
    Ref<Juggler> juggler;
    std::vector<std::string> traces;
    std::vector<std::string> reports;
    std::vector<Dialog> dialogs;
    // Whether the loading pop-up shows: one hide ends any number of shows.
    bool loading = false;
    std::vector<Ref<CountryInfo>> offeredCountries;
    int presetCountry = -1;
    Callback loginAgain;
    int titles = 0;
    bool onTitle = false;
};

}  // namespace zubrix
