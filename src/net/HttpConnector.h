#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/LocalData.h"
#include "net/AESEncryptor.h"
#include "net/ConnectorShell.h"
#include "platform/core/Bytes.h"
#include "platform/core/Callback.h"
#include "platform/core/Object.h"
#include "platform/runtime/Http.h"

namespace zubrix {

class ChargeDialogInterface;
class DelayedCall;
class PendingRequest;
class WireValue;
struct CountryInfo;
struct FirstLoginInfo;
struct Packet;

// The one connection of the client to the game server: the login-time form posts ("uiid", "takeover",
// "entrance", "internal/replay"), the encrypted session on "main", the error reports and the web pages.
//
// What a caller can rely on:
// - One request is in flight at a time; the others wait, first in first out, and are started by a poll
//   every 0.03 s of game time. A one-way request (no answer handler) waits too, but does not take the slot.
// - A session request is sent once more after 7 s of game time without an answer (same body, same number)
//   and after 18 s the player chooses between retrying and the title. These timers run on game time: they
//   stand still while the game is suspended and may fire at once when it returns.
// - Every request ends exactly once: its answer reaches its own handler once, or its failure notice runs
//   (an error code, once the player has answered its dialog; a mismatched answer; the title). Going to the
//   title gives up every pending and waiting request. A late transfer of an ended request touches nothing.
// - The device identifier and the charge page's address are never traced.
class HttpConnector : public Object {
public:
    static constexpr const char* URL_PATH_SERVLET = "/zubrix_s/";
    static constexpr const char* URL_PATH_STATIC = "/zubrix_s/static/";
    static constexpr const char* SERVLET_ENTRANCE = "entrance";
    static constexpr const char* SERVLET_MAIN = "main";
    static constexpr const char* SERVLET_REPORT = "report";
    static constexpr const char* SERVLET_UIID = "uiid";
    static constexpr const char* SERVLET_TAKEOVER = "takeover";
    static constexpr const char* SERVLET_REPLAY = "internal/replay";
    static constexpr const char* HTTP_PORT = ":8080";
    static constexpr const char* HTTPS_PORT = ":8443";

    static constexpr double RETRY_TIME = 7.0;
    static constexpr double CONFIRM_RETRY_TIME = 18.0;
    static constexpr double WAIT_POLL_TIME = 0.03;
    static constexpr int FIRST_SEQUENCE_NUMBER = 180;
    // Fall-back attempts after I/O errors, beyond the first try.
    static constexpr int UIID_RETRY_MAX = 4;
    static constexpr int TAKEOVER_RETRY_MAX = 4;
    static constexpr int ENTRANCE_RETRY_MAX = 3;
    // Redirects followed within one entrance login before the player is told that no server answers.
    static constexpr int MAX_REDIRECTS = 16;
    // The most that a servlet's answer may hold, far above the longest list that the server sends; a larger
    // one fails as a lost transfer does.
    static constexpr std::size_t MAX_ANSWER_BYTES = std::size_t{8} << 20;
    // The web pages' key comes in a short JSON page.
    static constexpr std::size_t MAX_PAGE_ANSWER_BYTES = std::size_t{1} << 20;

    using Answer = std::function<void(const WireValue& value)>;
    using LoginDone =
        std::function<void(std::int32_t version, bool userExists,
                           const std::vector<Ref<CountryInfo>>& countries, std::int32_t defaultCountryId)>;
    // The outcome code, then the admin messages, presents and login bonuses (null unless the code is 0).
    using UserLoginDone =
        std::function<void(std::int32_t code, const WireValue& messageInfos, const WireValue& presentInfos,
                           const WireValue& loginBonusInfos)>;

    // Takes effect for the connector made next; main() makes one with ConnectorShell::ofEngine() otherwise.
    static void setShell(ConnectorShell shell);
    // The connector, made on first use from the current host choice.
    static HttpConnector& main();
    // Posts an error report and forgets it: no loading pop-up, no slot, no answer.
    static void sendTraceLog(const std::string& text);

    // --- Addresses ---

    const std::string& servletHost() const { return host; }
    // "uiid", "entrance" and "takeover" over HTTPS, the others over plain HTTP; a host without a port gets
    // the scheme's default one.
    std::string getServletUrl(std::string_view servlet) const;
    // A static file of the current host.
    std::string getServletResourceUrl(const std::string& path) const;
    // A page of the setting file's links: a leading PageAddress::SERVER becomes this host over HTTPS, so
    // that the links follow the server that the client talks to. Other addresses stay as they are.
    std::string pageUrl(const std::string& address) const;

    // --- Login-time requests ---

    void generateUiid(std::function<void(const std::string& uiid)> callback, int retryMax = UIID_RETRY_MAX);
    // `errorCb`, which may be empty, runs when the player gives up after connection failures; `failed`,
    // which may be empty, whenever the request ends without its answer (an error code, an answer that
    // cannot be read, an I/O error before its fall-back).
    void takeover(const std::string& mail, const std::string& pw, bool isResponse, Answer callback,
                  Callback errorCb = {}, Callback failed = {});
    void login(LoginDone callback, const std::string& idfv, bool noRedirect = false);
    // The stored replay of a play as its bytes; empty when the server has none.
    void getReplay(std::int32_t playId, std::function<void(const Bytes& replay)> callback);

    // --- The session ---

