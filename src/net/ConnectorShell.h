#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Object.h"

namespace zubrix {

class ChargeDialogInterface;
class Juggler;
class WireValue;
struct CountryInfo;

// What the connector needs of the shell, the scenes and the dialogs, which stand above it. ofEngine() fills
// what the engine offers; start-up adds the rest. A hook left empty is skipped: a dialog is then only
// traced, and its buttons are never pressed.
struct ConnectorShell {
    // Message box types, as the message dialog numbers them.
    static constexpr int TYPE_MESSAGE = 0;
    static constexpr int TYPE_MESSAGE_CHECK = 1;
    static constexpr int TYPE_ERROR = 10;
    static constexpr int TYPE_CONNECTION_ERROR = 11;
    static constexpr int TYPE_CONNECTION_ERROR_ATLOGIN = 12;
    static constexpr int TYPE_TAKE_OVER_NO_2D_PLAY = 17;
    static constexpr int TYPE_MAINTENANCE = 18;

    // Button 0 is the first; closing a one-button box by a tap anywhere passes 1.
    using DialogDone = std::function<void(int button)>;
    // The texts are shown as given; empty labels keep the type's own. Answers the dialog, which the
    // connector disposes to take it down unanswered, or null.
    using ShowMessage = std::function<Ref<Object>(int type, const std::string& message, DialogDone done,
                                                  const std::string& yesText, const std::string& noText)>;

    // The game-time scheduler on which the poll, the resend and the retry dialog run.
    std::function<Juggler&()> juggler;
    std::function<void()> showLoading;
    std::function<void()> hideLoading;
    // Lets the game clock run again if it was suspended.
    Callback resume;
    // An error's trace, reported to the server as well.
    std::function<void(const std::string& text)> traceLog;
    std::function<bool()> titleNow;
    // On the title scene: show its start button again.
    Callback enableStartButton;
    // Elsewhere: replace the current scene by a new title scene.
    Callback switchToTitle;
    ShowMessage showMessage;
    // Hands an address to the system's browser.
    std::function<void(const std::string& url)> openUrl;
    // Opens a page or a packaged file in the in-app web view; the view, or null.
    std::function<Ref<ChargeDialogInterface>(const std::string& address, Callback closed)> showWebView;
    // The country registration; it calls `loginAgain` once the player has chosen.
    std::function<void(const std::vector<Ref<CountryInfo>>& countries, int defaultCountryId,
                       Callback loginAgain)>
        registerCountry;
    // Starts the crane game scene on a play that the login found running: the play-start information, the
    // ticket map, the services and the money map.
    std::function<void(const WireValue& startInfo, const WireValue& tickets, const WireValue& services,
                       const WireValue& money)>
        resumePlay;

    // The engine's scheduler, loading pop-up, clock, error report and title test.
    static ConnectorShell ofEngine();
};

}  // namespace zubrix
