#pragma once

#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/VtvServletConstants.h"
#include "devserver/ServletRequest.h"
#include "devserver/Sessions.h"

namespace zubrix::devserver {

class State;

// What the login-time servlets decide: a new device identifier, the entrance login that opens a session,
// and the takeover of an account by another device. The servlets turn the outcomes into answers.
class Login {
public:
    using Constants = VtvServletConstants;

    enum class EntranceCode {
        Ok = Constants::ENTRANCE_RESPONSE_OK,
        Redirect = Constants::ENTRANCE_RESPONSE_REDIRECT,
        // The client's codec version ("c") is not CompatibleDataIO::CURRENT_VERSION.
        NeedUpdate = Constants::ENTRANCE_RESPONSE_NEED_UPDATE,
        UserDisabled = Constants::ENTRANCE_RESPONSE_USER_DISABLE,
    };
    enum class TakeoverCode {
        Success = Constants::TAKEOVER_RESPONSE_SUCCESS,
        NoUser = Constants::TAKEOVER_RESPONSE_NO_USER,
        NoPassword = Constants::TAKEOVER_RESPONSE_NO_PASSWORD,
        InvalidPassword = Constants::TAKEOVER_RESPONSE_INVALID_PASSWORD,
        // The account has never played this edition; the client may confirm with "n" = "1".
        NoPlayHere = Constants::TAKEOVER_RESPONSE_NO_2D_PLAY,
        SameUser = Constants::TAKEOVER_RESPONSE_SAME_USER,
    };

    struct Entrance {
        EntranceCode code = EntranceCode::Ok;
        // Redirect.
        std::string redirectHost;
        std::string otherCountryHost;
        // UserDisabled.
        std::string message;
        // Ok.
        int settingVersion = 0;
        Session session;
        bool accountExists = false;
    };

    struct Takeover {
        TakeoverCode code = TakeoverCode::NoUser;
        // The account's new device identifier, on success.
        std::string uiid;
    };

    Login(State& state, Sessions& sessions) : state(state), sessions(sessions) {}

    // "uiid": "p" platform, "d" device model.
    std::string newDevice(const ServletRequest& request);
    // "entrance": a scripted redirect, unless "n" forbids it; then the device "u" of the client of codec
    // version "c". A device identifier of the right length that this server has not issued, as after its
    // state was wiped, is taken on.
    Entrance entrance(const ServletRequest& request);
    // "takeover": the account of mail "em" and password "pw" moves to a new device identifier.
    Takeover takeover(const ServletRequest& request);

private:
    State& state;
    Sessions& sessions;
};

}  // namespace zubrix::devserver
