#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "crane/CraneGame2d.h"
#include "data/compati/WireValue.h"
#include "devserver/DevServer.h"
#include "support/Harness.h"
#include "support/TestServer.h"

namespace zubrix {

struct Packet;
struct CranePlayStartInfo;

// The real app against the real development server, in this process: a player logged in with a new
// account, the title and the prize list standing in as plain scenes, and the crane game entered as the
// prize list enters it.
class CraneGameFixture : public testing::Test, protected TestServer {
protected:
    // Services of the sample catalogue.
    static constexpr std::int32_t TWIN_SERVICE = 105;  // two prizes, 100 coins a credit
    static constexpr std::int32_t FREE_TICKET = 1;

    void SetUp() override;
    void TearDown() override;

    // The app on a fresh data folder, logged in; a second call starts the app again on the same folder and
    // logs in, which resumes a running play.
    void startApp();
    void logIn();

    // Sends a packet through the client's connector and waits for its answer.
    WireValue request(const Ref<Packet>& packet);
    // Starts a play on the service as the prize list does (packet 12, then its route into the scene) and
    // waits until the scene is current.
    void enterPlay(std::int32_t service);
    // Plays on the service without a scene, as another client would, until the server's play is in
    // that state; the play's id.
    std::int32_t playUntil(std::int32_t service, std::int32_t state);
    // Kills the client and starts it again: the login resumes the running play.
    void restartAndResume();
    // The connection is lost in the middle of the scene, which leaves for the title; nothing of it runs on
    // once it has gone, the play waits on the server, and the next login resumes it.
    void loseConnectionAndResume();
    void waitForState(std::int32_t state, double limitMillis = Harness::DEFAULT_LIMIT_MILLIS);

    // Touches the named object inside the named container (names such as "btnYes" recur).
    void tapIn(std::string_view container, std::string_view name);
    // Holds the finger on the named object for that many frames.
    void hold(std::string_view name, int frames);
    // The answer of the message box on top.
    void answerMessage();
    // The text of the message box on top, "(none)" without one.
    std::string messageText() const;
    // The panel's Yes, whichever row shows it.
    void tapPanelYes();
    // Takes every coin and ticket of the account on the server.
    void emptyWallet();
    // The play has ended on the server and the scene has left for the service's prize list.
    void expectBackAtPrizeList(std::int32_t service);

    // The client's coins and tickets against the server's.
    void expectBalancesAsServer();

    std::int64_t accountId() const;
    // The scene, while it is current.
    CraneGame2d* scene() const;
    bool atPrizeList() const { return prizeListService.has_value(); }

    // The app's language at its next start.
    std::string language = "ja";
    std::unique_ptr<Harness> app;
    Ref<DisplayObject> title;
    Ref<CraneGame2d> crane;
    std::optional<std::int32_t> prizeListService;
    std::vector<std::string> traced;
};

}  // namespace zubrix
