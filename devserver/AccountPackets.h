#pragma once

namespace zubrix::devserver {

class PacketRouter;
class State;

// The session packets of the account: the user login (10), the account creation (11) and the country
// registration (29).
class AccountPackets {
public:
    static void install(PacketRouter& router, State& state);
};

}  // namespace zubrix::devserver
