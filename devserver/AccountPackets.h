#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "data/compati/WireValue.h"

namespace zubrix::devserver {

class Catalogue;
class PacketRouter;
class Script;
class State;
struct Account;

// The session packets of the account: the user login (10), the account creation (11), the country
// registration (29), the push token (23) and switches (32), the attribution identifier (33), and the
// balances (26) and merge check (27). A new account gets free coins, tickets and items to play with; while
// the script's tutorials are on it starts in the first-play tutorial, with its tutorial tickets.
class AccountPackets {
public:
    // The elements after the user in the login's resume form, for an account with a running play.
    using Resume =
        std::function<std::optional<WireValue::List>(const Account& account, std::string_view language)>;

    static void install(PacketRouter& router, State& state, const Catalogue& catalogue, Script& script,
                        Resume resume);
    // What every new account gets to play with; the tickets that expire count from `nowMs`.
    static void giveStartingGrants(State& state, std::int64_t accountId, std::int64_t nowMs);
};

}  // namespace zubrix::devserver
