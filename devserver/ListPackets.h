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
    // While the script's guides are on: the plays after which an account is asked once for a review, and
    // once to register a card.
    static constexpr int REVIEW_AFTER_PLAYS = 3;
    static constexpr int CARD_GUIDE_AFTER_PLAYS = 5;

    static void install(PacketRouter& router, State& state, const Catalogue& catalogue, Script& script);
};

}  // namespace zubrix::devserver
