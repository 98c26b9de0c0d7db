// The results of a credit and of an item: the prizes that reached the goal, what comes after, and the
// end of a play whose pictures could not be shown.
#include <algorithm>
#include <stdexcept>

#include "data/compati/Packet.h"
#include "data/compati/record/CranePlayResultData.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "devserver/CatalogueWire.h"
#include "devserver/CranePlayRules.h"
#include "devserver/CranePlays.h"
#include "devserver/Script.h"
#include "devserver/Sessions.h"

namespace zubrix::devserver {
namespace {

// Flags of a result's answer.
constexpr std::int32_t RESULT_COUNTED = 1;
// The flags are bits. A result is either counted or late, and maintenance may join both: 1 + 4 = 5
// is counted during maintenance, 2 + 4 = 6 is late during it.
constexpr std::int32_t RESULT_LATE = 2;
constexpr std::int32_t RESULT_MAINTENANCE = 4;
// What the result's [1] says of the play, with RESULT_COUNTED.
constexpr std::int32_t ALL_PRIZES_WON = 0;
constexpr std::int32_t ENDS_AFTER_THIS_PRIZE = -1;
constexpr std::int32_t GOES_ON = 1;
// Minutes until a maintenance stop: none planned, or now.
constexpr std::int32_t NO_STOP = -1;
constexpr std::int32_t STOP_NOW = 0;

}  // namespace

// Serves the result of a credit and that of an item. A late, repeated or foreign result is not an
// error: it is answered with RESULT_LATE and the play's present state, and no prizes are counted.
// Only a packet without a result record throws.
WireValue CranePlayRules::result(const Session& session, const Packet& packet, bool ofItem) {
    const auto account = accountOf(session);
    const auto report = packet.payloadObj0.recordAs<CranePlayResultData>();
    if (!report) throw std::invalid_argument("a result names its play");
    const bool maintenance = script.maintenance();
    std::int32_t flags = maintenance ? RESULT_MAINTENANCE : 0;
    std::int32_t outcome = GOES_ON;
    auto play = state.play(report->playId);
    std::optional<Running> found;
    // The play is loaded without its time-outs, since the test below applies the same limit as
    // expire. Another account's play is treated like one that does not exist.
    if (play && play->accountId == account.id && !play->detail.empty()) found = load(*play);
    // A counted credit result leaves STATE_PLAYING, so the same result sent again fails here and
    // cannot win its prizes twice.
    if (found && found->play.running && found->info->state == States::STATE_PLAYING &&
        now <= found->play.deadlineMs + CranePlays::RESULT_GRACE_MS) {
        flags |= RESULT_COUNTED;
        const auto& reached = report->modelIds.value_or(std::vector<std::int32_t>{});
        // settle only changes the record in memory; the finish or save below is what stores the
        // prizes.
        outcome = settle(account.id, *found, reached);
        logs.got(*found->info, reached, now);
        logs.add(*found->info, ofItem ? PlayLogs::USE_ITEM_END : PlayLogs::CREDIT_END, now);
        // An item's result normally leaves the credit going with its deadline unchanged. If the
        // crane has already gone down, the credit is over as well and the continue question
        // follows.
        const bool creditOver =
            !ofItem || (found->info->bitState & CranePlayStartInfo::BIT_DOWNED_CRANE) != 0;
        // Maintenance ends the play only after the prizes of this result have been counted.
        if (outcome != GOES_ON || maintenance) {
            finish(*found);
        } else if (creditOver) {
            enter(*found, States::STATE_WAIT_CONTINUE, CranePlays::CONTINUE_MS);
            save(*found);
        } else {
            save(*found);
        }
    } else {
        flags |= RESULT_LATE;
        if (found) {
            // Ends the play if its time has run out. One that is waiting for the continue answer
            // within its time stays running, and its state and rest are reported below.
            expire(*found);
            if (found->play.running && found->info->state == States::STATE_PLAYING) finish(*found);
        }
    }
    const auto balance = state.account(account.id).value_or(account);
    const auto stateNow = found ? found->info->state : static_cast<std::int8_t>(States::STATE_FINISH);
    const auto rest = found && found->play.running ? restOf(*found) : 0;
    WireValue::List answer{flags,
                           outcome,
                           static_cast<std::int32_t>(stateNow),
                           rest,
                           static_cast<std::int32_t>(balance.paidCoins),
                           static_cast<std::int32_t>(balance.freeCoins),
                           CatalogueWire::tickets(state, account.id)};
    // An item's answer stops at [6], the tickets.
    if (!ofItem) {
        // Always all nine: a missing [7] would warn of maintenance, a missing [8] make the play free.
        answer.emplace_back(maintenance ? STOP_NOW : NO_STOP);
        answer.emplace_back(found ? found->info->price : 0);
    }
    return answer;
}

// Works on the reported model ids in turn and ignores those that match no prize or obstacle of
// this play. The caller must save the record afterwards.
std::int32_t CranePlayRules::settle(std::int64_t accountId, Running& play,
                                    const std::vector<std::int32_t>& modelIds) {
    auto& info = *play.info;
    int prizes = 0;
    int obstacles = 0;
    for (const auto mid : modelIds) {
        // Counts prize spots only, because the crane's spots have no entry in prizes or
        // gotPrizeStates. newRecord fills these lists in the same order, so model id 11 is index 0
        // and 12 is index 1.
        std::size_t index = 0;
        for (const auto& spot : *info.posDatas) {
            if (spot->type == ZubrixConstants::OBJ_TYPE_OBSTACLE && spot->mid == mid) ++obstacles;
            if (spot->type != ZubrixConstants::OBJ_TYPE_PRIZE) continue;
            // A won prize's byte holds its model id, which is 11 or more, so 0 means still in the
            // machine. An id listed twice, or reported again in a later credit, therefore takes
            // stock only once.
            if (spot->mid == mid && info.gotPrizeState(index) == 0) {
                (*info.gotPrizeStates)[index] = static_cast<std::uint8_t>(mid);
                state.takeStock((*info.prizes)[index]->id);
                ++prizes;
            }
            ++index;
        }
    }
    if (obstacles > 0) tell(accountId, PlayEvent::OBSTACLE_WON, obstacles);
    // Without a prize the ticket lock, the tutorial and the count of credits since the last prize
    // all stay as they are.
    if (prizes == 0) return GOES_ON;
    tell(accountId, PlayEvent::PRIZE_WON, prizes);
    // The first prize ends the account's tutorial.
    state.setInTutorial(accountId, false);
    info.playNumUntilGet = 0;
    // From here on, the same free-until-a-prize ticket needs another one from the account.
    play.lockedTicket = 0;
    const auto& got = *info.gotPrizeStates;
    if (std::all_of(got.begin(), got.end(), [](std::uint8_t byte) { return byte > 0; }))
        return ALL_PRIZES_WON;
    // Both this ending and ALL_PRIZES_WON make result() finish the play; they differ only in what
    // the client is told.
    return info.bitState & CranePlayStartInfo::BIT_ONE_FINISH_MODE ? ENDS_AFTER_THIS_PRIZE : GOES_ON;
}

// Ends the named play in whatever state it is in. The answer is the same empty list when there was
// nothing to end.
WireValue CranePlayRules::endByImageError(const Session& session, const Packet& packet) {
    auto play = playOf(accountOf(session).id, firstInt(packet));
    if (play && play->play.running) finish(*play);
    return WireValue::List{};
}

}  // namespace zubrix::devserver
