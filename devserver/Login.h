#pragma once

#include <string>

#include "devserver/ServletRequest.h"
#include "devserver/Sessions.h"

namespace zubrix::devserver {

class State;

// What the login-time servlets decide: a new device identifier, the entrance login that opens a session,
// and the takeover of an account by another device. The servlets turn the outcomes into answers.
class Login {
public:
    // The codec version that the client sends as "c"; any other makes it update.
    static constexpr int COMPATIBLE_VERSION = 13;

    enum class EntranceCode { Ok = 1, Redirect = 2, NeedUpdate = 3, UserDisabled = 4 };
    enum class TakeoverCode {
        Success = 0,
        NoUser = 1,
        NoPassword = 2,
        InvalidPassword = 3,
        // The account has never played this edition; the client may confirm with "n" = "1".
        NoPlayHere = 4,
        SameUser = 5,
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
