// The login-time requests and the user login flows of the connector.
#include <algorithm>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/compati/CompatibleDataIO.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/ResponseMismatchError.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/CountryInfo.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/FirstLoginInfo.h"
#include "data/compati/record/UserData.h"
#include "engine/ApplicationSettings.h"
#include "engine/Engine.h"
#include "net/HttpConnector.h"
#include "net/PendingRequest.h"
#include "platform/core/Trace.h"
#include "platform/core/Utf.h"
#include "toolkit/core/VeskGlobal.h"

namespace zubrix {

namespace {

using Constants = VtvServletConstants;

// The conversion is spelled out because a std::string is not built implicitly from a
// std::string_view.
std::string field(std::string_view name) {
    return std::string(name);
}

// Describes one element for a mismatch message. An answer that is no list has no element to pick,
// so the whole of it is described instead.
std::string element(const WireValue& answer, std::size_t index) {
    return answer.is(WireValue::Kind::List) ? answer.element(index).describe() : answer.describe();
}

}  // namespace

// Accepts only a text of the exact expected length and hands it on without storing it, which is
// left to the callback. An I/O error goes through loginFallBack, which may run this method again
// up to retryMax times.
void HttpConnector::generateUiid(std::function<void(const std::string& uiid)> callback, int retryMax) {
    const FormFields fields{
        {field(Constants::REQUEST_PARAM_APP_PLATFORM), std::to_string(Engine::platform())},
        {field(Constants::REQUEST_PARAM_DEVICE_NAME), Engine::deviceName()}};
    auto request = makeLoginTime(
        SERVLET_UIID, fields, whileAlive([this, callback](const WireValue& answer) {
            // The length is counted in UTF-16 units, not in bytes; the two differ as soon as a
            // text leaves ASCII.
            if (!answer.is(WireValue::Kind::Text) || utf16Length(answer.text()) != Constants::UIID_LENGTH) {
                throw ResponseMismatchError("response " + answer.describe());
            }
            // Reset before the callback, so that a login-time request started from there has its
            // full number of retries.
            loginRetryCount = 0;
            callback(answer.text());
        }));
    // A PendingRequest holds its HttpRequest as const, so a retry runs the whole method and builds
    // a new request after loginFallBack has changed the host.
    request->onIoError = whileAlive([this, callback, retryMax] {
        loginFallBack(LoginRequest::Uiid, [this, callback, retryMax] { generateUiid(callback, retryMax); },
                      retryMax, {});
    });
    submit(request);
}

// Any list counts as an answer here and goes to the callback as it is. The two error callbacks
// differ: failed belongs to the request and is its onFailure, while errorCb runs when the player
// turns down the retry dialog of loginFallBack.
void HttpConnector::takeover(const std::string& mail, const std::string& pw, bool isResponse, Answer callback,
                             Callback errorCb, Callback failed) {
    const FormFields fields{
        {field(Constants::REQUEST_PARAM_UIID), DataStorage::getUiid().value_or("")},
        {field(Constants::REQUEST_PARAM_EMAIL), mail},
        {field(Constants::REQUEST_PARAM_PASSWORD), pw},
        {field(Constants::REQUEST_PARAM_APP_PLATFORM), std::to_string(Engine::platform())},
        {field(Constants::REQUEST_PARAM_DEVICE_NAME), Engine::deviceName()},
        {field(Constants::REQUEST_PARAM_LANG), VeskGlobal::lang()},
        {field(Constants::REQUEST_PARAM_APP_VERSION), Engine::applicationVersion()},
        {field(Constants::REQUEST_PARAM_NO_REDIRECT), isResponse ? "1" : "0"}};
    auto request =
        makeLoginTime(SERVLET_TAKEOVER, fields, whileAlive([this, callback](const WireValue& answer) {
                          if (!answer.is(WireValue::Kind::List)) {
                              throw ResponseMismatchError("response " + answer.describe());
                          }
                          loginRetryCount = 0;
                          callback(answer);
                      }));
    request->onFailure = failed;
    // Everything is captured by value: mail and pw are references that may be gone by the time the
    // transfer fails, and a retry needs all the arguments again.
    request->onIoError = whileAlive([this, mail, pw, isResponse, callback, errorCb, failed] {
        loginFallBack(
            LoginRequest::Takeover,
            [this, mail, pw, isResponse, callback, errorCb, failed] {
                takeover(mail, pw, isResponse, callback, errorCb, failed);
            },
            TAKEOVER_RETRY_MAX, errorCb);
    });
    submit(request);
}

// Starts the redirect count of one login. Redirects and retries go to sendLogin directly; if they
// came through here, the count would return to 0 each time and MAX_REDIRECTS would never be
// reached.
void HttpConnector::login(LoginDone callback, const std::string& idfv, bool noRedirect) {
    redirects = 0;
    sendLogin(std::move(callback), idfv, noRedirect);
}

void HttpConnector::sendLogin(LoginDone callback, const std::string& idfv, bool noRedirect) {
    FormFields fields{{field(Constants::REQUEST_PARAM_UIID), DataStorage::getUiid().value_or("")},
                      {field(Constants::REQUEST_PARAM_APP_VERSION), Engine::applicationVersion()},
                      {field(Constants::REQUEST_PARAM_APP_PLATFORM), std::to_string(Engine::platform())},
                      {field(Constants::REQUEST_PARAM_COMPATIBLE_VERSION),
                       std::to_string(CompatibleDataIO::CURRENT_VERSION)},
                      {field(Constants::REQUEST_PARAM_IDFV), idfv},
                      {field(Constants::REQUEST_PARAM_OS_VERSION), Engine::osVer()},
                      {field(Constants::REQUEST_PARAM_LANG), VeskGlobal::lang()}};
    // The field is left out altogether when redirects are allowed, unlike in takeover, which sends
    // it with 1 or 0.
    if (noRedirect) fields.emplace_back(field(Constants::REQUEST_PARAM_NO_REDIRECT), "");
    // The host is noted before the request goes out, so a redirect back to the very host that
    // answered already counts as a loop. An OK answer and loginGivenUp empty the list.
    loginHostHistory.push_back(host);
    auto request =
        makeLoginTime(SERVLET_ENTRANCE, fields, whileAlive([this, callback, idfv](const WireValue& answer) {
                          handleEntrance(answer, callback, idfv);
                      }));
    request->onIoError = whileAlive([this, callback, idfv] {
        // The retry goes to the host that loginFallBack picked and allows redirects again,
        // whatever this request asked for. The redirect count carries on.
        loginFallBack(LoginRequest::Entrance, [this, callback, idfv] { sendLogin(callback, idfv, false); },
                      ENTRANCE_RETRY_MAX, {});
    });
    submit(request);
}

// Element 0 of the answer is a list that starts with the code; what the other elements hold
// depends on that code. The callback is called for OK alone: a redirect passes it on to the next
// request, and the other codes end in a dialog or an exception.
void HttpConnector::handleEntrance(const WireValue& answer, const LoginDone& callback,
                                   const std::string& idfv) {
    if (!answer.is(WireValue::Kind::List) || !answer.element(0).is(WireValue::Kind::List)) {
        throw ResponseMismatchError("response[0] " + element(answer, 0));
    }
    const auto& head = answer.element(0);
    const auto code = head.element(0).integer();
    // This host has answered, so earlier I/O errors no longer count. After a redirect the next
    // host starts with all its retries.
    loginRetryCount = 0;
    // Builds the exception without throwing it; each caller throws. Capturing by reference is
    // enough because the lambda does not outlive this call.
    const auto wrong = [&](std::size_t index) {
        return ResponseMismatchError(
            fmt::format("responseCode, response[{}] {}, {}", index, code, answer.element(index).describe()));
    };
    switch (code) {
        case Constants::ENTRANCE_RESPONSE_REDIRECT: {
            if (!answer.element(1).is(WireValue::Kind::Text)) throw wrong(1);
            const auto target = answer.element(1).text();
            // The count is raised first, so redirect number MAX_REDIRECTS is still followed and
            // the one after it gives the login up.
            if (++redirects > MAX_REDIRECTS) {
                trace("connector: too many redirects of one login");
                loginGivenUp();
                return;
            }
            bool noRedirect = false;
            // With hosts A and B already asked, a redirect from B to A is found here. A is still
            // asked, but with the no-redirect field, so that it is told to answer by itself.
            if (std::find(loginHostHistory.begin(), loginHostHistory.end(), target) !=
                loginHostHistory.end()) {
                trace("___________redirect loop occurred! " + target);
                noRedirect = true;
            }
            // Must be set before sendLogin, which enters the current host in the history.
            host = target;
            // Kept for loginFallBack, should the entrance fail later. A redirect without this
            // element leaves an earlier value in place.
            if (answer.element(2).is(WireValue::Kind::Text)) otherCountryHost = answer.element(2).text();
            sendLogin(callback, idfv, noRedirect);
            return;
        }
        case Constants::ENTRANCE_RESPONSE_NEED_UPDATE: {
            // Any platform other than the two named ones gets the third text and the third store
            // address.
            const auto platform = Engine::platform();
            const char* text = platform == Engine::PLATFORM_IOS       ? "message.error.needupdate.ios"
                               : platform == Engine::PLATFORM_ANDROID ? "message.error.needupdate.android"
                                                                      : "message.error.needupdate.android.qm";
            const char* store = platform == Engine::PLATFORM_IOS       ? "url.appstore"
                                : platform == Engine::PLATFORM_ANDROID ? "url.googleplay"
                                                                       : "url.android.qm";
            // The login ends here without its callback. The lambda can keep the store pointer
            // because it points to a string literal, which lives as long as the program.
            showMessage(ConnectorShell::TYPE_MESSAGE_CHECK, GameSetting::getUIText(text), [this, store](int) {
                if (shell.openUrl) shell.openUrl(pageUrl(GameSetting::getOtherText(store)));
            });
            return;
        }
        case Constants::ENTRANCE_RESPONSE_USER_DISABLE:
            // The server's text is optional: without one the dialog opens with an empty message
            // instead of a mismatch error. Button 0 is the first label, the inquiry.
            showMessage(
                ConnectorShell::TYPE_MAINTENANCE,
                answer.element(1).is(WireValue::Kind::Text) ? answer.element(1).text() : "",
                [this](int button) {
                    if (button == 0) {
                        showInquiryPage();
                    } else {
                        goTitleByConnectError();
                    }
                },
                GameSetting::getUIText("menu.btn.inquiry"), GameSetting::getUIText("common.close"));
            return;
        case Constants::ENTRANCE_RESPONSE_OK: {
            // Elements 1 to 4 are all checked before anything is stored, so an answer with a wrong
            // one among them leaves the old key, session and resource address untouched.
            if (!answer.element(1).is(WireValue::Kind::Text)) throw wrong(1);
            if (!answer.element(2).is(WireValue::Kind::Bytes)) throw wrong(2);
            if (!answer.element(3).is(WireValue::Kind::Text)) throw wrong(3);
            if (!answer.element(4).is(WireValue::Kind::Integer)) throw wrong(4);
            DataStorage::setLastConnectedServletHost(host);
            loginHostHistory.clear();
            redirects = 0;
            const auto version = head.element(1).integer();
            // Key and session id have to be in place before the callback at the end of this
            // branch, which may go straight on to requests that need them.
            encryptor.setKeyBytes(answer.element(2).bytes());
            sessionId = answer.element(1).text();
            ApplicationSettings::setResourceUrlBase(answer.element(3).text());
            const bool userExists = answer.element(4).integer() > 0;
            std::vector<Ref<CountryInfo>> countries;
            // Elements 5 and 6 are optional. An answer of five elements gives an empty country
            // list and the default country 0.
            if (answer.size() > 5 && !answer.element(5).isNull())
                countries = answer.element(5).recordsOf<CountryInfo>();
            const std::int32_t defaultCountry = answer.size() > 6 ? answer.element(6).integer() : 0;
            callback(version, userExists, countries, defaultCountry);
            return;
        }
        default: throw ResponseMismatchError(fmt::format("responseCode {}", code));
    }
}

// Picks the next host after an I/O error and runs the request again, with loginRetryCount as the
// index of the host. With a limit of 2, the first error takes host 0, the second host 1, and the
// third finds the count at 2 and stops. Takeover then asks the player; the other kinds give the
// login up.
void HttpConnector::loginFallBack(LoginRequest kind, std::function<void()> again, int limit,
                                  Callback errorCb) {
    // The remembered host is dropped at each I/O error, even when a retry follows; the next OK
    // from the entrance stores one again.
    DataStorage::setLastConnectedServletHost(std::nullopt);
    if (loginRetryCount < limit) {
        // Only the entrance turns to the other country's host.
        host = ApplicationSettings::getDefaultServletHost(
            loginRetryCount, kind == LoginRequest::Entrance ? otherCountryHost : std::nullopt);
        ++loginRetryCount;
        again();
        return;
    }
    // errorCb is not looked at on this path; it serves the takeover dialog below.
    if (kind != LoginRequest::Takeover) {
        loginGivenUp();
        return;
    }
    const auto second =
        GameSetting::getUIText(shell.titleNow && shell.titleNow() ? "common.cancel" : "common.totitle");
    showMessage(
        ConnectorShell::TYPE_CONNECTION_ERROR, GameSetting::getUIText("message.connection.error"),
        [this, again, errorCb](int button) {
            // Reset for both buttons: a retry by the player walks through the hosts from index 0
            // again, with the full limit.
            loginRetryCount = 0;
            if (button == 0) {
                again();
                return;
            }
            if (errorCb) errorCb();
            goTitleByConnectError();
        },
        GameSetting::getUIText("common.retry"), second);
}

// Clears all that one login has counted and collected, so that the next attempt starts afresh,
// then lets the player choose between the maintenance page and the title. The login's callback is
// not told.
void HttpConnector::loginGivenUp() {
    loginRetryCount = 0;
    redirects = 0;
    loginHostHistory.clear();
    showMessage(ConnectorShell::TYPE_CONNECTION_ERROR_ATLOGIN,
                GameSetting::getUIText("message.connection.error.atlogin"), [this](int button) {
                    if (button == 0) {
                        showMaintenancePage();
                    } else {
                        goTitleByConnectError();
                    }
                });
}

void HttpConnector::getReplay(std::int32_t playId, std::function<void(const Bytes& replay)> callback) {
    const FormFields fields{{field(Constants::REQUEST_PARAM_APP_VERSION), std::to_string(playId)}};
    auto request = makeLoginTime(SERVLET_REPLAY, fields, {});
    // The answer goes to onRaw as undecoded bytes, hence no value handler above. With no onIoError
    // set, loginFallBack takes no part in this request.
    request->raw = true;
    request->onRaw = std::move(callback);
    submit(request);
}

// --- User login ---

void HttpConnector::loginUser(UserLoginDone callback, Callback failed) {
    // A stored play result is reported before the login. Its answer clears the stored entry before
    // this method runs again, so the second pass finds nothing and sends the login itself.
    if (const auto& unreported = DataStorage::getLocalData().unreportedResult) {
        return reportUnreported(
            *unreported, whileAlive([this, callback, failed] { loginUser(callback, failed); }), failed);
    }
    sendRequest(PacketUtil::create(Constants::GENERAL_LOGIN_USER),
                whileAlive([this, callback, failed](const WireValue& answer) {
                    handleUserLogin(answer, callback, failed, true);
                }),
                failed);
}

void HttpConnector::createUser(const Ref<FirstLoginInfo>& info, UserLoginDone callback, Callback failed) {
    sendRequest(PacketUtil::createWithObject(Constants::GENERAL_CREATE_USER, WireValue(info)),
                whileAlive([this, callback, failed](const WireValue& answer) {
                    // The last argument is false: a new user is not checked for a running play,
                    // and a demand for a country goes to the callback as a plain code.
                    handleUserLogin(answer, callback, failed, false);
                }),
                failed);
}

void HttpConnector::getFirstChargeBonusInfo(Answer callback) {
    sendRequest(PacketUtil::create(Constants::PACKET_FIRST_CHARGE_CAMPAIGN), std::move(callback));
}

// Element 0 decides: a UserData record means success, an integer is a code, and anything else is a
// mismatch. Neither callback nor failed runs when a play resumes or a country has to be registered
// first.
void HttpConnector::handleUserLogin(const WireValue& answer, const UserLoginDone& callback,
                                    const Callback& failed, bool isLogin) {
    if (!answer.is(WireValue::Kind::List)) throw ResponseMismatchError("response " + answer.describe());
    const auto& first = answer.element(0);
    if (const auto user = first.recordAs<UserData>()) {
        // Comes before the dialog and the callback, since whatever they start reads the user from
        // the wrapper, as the web pages do for the account id.
        UserDataWrapper::init(user);
        if (isLogin && answer.element(1).recordAs<CranePlayStartInfo>()) {
            // A play of this account still runs: it resumes, and the login notices are skipped.
            showMessage(
                ConnectorShell::TYPE_MESSAGE, GameSetting::getUIText("play.resume"),
                [this, answer](int) {
                    if (shell.resumePlay) {
                        shell.resumePlay(answer.element(1), answer.element(2), answer.element(3),
                                         answer.element(4));
                    }
                },
                GameSetting::getUIText("play.resume.yesbtn"));
            return;
        }
        callback(Constants::RESPONSE_LOGIN_SUCCESS, answer.element(1), answer.element(2), answer.element(3));
        return;
    }
    if (!first.is(WireValue::Kind::Integer)) throw ResponseMismatchError("response[0] " + first.describe());
    const auto code = first.integer();
    trace(fmt::format("login response:{}", code));
    if (isLogin && code == Constants::RESPONSE_LOGIN_NEED_REGIST_COUNTRY) {
        const auto countries = answer.element(1).recordsOf<CountryInfo>();
        const auto preset = answer.element(2).isNull() ? 0 : answer.element(2).integer();
        if (shell.registerCountry) {
            // Once the country is registered the whole login is sent again, with the same two
            // callbacks.
            shell.registerCountry(countries, preset,
                                  whileAlive([this, callback, failed] { loginUser(callback, failed); }));
        }
        return;
    }
    // Every other code reaches the callback with empty values in place of the three elements, so
    // the callback must look at the code first.
    callback(code, {}, {}, {});
}

}  // namespace zubrix
