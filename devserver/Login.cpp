/*
 * Decides the outcome of the login-time requests from their fields and the state, and leaves the
 * wire form to the servlets. The checks run in a fixed order and the first that fails sets the
 * code, so a session is opened or an account moved only after the checks before it have passed.
 */
#include "devserver/Login.h"

#include <charconv>
#include <stdexcept>

#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

constexpr const char* DISABLED_TEXT = "This account has been suspended.";

// The whole text must be a number. "12x" parses to 12 but stops early, so it gives the fallback,
// as does an empty text.
int number(const std::string& text, int fallback) {
    int value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

std::string Login::newDevice(const ServletRequest& request) {
    return state.addDevice(number(request.field("p"), 0), request.field("d"));
}

Login::Entrance Login::entrance(const ServletRequest& request) {
    Entrance outcome;
    // Comes first, so that a redirected client leaves no trace in the state.
    if (!request.fault.redirectHost.empty() && !request.has("n")) {
        outcome.code = EntranceCode::Redirect;
        outcome.redirectHost = request.fault.redirectHost;
        outcome.otherCountryHost = request.fault.otherCountryHost;
        return outcome;
    }
    if (number(request.field("c"), 0) != CompatibleDataIO::CURRENT_VERSION) {
        outcome.code = EntranceCode::NeedUpdate;
        return outcome;
    }
    const auto uiid = request.field("u");
    if (uiid.size() != static_cast<std::size_t>(Constants::UIID_LENGTH))
        throw std::invalid_argument("the device identifier has the wrong length");
    // Precedes the account lookup, so the device is known even when it has no account yet; that
    // case still logs in, with accountExists false.
    state.adoptDevice(uiid, number(request.field("p"), 0), "");
    const auto account = state.accountOfDevice(uiid);
    // Tested before the session is opened, so a barred account gets none.
    if (account && account->disabled) {
        outcome.code = EntranceCode::UserDisabled;
        outcome.message = DISABLED_TEXT;
        return outcome;
    }
    outcome.settingVersion = state.settingVersion();
    outcome.session = sessions.open(uiid, request.field("l"));
    outcome.accountExists = account.has_value();
    return outcome;
}

Login::Takeover Login::takeover(const ServletRequest& request) {
    Takeover outcome;
    const auto account = state.accountOfMail(request.field("em"));
    // The outcome starts as NoUser, so an unknown mail needs no code set.
    if (!account) return outcome;
    if (!account->hasPassword) {
        outcome.code = TakeoverCode::NoPassword;
    } else if (!state.checkPassword(account->id, request.field("pw"))) {
        outcome.code = TakeoverCode::InvalidPassword;
    } else if (const auto current = state.accountOfDevice(request.field("u"));
               current && current->id == account->id) {
        // Reached with the right password; the account stays on its device and no identifier is
        // issued.
        outcome.code = TakeoverCode::SameUser;
    } else if (state.playCount(account->id) == 0 && request.field("n") != "1") {
        outcome.code = TakeoverCode::NoPlayHere;
    } else {
        outcome.code = TakeoverCode::Success;
        outcome.uiid = state.moveToNewDevice(account->id, number(request.field("p"), 0), request.field("d"));
    }
    return outcome;
}

}  // namespace zubrix::devserver
