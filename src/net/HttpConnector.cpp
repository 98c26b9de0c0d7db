/*
 * Carries requests to the game server through one slot. submit() starts a request or queues it,
 * begin() puts it in the slot and post() sends it; the result comes back through onTransfer() and
 * handleAnswer() to finish(), which frees the slot. makeSession() opens a session request's number
 * in responseSequences, and the timers and the duplicate test read that mark until the request
 * ends. Handlers run after finish(), since they may submit a new request at once.
 */
#include "net/HttpConnector.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Packet.h"
#include "data/compati/ResponseMismatchError.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireReader.h"
#include "data/compati/WireValue.h"
#include "engine/ApplicationSettings.h"
#include "engine/Engine.h"
#include "net/AnswerFrame.h"
#include "net/PageAddress.h"
#include "net/PendingRequest.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/core/Trace.h"
#include "platform/display/DelayedCall.h"
#include "platform/display/Juggler.h"
#include "platform/runtime/Clock.h"

namespace zubrix {

namespace {

using Constants = VtvServletConstants;

// main() copies the shell into the connector, so one set later leaves an existing connector as it
// is.
struct ConnectorHolder {
    std::optional<ConnectorShell> shell;
    Ref<HttpConnector> connector;
};

ConnectorHolder& holder() {
    return service<ConnectorHolder>();
}

bool isSecureServlet(std::string_view servlet) {
    return servlet == HttpConnector::SERVLET_UIID || servlet == HttpConnector::SERVLET_ENTRANCE ||
           servlet == HttpConnector::SERVLET_TAKEOVER;
}

// The posts built here share one cap: 8 << 20 = 8388608 bytes for an answer.
HttpRequest servletPost(std::string url, const FormFields& fields) {
    auto request = Http::formPost(std::move(url), fields);
    request.maxAnswerBytes = HttpConnector::MAX_ANSWER_BYTES;
    return request;
}

}  // namespace

void HttpConnector::setShell(ConnectorShell shell) {
    holder().shell = std::move(shell);
}

HttpConnector& HttpConnector::main() {
    auto& held = holder();
    if (!held.connector)
        held.connector = make<HttpConnector>(held.shell ? *held.shell : ConnectorShell::ofEngine());
    return *held.connector;
}

HttpConnector::HttpConnector(ConnectorShell shell)
    : shell(std::move(shell)), host(ApplicationSettings::getDefaultServletHost()) {
    // The array has no initializer. With 1 in all places no number is open, so a stray numbered
    // answer counts as a duplicate.
    responseSequences.fill(1);
    Http::setIdleTimeout(Http::DEFAULT_IDLE_TIMEOUT_MS);
}

// --- Addresses ---

std::string HttpConnector::getServletUrl(std::string_view servlet) const {
    const bool secure = isSecureServlet(servlet);
    const auto scheme = host.find("://");
    std::string address;
    if (scheme == std::string::npos) {
        // For a bare host, "main" gives http with port 8080 and "entrance" gives https with 8443;
        // a port already in the host is kept for both.
        const bool hasPort = host.find(':') != std::string::npos;
        address =
            (secure ? "https://" : "http://") + host + (hasPort ? "" : (secure ? HTTPS_PORT : HTTP_PORT));
    } else if (secure) {
        // Drops the host's own scheme with its three-character separator in favour of https; a
        // port written after it stays.
        const auto rest = host.substr(scheme + 3);
        address = "https://" + rest + (rest.find(':') != std::string::npos ? "" : HTTPS_PORT);
    } else {
        address = host;
    }
    return address + URL_PATH_SERVLET + std::string(servlet);
}

std::string HttpConnector::pageUrl(const std::string& address) const {
    const std::string_view server = PageAddress::SERVER;
    if (address.compare(0, server.size(), server) != 0) return address;
    // The entrance is a secure servlet, so its address supplies https and the port. Cutting the
    // path (10 characters) and the servlet name (8) off its end leaves the server alone.
    const auto servlet = getServletUrl("entrance");
    return servlet.substr(0, servlet.size() - std::string_view(URL_PATH_SERVLET).size() -
                                 std::string_view("entrance").size()) +
           address.substr(server.size());
}

std::string HttpConnector::getServletResourceUrl(const std::string& path) const {
    const bool hasPort = host.find(':') != std::string::npos;
    return "http://" + host + (hasPort ? "" : HTTP_PORT) + URL_PATH_STATIC + path;
}

// --- The session ---

bool HttpConnector::isResponseWaiting() const {
    return slot != nullptr;
}

void HttpConnector::sendRequest(const Ref<Packet>& packet, Answer callback, Callback failed,
                                bool forwardTitle) {
    // Checked before makeSession(), which reads sessionId unchecked and uses up a number.
    if (!sessionId) throw std::logic_error("no session: the entrance login has not succeeded");
    auto request = makeSession(packet, std::move(callback), std::move(failed));
    request->forwardTitle = forwardTitle;
    submit(request);
}

bool HttpConnector::cancel() {
    const auto current = slot;
    if (!current) return false;
    if (shell.hideLoading) shell.hideLoading();
    finish(current, false);
    return true;
}

Ref<PendingRequest> HttpConnector::makeSession(const Ref<Packet>& packet, Answer callback, Callback failed) {
    // Wraps at 256 to fit the one byte of an answer's number: 180 is followed by 181, and 255 by
    // 0.
    sequenceNumber = (sequenceNumber + 1) % 256;
    // Open from here on, even while the request still waits in the queue.
    responseSequences[sequenceNumber] = 0;
    // Must come before the write: the number travels inside the enciphered packet, and a resend
    // posts the same stored bytes.
    packet->sequence = static_cast<std::int16_t>(sequenceNumber);
    Bytes plain;
    CompatibleDataIO::write(plain, WireValue(packet));
    const FormFields fields{
        {std::string(Constants::REQUEST_PARAM_SESSION), *sessionId},
        {std::string(Constants::REQUEST_PARAM_ENCRYPTED), encryptor.encryptForBase64(plain)}};
    const auto kind = callback ? PendingRequest::Kind::Session : PendingRequest::Kind::OneWay;
    auto request = make<PendingRequest>(kind, servletPost(getServletUrl(SERVLET_MAIN), fields));
    request->sequence = sequenceNumber;
    request->onValue = std::move(callback);
    request->onFailure = std::move(failed);
    return request;
}

// Sets no number, failure notice or fall-back. Those wanted must be put on the returned request
// before submit(), which may send at once.
Ref<PendingRequest> HttpConnector::makeLoginTime(std::string_view servlet, const FormFields& fields,
                                                 Answer callback) {
    auto request =
        make<PendingRequest>(PendingRequest::Kind::LoginTime, servletPost(getServletUrl(servlet), fields));
    request->onValue = std::move(callback);
    return request;
}

void HttpConnector::submit(const Ref<PendingRequest>& request) {
    // A free slot is not enough: while others wait, a new request must line up behind them or it
    // would overtake them.
    if (!slot && waiting.empty()) {
        begin(request);
        return;
    }
    waiting.push_back(request);
    if (!poll || poll->isExpired()) {
        poll = shell.juggler().repeatCall(*this, WAIT_POLL_TIME, [this] { startWaiting(); });
    }
}

void HttpConnector::startWaiting() {
    // One-way requests leave the slot empty, so one run can send several of them and then one that
    // takes the slot.
    while (!slot && !waiting.empty()) {
        auto next = std::move(waiting.front());
        waiting.pop_front();
        begin(next);
    }
    // While anything still waits behind the slot, the poll goes on; once cleared, submit() makes a
    // new one.
    if (waiting.empty() && poll) {
        shell.juggler().remove(poll.get());
        poll = nullptr;
    }
}

void HttpConnector::begin(const Ref<PendingRequest>& request) {
    if (request->kind == PendingRequest::Kind::OneWay) {
        // The result is dropped and the number closed right after sending. finish() is not
        // involved, so the failure notice of a one-way request runs only if it is given up while
        // still waiting.
        Http::send(request->http, {});
        request->finished = true;
        responseSequences[request->sequence] = 1;
        return;
    }
    slot = request;
    if (shell.showLoading) shell.showLoading();
    post(request, false);
    // Login-time requests get no timers: a lost transfer ends them in onTransfer().
    if (request->kind == PendingRequest::Kind::Session && !request->forwardTitle) startTimers(request);
}

void HttpConnector::post(const Ref<PendingRequest>& request, bool isResend) {
    // The completion names its transfer, which is known only once sent.
    auto transfer = std::make_shared<TransferId>();
    const auto posted = Clock::millis();
    *transfer = Http::send(request->http, whileAlive([this, weak = Weak<PendingRequest>(request), transfer,
                                                      posted](const HttpResponse& response) {
                               const auto held = weak.lock();
                               if (!response.ok()) {
                                   trace(fmt::format("connector: I/O error after {} ms: {}",
                                                     Clock::millis() - posted, response.error));
                               }
                               if (held) onTransfer(held, *transfer, response);
                           }));
    request->transfers.push_back(*transfer);
    // Lets handleAnswer() tell an error answer to the automatic resend from one to the first post
    // or to a player's retry, which is not marked.
    if (isResend) request->resend = *transfer;
}

void HttpConnector::startTimers(const Ref<PendingRequest>& request) {
    // Both delays count from this call. If the player presses retry at 25 s, they start again and
    // fall at 32 s and 43 s.
    auto& juggler = shell.juggler();
    const Weak<PendingRequest> weak = request;
    // Bound to the request as well: once it ends, they never fire.
    juggler.delayCall(*request, RETRY_TIME, whileAlive([this, weak] {
        const auto held = weak.lock();
        if (!held || held->finished || responseSequences[held->sequence] != 0) return;
        if (shell.showLoading) shell.showLoading();
        // Earlier transfers stay open beside this one; the first value to arrive ends the request.
        post(held, true);
    }));
    juggler.delayCall(*request, CONFIRM_RETRY_TIME, whileAlive([this, weak] {
        const auto held = weak.lock();
        if (!held || held->finished || responseSequences[held->sequence] != 0) return;
        askRetry(held);
    }));
}

void HttpConnector::askRetry(const Ref<PendingRequest>& request) {
    if (shell.hideLoading) shell.hideLoading();
    // On the title scene the second button leads to no other scene, hence the different label.
    const auto second =
        GameSetting::getUIText(shell.titleNow && shell.titleNow() ? "common.cancel" : "common.totitle");
    request->retryDialog = showMessage(
        ConnectorShell::TYPE_CONNECTION_ERROR, GameSetting::getUIText("message.connection.error"),
        [this, weak = Weak<PendingRequest>(request)](int button) {
            const auto held = weak.lock();
            // The dialog is closing by itself.
            if (held) held->retryDialog = nullptr;
            // Only this request's own dialog acts on it, and only while it is still the one in the slot.
            const bool current = held && !held->finished && slot == held;
            if (button == 0) {
                if (!current) return;
                if (shell.showLoading) shell.showLoading();
                post(held, false);
                startTimers(held);
                return;
            }
            if (current) finish(held, false);
            goTitleByConnectError();
        },
        GameSetting::getUIText("common.retry"), second);
}

void HttpConnector::onTransfer(const Ref<PendingRequest>& request, TransferId transfer,
                               const HttpResponse& response) {
    // Whatever arrives after the end is dropped here, before it can touch the pop-up or a newer
    // request in the slot.
    if (request->finished) return;
    if (!response.ok()) {
        if (request->forwardTitle) {
            // Nothing resends it, so the failure ends it.
            if (shell.hideLoading) shell.hideLoading();
            finish(request, false);
            if (shell.resume) shell.resume();
            return;
        }
        if (request->kind != PendingRequest::Kind::LoginTime) return;  // the timers deal with a lost request
        if (shell.hideLoading) shell.hideLoading();
        // Taken out first, because finish() clears onIoError; called last, when this request no
        // longer holds the slot and the fall-back can send again.
        auto fallBack = std::exchange(request->onIoError, nullptr);
        finish(request, false);
        if (fallBack) fallBack();
        return;
    }
    const bool fromResend = transfer == request->resend && request->resend != TransferId{};
    handleAnswer(request, fromResend, response.body);
}

// A return without finish() leaves the request in flight with its timers running. An exception
// from the parsing, the number check or a handler ends in the one catch block below.
void HttpConnector::handleAnswer(const Ref<PendingRequest>& request, bool fromResend, const Bytes& body) {
    // Armed until the answer has been handled to its end, so that a caller whose handler failed still hears.
    Callback failed;
    try {
        const auto frame = AnswerFrame::parse(body, encryptor);
        if (frame.isError()) {
            // An earlier post may still bring the value, so an error to the resend alone does not
            // end the request.
            if (fromResend) return;
            if (shell.hideLoading) shell.hideLoading();
            resetOnError(request);
            // Heard only once the player has answered the dialog, so that what the screen showed stays
            // behind it until then: a scene that sets up on this request goes on only after the choice.
            auto failed = std::exchange(request->onFailure, nullptr);
            // The notice was taken out above, so this frees the slot without running it.
            finish(request, false);
            showErrorCode(frame.code(), body, std::move(failed));
            return;
        }
        if (const auto number = frame.sequence()) {
            // With 181 in the slot, an answer numbered 180 is closed and dropped, while 182, open
            // because it waits in the queue, goes on to the mismatch below.
            if (responseSequences[*number] != 0) return;  // answered already: a duplicate
            if (request->sequence >= 0 && *number != request->sequence) {
                throw ResponseMismatchError(
                    fmt::format("answer numbered {} to request {}", *number, request->sequence));
            }
        }
        if (shell.hideLoading) shell.hideLoading();
        // Any delivered answer ends its request, numbered or not.
        failed = request->onFailure;
        // Ends the request before its value is decoded, so the handler finds it out of the slot
        // and may send. finish() clears onFailure, hence the copy above.
        finish(request, true);
        if (request->raw) {
            const auto data = frame.data();
            if (request->onRaw) request->onRaw(Bytes(data.begin(), data.end()));
            return;
        }
        const auto [value, extra] = frame.values();
        if (request->onValue) request->onValue(value);
        // The value is delivered: a failure in the extra list still shows the mismatch dialog but
        // no longer runs the notice.
        failed = nullptr;
        if (extraResponseCallback && !extra.isNull()) {
            for (const auto& element : extra.list()) extraResponseCallback(element);
        }
    } catch (const std::exception& error) {
        if (shell.hideLoading) shell.hideLoading();
        resetOnError(request);
        // After finish() the request's own notice is gone, and `failed` already holds the copy or,
        // after delivery, nothing.
        if (!request->finished) failed = request->onFailure;
        // Passed as answered so that the notice does not run in here but last, once the dialog has
        // been opened; no effect if the request has ended already.
        finish(request, true);
        // The login-time requests come from the title, which cannot go on without their answers.
        mismatch(error, request->kind == PendingRequest::Kind::LoginTime);
        if (failed) guarded(failed);
    }
}

void HttpConnector::showErrorCode(std::int8_t code, const Bytes& body, Callback failed) {
    // Used by the buttons and by the paths where no dialog opens, so the caller hears either way.
    const auto heard = [failed = std::move(failed)] {
        if (failed) guarded(failed);
    };
    const auto toTitle = [this, heard](int) {
        goTitleByConnectError();
        heard();
    };
    if (code == Constants::RESPONSE_MAINTENANCE) {
        if (!showMessage(ConnectorShell::TYPE_CONNECTION_ERROR_ATLOGIN,
                         GameSetting::getUIText("message.error.maintenance"), [this, heard](int button) {
                             if (button == 0) {
                                 showMaintenancePage();
                             } else {
                                 goTitleByConnectError();
                             }
                             heard();
                         }))
            heard();
        return;
    }
    std::string message;
    switch (code) {
        case Constants::RESPONSE_CONGESTION:
            message = GameSetting::getUIText("message.error.congestion");
            break;
        case Constants::RESPONSE_REJECT_WITH_MESSAGE: {
            // Skips the code byte; parse() has refused an empty body, so this holds even when no
            // message follows.
            WireReader reader(ByteView(body).subspan(1));
            // Caught here so that an unreadable message still gets a dialog, with the general
            // text.
            try {
                message = reader.utf();
            } catch (const std::exception&) {
                message = GameSetting::getUIText("message.error.server_internal");
            }
            break;
        }
        case Constants::RESPONSE_SESSION_CLOSED:
            message = GameSetting::getUIText("message.error.session.close");
            break;
        case Constants::RESPONSE_INVALID_REQUEST:
            message = GameSetting::getUIText("message.error.response_mismatch");
            break;
        default: message = GameSetting::getUIText("message.error.server_internal"); break;
    }
    // Without a dialog to answer the request ends at once.
    if (!showMessage(ConnectorShell::TYPE_ERROR, message, toTitle)) heard();
}

void HttpConnector::finish(const Ref<PendingRequest>& ending, bool answered) {
    // A copy: the caller may pass the slot itself, which is emptied here.
    const auto request = ending;  // NOLINT(performance-unnecessary-copy-initialization)
    if (request->finished) return;
    // Set before anything is called, since a notice may lead back here for the same request.
    request->finished = true;
    // A request given up while waiting is not in the slot, which must stay with its holder.
    if (slot == request) slot = nullptr;
    if (request->sequence >= 0) responseSequences[request->sequence] = 1;
    // Its timers are bound to it and die with it; its transfers have nothing more to say.
    for (const auto transfer : request->transfers) Http::cancel(transfer);
    auto failed = std::exchange(request->onFailure, nullptr);
    request->onIoError = nullptr;
    // An answer that comes while the player is asked whether to retry takes the question down.
    if (const auto dialog = std::exchange(request->retryDialog, nullptr)) dialog->dispose();
    request->dispose();
    // Comes last, with the request closed and out of the slot, because the notice may submit a new
    // one.
    if (!answered && failed) guarded(failed);
}

void HttpConnector::resetOnError(const Ref<PendingRequest>& request) {
    if (request->sequence >= 0) responseSequences[request->sequence] = 1;
    // Skips a number, counted from the last one given: after 181, 182 is marked closed and the
    // next packet gets 183.
    sequenceNumber = (sequenceNumber + 1) % 256;
    responseSequences[sequenceNumber] = 1;
    if (shell.resume) shell.resume();
}

void HttpConnector::mismatch(const std::exception& error, bool toTitle) {
    trace(std::string("handleComplete failed: ") + error.what());
    if (shell.traceLog) shell.traceLog(std::string("handleComplete failed: ") + error.what());
    showMessage(ConnectorShell::TYPE_ERROR, GameSetting::getUIText("message.error.response_mismatch"),
                [this, toTitle](int) {
                    if (toTitle) goTitleByConnectError();
                });
}

void HttpConnector::goTitleByConnectError() {
    if (poll) shell.juggler().remove(poll.get());
    poll = nullptr;
    // Emptied before any notice runs: a request that a notice submits then starts or queues afresh
    // instead of being given up with the old ones.
    auto given = std::move(waiting);
    waiting.clear();
    if (const auto current = slot) finish(current, false);
    // These never held the slot; finish() still closes their numbers and runs their notices.
    for (const auto& request : given) finish(request, false);
    if (shell.titleNow && shell.titleNow()) {
        if (shell.hideLoading) shell.hideLoading();
        if (shell.enableStartButton) shell.enableStartButton();
    } else if (shell.switchToTitle) {
        shell.switchToTitle();
    }
}

Ref<Object> HttpConnector::showMessage(int type, const std::string& message, ConnectorShell::DialogDone done,
                                       const std::string& yesText, const std::string& noText) {
    // Null tells the caller that `done` will not be called, so showErrorCode() runs the notice
    // itself.
    if (!shell.showMessage) {
        trace("connector: message " + message);
        return nullptr;
    }
    return shell.showMessage(type, message, done ? whileAlive(std::move(done)) : ConnectorShell::DialogDone(),
                             yesText, noText);
}

// --- Error reports ---

void HttpConnector::sendTraceLog(const std::string& text) {
    // Needs no session, so it works before the login, and makes the connector if there is none
    // yet.
    auto& connector = main();
    const FormFields fields{{std::string(Constants::REQUEST_PARAM_UID), "0"},
                            {std::string(Constants::REQUEST_PARAM_UIID), DataStorage::getUiid().value_or("")},
                            {std::string(Constants::REQUEST_PARAM_LOG), text}};
    Http::send(servletPost(connector.getServletUrl(SERVLET_REPORT), fields), {});
}

}  // namespace zubrix