    // Numbers, enciphers and sends the packet. No callback makes it one-way. `failed`, which may be empty,
    // runs when the request ends without its answer. With `forwardTitle` the request is neither resent nor
    // asked about, and an I/O error ends it. Raises std::logic_error before the entrance login.
    void sendRequest(const Ref<Packet>& packet, Answer callback, Callback failed = {},
                     bool forwardTitle = false);
    bool isResponseWaiting() const;
    // Gives up the request in flight, which hears its failure notice; false when none was.
    bool cancel();
    bool isLoggedIn() const { return sessionId.has_value(); }
    // Hears each element of the extra list that may follow an answer's value.
    void setExtraResponseCallback(Answer listener) { extraResponseCallback = std::move(listener); }
    // Gives up every pending and waiting request, then shows the title: its start button when it is the
    // current scene, else a new title scene.
    void goTitleByConnectError();

    // --- User login ---

    // `failed`, which may be empty, runs when the request ends without its answer: the title then offers
    // its start button, and the account dialog lets the player try again. A credit's report that the server
    // never answered goes first, and the player learns what became of it, so that a resumed play stands
    // where the server now holds it.
    void loginUser(UserLoginDone callback, Callback failed = {});
    void createUser(const Ref<FirstLoginInfo>& info, UserLoginDone callback, Callback failed = {});
    // The store list's offers: [first-purchase bonuses or null, product ids by campaign id or null]. The
    // list opens without them: nothing asks.
    void getFirstChargeBonusInfo(Answer callback);

    // --- Credit reports ---

    // Kept in the local store from the moment a report goes out until its answer has been read, so that
    // neither a lost connection nor a restart loses it without a word.
    static void keepUnreportedResult(LocalData::UnreportedResult result);
    static void forgetUnreportedResult();

    // --- Web pages ---

    // Fetches the web authentication key; `callback`, which may be empty, runs once the request ends.
    void loginWebPage(Callback callback = {});
    const std::optional<std::string>& webAuthKey() const { return authKey; }
    // The address of the coin purchase page: it carries the device identifier, so it is never traced.
    std::string chargePageUrl() const;
    Ref<ChargeDialogInterface> showChargePage(Callback closeCallback);
    Ref<ChargeDialogInterface> showIosChargePage(Callback closeCallback);
    void showOrderPage();
    void showCreditCardRegisterPage();
    void showCreditCardRegisterCampaignPage();
    void showForgetPasswordPage();
    void showInquiryPage();
    void showTOSPage();
    void showChargeRulePage();
    void showInfoPage();
    void showMaintenancePage();
    // Runs the opener of that name when it is one of the pages above but the charge pages; false otherwise.
    bool openPageByName(std::string_view name);
    // The shell that this connector was made with; a hook set here takes effect at once.
    ConnectorShell& shellHooks() { return shell; }
    // A page or a packaged file in the in-app web view; the view, or null when none opens.
    Ref<ChargeDialogInterface> showWebView(const std::string& address, Callback closed = {});

    explicit HttpConnector(ConnectorShell shell);

private:
    Ref<PendingRequest> makeSession(const Ref<Packet>& packet, Answer callback, Callback failed);
    Ref<PendingRequest> makeLoginTime(std::string_view servlet, const FormFields& fields, Answer callback);
    void submit(const Ref<PendingRequest>& request);
    void startWaiting();
    void begin(const Ref<PendingRequest>& request);
    void post(const Ref<PendingRequest>& request, bool isResend);
    void startTimers(const Ref<PendingRequest>& request);
    void askRetry(const Ref<PendingRequest>& request);
    void onTransfer(const Ref<PendingRequest>& request, TransferId transfer, const HttpResponse& response);
    void handleAnswer(const Ref<PendingRequest>& request, bool fromResend, const Bytes& body);
    // The dialog of a server error code; `failed` runs once the player has answered it.
    void showErrorCode(std::int8_t code, const Bytes& body, Callback failed);
    // Ends the request: its timers stop, its slot frees, and without an answer its failure notice runs.
    void finish(const Ref<PendingRequest>& request, bool answered);
    void resetOnError(const Ref<PendingRequest>& request);
    void mismatch(const std::exception& error, bool toTitle);

    enum class LoginRequest { Uiid, Takeover, Entrance };
    void loginFallBack(LoginRequest kind, std::function<void()> again, int limit, Callback errorCb);
    void sendLogin(LoginDone callback, const std::string& idfv, bool noRedirect);
    void handleEntrance(const WireValue& answer, const LoginDone& callback, const std::string& idfv);
    void loginGivenUp();
    void reportUnreported(const LocalData::UnreportedResult& unreported, Callback then, Callback failed);
    void handleUserLogin(const WireValue& answer, const UserLoginDone& callback, const Callback& failed,
                         bool mayResume);

    Ref<Object> showMessage(int type, const std::string& message, ConnectorShell::DialogDone done = {},
                            const std::string& yesText = {}, const std::string& noText = {});
    void openBrowserPage(std::string_view key);

    ConnectorShell shell;
    AESEncryptor encryptor;
    std::string host;
    std::optional<std::string> otherCountryHost;
    int loginRetryCount = 0;
    int redirects = 0;
    std::vector<std::string> loginHostHistory;
    std::optional<std::string> sessionId;
    std::optional<std::string> authKey;

    int sequenceNumber = FIRST_SEQUENCE_NUMBER;
    // 0 while the request of that number awaits its answer; 1 once answered or given up.
    std::array<std::uint8_t, 256> responseSequences;
    Ref<PendingRequest> slot;
    std::deque<Ref<PendingRequest>> waiting;
    Ref<DelayedCall> poll;
    Answer extraResponseCallback;
};

}  // namespace zubrix
