#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/compati/CranePlayInfo.h"
#include "data/compati/WireValue.h"
#include "data/compati/ZubrixConstants.h"
#include "devserver/Catalogue.h"
#include "devserver/PlayEvent.h"
#include "devserver/PlayLogs.h"
#include "devserver/State.h"

namespace zubrix {

struct CranePlayStartInfo;
struct Packet;

namespace devserver {

class Script;
struct Session;

// The rules of CranePlays for one request, on the play records that the state keeps: the start and its
// refusals, the opening and the position fix (CranePlayStart.cpp), the credits and the moves
// (CranePlayCredits.cpp), the items (CranePlayItems.cpp), the results (CranePlayResults.cpp), and the
// records with their time-outs (CranePlayRules.cpp). The caller holds the lock of the plays.
class CranePlayRules {
public:
    // A running play with its record. `lockedTicket` is a free-until-a-prize ticket already given in this
    // play.
    struct Running {
        Play play;
        Ref<CranePlayStartInfo> info;
        std::int32_t lockedTicket = 0;
    };

    // A request sees one instant of the clock, so that what it enters and what it reports agree.
    CranePlayRules(State& state, const Catalogue& catalogue, Script& script, const PlayListener& listener);

    // --- The records (CranePlayRules.cpp) ---
    Account accountOf(const Session& session);
    // The account's running play, with its time-outs applied; nothing once it has ended.
    std::optional<Running> running(std::int64_t accountId);
    // The account's play of this id, running or ended, with its time-outs applied.
    std::optional<Running> playOf(std::int64_t accountId, std::int64_t playId);
    std::int32_t restOf(const Running& running);
    WireValue::List stateOf(const Running& running);

    // --- The start (CranePlayStart.cpp) ---
    WireValue selectPrizePlay(const Session& session, const Packet& packet);
    // A player in the tutorial follows its guide pages before the first credit.
    std::int32_t positionFixMs(std::int64_t accountId);
    WireValue prePlayEnd(const Session& session, const Packet& packet);
    WireValue positionReset(const Session& session);
    std::optional<WireValue::List> resume(const Account& account, std::string_view language);

    // --- Credits and moves (CranePlayCredits.cpp) ---
    WireValue playStart(const Session& session, const Packet& packet);
    WireValue playContinue(const Session& session, const Packet& packet);
    // The crane has started down: the credit's time is over, and its result may still come.
    WireValue craneDown(const Session& session);
    // Keeps the latest pose of each body, so that a resumed play stands where it was left.
    WireValue positions(const Session& session, const Packet& packet);

    // --- Items (CranePlayItems.cpp) ---
    WireValue itemUse(const Session& session, const Packet& packet);

    // --- Results (CranePlayResults.cpp) ---
    // Packets 14 and 19. Only prizes of the machine that are still in it count; each is won once.
    WireValue result(const Session& session, const Packet& packet, bool ofItem);
    WireValue endByImageError(const Session& session, const Packet& packet);

private:
    using States = CranePlayInfo;

    // The credit parameters of each roulette outcome: winning slots, the catch's fall step, the side drift.
    struct Roulette {
        std::int8_t outcome;
        std::int8_t frames;
        std::int32_t fallTime;
        std::int32_t sideSpeed;
    };
    static constexpr Roulette LOSE{ZubrixConstants::ROULETTE_LOSE, 2, 120, -2};
    static constexpr Roulette WIN{ZubrixConstants::ROULETTE_WIN, 6, 100000, 1};
    static constexpr Roulette GREAT_WIN{ZubrixConstants::ROULETTE_GREAT_WIN, ZubrixConstants::ROULETTE_NUM,
                                        100000, 1};

    // Model ids: the crane's parts, then the prizes, then bombs, all within a signed byte.
    static constexpr std::int8_t FIRST_CRANE_MID = 1;
    static constexpr std::int8_t FIRST_PRIZE_MID = 11;
    static constexpr std::int8_t FIRST_BOMB_MID = 90;

    static WireValue::List stateAnswer(std::int32_t state, std::int32_t restMs);
    static std::int32_t firstInt(const Packet& packet);
    // Other accounts' plays on the service that are still running once their time-outs are applied. A play
    // that these rules have not recorded counts as running.
    int othersPlaying(const Catalogue::Service& service, std::int64_t accountId);
    Running load(const Play& play);
    void save(Running& running);
    void enter(Running& running, std::int32_t next, std::int32_t durationMs);
    void finish(Running& running);
    // A state whose time is over ends the play; a credit's only once its result can no longer come.
    void expire(Running& running);
    void tell(std::int64_t accountId, PlayEvent event, int amount = 1) const;

    Ref<CranePlayStartInfo> newRecord(const Account& account, const Catalogue::Service& service,
                                      std::string_view language);

    static void applyRoulette(CranePlayStartInfo& info, const Roulette& roulette);
    // Forced by the script, else every ROULETTE_WIN_EVERY-th credit of a play wins, and every second win of
    // those is great.
    const Roulette& rouletteOf(std::int32_t credit);
    // Packets 21 and 15 mode 1: takes the ticket or the coins of one credit, and starts it.
    WireValue startCredit(const Account& account, Running& play, std::int32_t ticketId);

    WireValue effectOf(const Catalogue::Item& item, CranePlayStartInfo& info);

    // Hands out the prizes that reached the goal; what the result's [1] says of the play.
    std::int32_t settle(std::int64_t accountId, Running& play, const std::vector<std::int32_t>& modelIds);

    State& state;
    const Catalogue& catalogue;
    Script& script;
    const PlayListener& listener;
    PlayLogs logs;
    const std::int64_t now;
};

}  // namespace devserver
}  // namespace zubrix
