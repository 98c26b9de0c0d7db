#pragma once

#include <string_view>

#include "data/compati/WireValue.h"

namespace zubrix {
struct GameDef;
}

namespace zubrix::devserver {

class PacketRouter;
class Script;
class State;
struct Account;

// What a login hands out besides the user: the administrator's messages, the presents and the login
// bonuses. Presents and bonuses wait as gifts until the client reports them shown, with packet 28; that
// report adds them to the account and answers with the new coins, ticket count and crane items. A gift that
// was never reported is listed again at the next login. Mission prizes are gifts too, but the missions list
// and report them (Missions).
//
// The sample: a welcome message and a guide, each once an account; a welcome present once an account; and
// every login bonus of the setting file once a day of the server's clock: a day count that goes on from
// the day it reached, or the weekday's prize. Only while the script turns notices on.
class Notices {
public:
    Notices(State& state, Script& script, Ref<const GameDef> definitions);

    // Wraps the handlers of packets 10 and 11, which must be installed, so that a login's answer carries
    // the notices, and adds packet 28.
    void install(PacketRouter& router);

    // The three lists of a login: messages, presents, login bonuses.
    WireValue::List forLogin(const Account& account, std::string_view language);
    // Adds the waiting gifts to the account, the mission prizes or the others: the answer of packets 28
    // and 42.
    WireValue receive(const Account& account, bool missionPrizes = false);

private:
    void handOut(const Account& account, std::string_view language, WireValue::List& messages);

    State& state;
    Script& script;
    Ref<const GameDef> definitions;
};

}  // namespace zubrix::devserver
