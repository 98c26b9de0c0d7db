#pragma once

namespace zubrix::devserver {

class Catalogue;
class PacketRouter;
class Script;
class State;

// The packets of the prize list: its header (36), all services (37), the services of one category (38)
// and the held tickets (25).
class ListPackets {
public:
    static void install(PacketRouter& router, State& state, const Catalogue& catalogue, Script& script);
};

}  // namespace zubrix::devserver
