#pragma once

namespace zubrix::devserver {

class PacketRouter;
class State;

// The session packets of the account: the user login (10), the account creation (11), the country
// registration (29), the push token (23) and switches (32), the attribution identifier (33), and the
// balances (26) and merge check (27).
class AccountPackets {
public:
    static void install(PacketRouter& router, State& state);
};

}  // namespace zubrix::devserver
