#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>

#include "data/compati/WireValue.h"
#include "devserver/PlayEvent.h"

namespace zubrix::devserver {

class Catalogue;
class PacketRouter;
class Script;
class State;
struct Account;

// The crane play as the server owns it: the start on a prize service with its refusals, the opening, the
// position fix and resets, each credit with its charge and roulette, the items, the results that hand out
// prizes, the continue and the end, and the resume of a running play at login.
//
// States time out on the server's clock (Script::nowMs) whenever a packet or a login looks at the play,
// so a play left alone ends as surely as one that is watched. A credit is charged when it starts, once:
// a resent request gets its stored answer from the session and never reaches these rules twice.
class CranePlays {
public:
    // How long each state lasts; a credit's result may come `RESULT_GRACE_MS` after its time.
    static constexpr std::int32_t OPENING_MS = 120000;
    static constexpr std::int32_t POSITION_FIX_MS = 30000;
    static constexpr std::int32_t CREDIT_MS = 30000;
    static constexpr std::int32_t RESULT_GRACE_MS = 30000;
    static constexpr std::int32_t CONTINUE_MS = 20000;
    static constexpr std::int32_t CHARGE_MS = 180000;
    // Position resets a play may ask for before its first credit.
    static constexpr std::int32_t POSITION_RESETS = 2;

    CranePlays(State& state, const Catalogue& catalogue, Script& script)
        : state(state), catalogue(catalogue), script(script) {}

    // Puts the catalogue's stock into a state that has none, and adds the packets of the play.
    void install(PacketRouter& router);

    // The running play of the account as the login's resume form gives it after the user: the play's
    // record, the tickets, the recommendations and the discounts to unlock. Nothing when none runs.
    std::optional<WireValue::List> resume(const Account& account, std::string_view language);

    // Hears what each play does, inside the packet that did it; set before the server starts.
    void setListener(PlayListener listener) { this->listener = std::move(listener); }

private:
    State& state;
    const Catalogue& catalogue;
    Script& script;
    PlayListener listener;
    // One play's rules run at a time.
    std::mutex mutex;
};

}  // namespace zubrix::devserver
