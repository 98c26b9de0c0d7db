#pragma once

#include <cstdint>
#include <vector>

#include "data/compati/WireValue.h"
#include "devserver/PlayEvent.h"

namespace zubrix {
struct GameDef;
struct MissionDef;
}  // namespace zubrix

namespace zubrix::devserver {

class Notices;
class PacketRouter;
class Script;
class State;
struct Account;

// The missions of the setting file, advanced by what the account's plays do: credits, tickets, coins,
// roulette wins, items, prizes and obstacles won. A mission belongs to the group of its id's hundreds
// (mission 102 to group 1); a daily group starts afresh each day of the server's clock, a weekly one each
// week, the others never. A mission that reaches its goal is cleared, and its prize waits as a gift until
// the client reports it seen with packet 42; a mission that asks to clear the others of its group counts
// them as they clear.
//
// Packet 41 answers [the waiting mission prizes, the progress of each group by group id].
class Missions {
public:
    // The prize of a mission, by its difficulty: coins, a free play ticket, an arm-power item.
    static constexpr int PRIZE_COINS = 30;
    static constexpr int PRIZE_TICKET = 1;
    static constexpr int PRIZE_ITEM = 1;

    Missions(State& state, Script& script, Notices& notices, Ref<const GameDef> definitions);

    // Adds packets 41 and 42.
    void install(PacketRouter& router);
    // What CranePlays hears of a play.
    void record(std::int64_t accountId, PlayEvent event, int amount);
    // Packet 41's answer.
    WireValue progress(const Account& account);

private:
    std::int64_t periodOf(int groupId) const;
    std::vector<Ref<MissionDef>> missionsOf(int groupId) const;
    void clear(std::int64_t accountId, const MissionDef& mission, int groupId);

    State& state;
    Script& script;
    Notices& notices;
    Ref<const GameDef> definitions;
};

}  // namespace zubrix::devserver
