// A play's credits: the charge of each with its ticket or coins and its roulette, the continue question's
// modes, the crane's descent and the uploaded positions.
#include <algorithm>
#include <stdexcept>

#include "data/compati/Packet.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/def/TicketDef.h"
#include "data/compati/record/CraneObjMoveDataC2S.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "devserver/CatalogueWire.h"
#include "devserver/CranePlayRules.h"
#include "devserver/CranePlays.h"
#include "devserver/Script.h"
#include "devserver/Sessions.h"

namespace zubrix::devserver {
namespace {

using Constants = VtvServletConstants;

// Modes of packet 15.
constexpr std::int32_t MODE_END = 0;
constexpr std::int32_t MODE_CONTINUE = 1;
constexpr std::int32_t MODE_EXTEND = 2;
// MODE_EXTEND gives more time to pay once a credit has been played; this mode does so before the
// first credit and gives up the remaining position resets.
constexpr std::int32_t MODE_EXTEND_BEFORE = 3;

}  // namespace

// Takes the first credit of a play, so it is accepted only while the positions are being fixed or
// the first charge is awaited. In another state it answers that state and charges nothing, which
// keeps a packet sent twice from paying twice: the first one has already moved the play to
// STATE_PLAYING.
WireValue CranePlayRules::playStart(const Session& session, const Packet& packet) {
    const auto account = accountOf(session);
    auto play = running(account.id);
    if (!play) return stateAnswer(States::STATE_FINISH, 0);
    const auto current = play->info->state;
    if (current != States::STATE_WAIT_POS_FIX && current != States::STATE_WAIT_CHARGE_INIT)
        return stateOf(*play);
    return startCredit(account, *play, firstInt(packet));
}

// Looks the play up by the id in the packet, not as the account's running one, so a packet for an
// earlier play cannot touch a newer one. An unknown play, another account's or an ended one is
// answered as finished with no time left.
WireValue CranePlayRules::playContinue(const Session& session, const Packet& packet) {
    const auto account = accountOf(session);
    const auto& arguments = packet.payloadInt.value_or(std::vector<std::int32_t>{});
    if (arguments.size() < 2) throw std::invalid_argument("a continue names its play and mode");
    auto play = playOf(account.id, arguments[0]);
    if (!play || !play->play.running) return stateAnswer(States::STATE_FINISH, 0);
    const auto current = play->info->state;
    switch (arguments[1]) {
        // The end is accepted in whatever state the running play is in, even during a credit.
        case MODE_END: finish(*play); return stateOf(*play);
        case MODE_CONTINUE:
            // Both waits after a credit may pay for the next one. A repeated packet finds
            // STATE_PLAYING and only gets the state back.
            if (current != States::STATE_WAIT_CONTINUE && current != States::STATE_WAIT_CHARGE)
                return stateOf(*play);
            return startCredit(account, *play, arguments.size() > 2 ? arguments[2] : 0);
        case MODE_EXTEND:
            // STATE_WAIT_CHARGE is accepted too, so asking again restarts the full CHARGE_MS from
            // now instead of adding to what is left.
            if (current == States::STATE_WAIT_CONTINUE || current == States::STATE_WAIT_CHARGE) {
                enter(*play, States::STATE_WAIT_CHARGE, CranePlays::CHARGE_MS);
                save(*play);
            }
            return stateOf(*play);
        case MODE_EXTEND_BEFORE:
            if (current == States::STATE_WAIT_POS_FIX || current == States::STATE_WAIT_CHARGE_INIT) {
                // Leaving STATE_WAIT_POS_FIX already makes positionReset refuse; the zero makes
                // the record agree with that.
                play->info->restPosResetNum = 0;
                enter(*play, States::STATE_WAIT_CHARGE_INIT, CranePlays::CHARGE_MS);
                save(*play);
            }
            return stateOf(*play);
        default: return stateOf(*play);
    }
}

WireValue CranePlayRules::craneDown(const Session& session) {
    auto play = running(accountOf(session).id);
    // The bit lets the descent count once per credit: a second packet would otherwise move the
    // deadline later and log the descent again. startCredit clears it for the next credit, and
    // result() reads it to tell whether an item's result also ends the credit.
    if (play && play->info->state == States::STATE_PLAYING &&
        !(play->info->bitState & CranePlayStartInfo::BIT_DOWNED_CRANE)) {
        play->info->bitState |= CranePlayStartInfo::BIT_DOWNED_CRANE;
        // restOf now gives 0, but expire and result() add RESULT_GRACE_MS while the state is
        // STATE_PLAYING, so the result is still accepted for that long from this moment.
        play->play.deadlineMs = now;
        save(*play);
        logs.add(*play->info, PlayLogs::CRANE_DOWN, now);
    }
    return WireValue::List{};
}

WireValue CranePlayRules::positions(const Session& session, const Packet& packet) {
    auto play = running(accountOf(session).id);
    const auto upload = packet.payloadObj0.recordAs<CraneObjMoveDataC2S>();
    if (!play || !upload || !upload->posDatas) return WireValue::List{};
    auto& info = *play->info;
    for (const auto& snapshot : *upload->posDatas) {
        // Sequence numbers must rise. With 7 already kept, an upload of 6, 7 and 8 applies only 8,
        // so a late or repeated upload cannot put bodies back to an older pose.
        if (!snapshot || snapshot->sequence <= info.sequenceObjMove) continue;
        info.sequenceObjMove = snapshot->sequence;
        // The log is given the snapshot's whole list, before the loop below leaves out the crane
        // and the model ids that have no spot.
        logs.moved(info, snapshot->sequence,
                   snapshot->posDatas.value_or(std::vector<Ref<CraneObjPosDataSimple>>{}), now);
        for (const auto& pose : snapshot->posDatas.value_or(std::vector<Ref<CraneObjPosDataSimple>>{})) {
            // Spots are matched by model id. A crane part keeps the place that newRecord gave it,
            // and a pose whose id has no spot, such as a bomb's, changes nothing.
            for (auto& spot : *info.posDatas) {
                if (!pose || spot->mid != pose->mid || spot->type == ZubrixConstants::OBJ_TYPE_CRANE)
                    continue;
                spot->x = pose->x;
                spot->y = pose->y;
                spot->rot = pose->rot;
                spot->rotVel = pose->rotVel;
            }
        }
    }
    save(*play);
    return WireValue::List{};
}

// Refusals come first and leave the play's record as it was, so the player may pay in another way
// while the wait lasts. Only when the charge has succeeded are the ticket, the counters and the
// state changed, and they are saved together at the end.
WireValue CranePlayRules::startCredit(const Account& account, Running& play, std::int32_t ticketId) {
    if (script.maintenance()) return WireValue::List{Constants::RESPONSE_ERR_BY_MAINTENANCE};
    auto& info = *play.info;
    // An id of 0 or less means payment in coins. A positive id that the catalogue does not know
    // leaves this null and is refused below, so it does not fall back to coins.
    const auto* ticket = ticketId > 0 ? catalogue.ticket(ticketId) : nullptr;
    // A free-until-a-prize ticket is given up once. While its id is locked in this play, further
    // credits with it need none in the account and take none; settle clears the lock when a prize
    // is won.
    const bool ticketFree =
        ticket && ticket->type == TicketDef::TYPE_FREE_UNTIL_GET_PRIZE && play.lockedTicket == ticket->id;
    if (ticketId > 0 && (!ticket || (!ticketFree && state.tickets(account.id)[ticketId] <= 0)))
        return WireValue::List{Constants::RESPONSE_ERR_TICKET_NONE,
                               CatalogueWire::tickets(state, account.id)};
    // A ticket's discount could exceed the price; it never adds coins.
    const std::int64_t cost = !ticket                 ? info.price
                              : ticket->discount == 0 ? 0
                                                      : std::max(0, info.price - ticket->discount);
    if (!state.charge(account.id, cost)) {
        // The balance is read again for the answer, as the account passed in is a copy from the
        // start of the request.
        const auto balance = state.account(account.id).value_or(account);
        return WireValue::List{Constants::RESPONSE_ERR_NOT_ENOUGH_MONEY,
                               static_cast<std::int32_t>(balance.paidCoins),
                               static_cast<std::int32_t>(balance.freeCoins)};
    }
    if (ticket && !ticketFree) {
        state.addTickets(account.id, ticket->id, -1);
        if (ticket->type == TicketDef::TYPE_FREE_UNTIL_GET_PRIZE) play.lockedTicket = ticket->id;
    }
    tell(account.id, PlayEvent::CREDIT);
    if (ticket) tell(account.id, PlayEvent::TICKET_USED);
    if (cost > 0) tell(account.id, PlayEvent::COINS_SPENT, static_cast<int>(cost));
    // Spending may have unlocked the service's discount; the result announces the new price.
    const auto* service = catalogue.service(info.z2d_serviceId);
    // The cost was fixed above from the old price, so a changed price first counts for the next
    // credit.
    if (service) info.price = CatalogueWire::price(state, catalogue, *service, account.id);
    // Raised before the roulette is chosen, so the first credit is number 1. playNum runs through
    // the whole play, while settle sets playNumUntilGet back to 0 at a prize.
    ++info.playNum;
    ++info.playNumUntilGet;
    info.ticketId = ticketId;
    info.bitState &= ~CranePlayStartInfo::BIT_DOWNED_CRANE;
    if (const auto* machine = catalogue.machine(info.crane_game_def_id))
        info.restItemNumByCredit = machine->itemsByCredit;
    // Effects may be used again in each credit, but usedItemIds is left alone, so a given item
    // stays usable once per play.
    info.usedItemEffectByCredit->clear();
    applyRoulette(info, rouletteOf(info.playNum));
    if (info.rouletteWin != ZubrixConstants::ROULETTE_LOSE) tell(account.id, PlayEvent::ROULETTE_WON);
    // This must precede the answer, which reads restTime_ms as set here.
    enter(play, States::STATE_PLAYING,
          state.inTutorial(account.id) ? CranePlays::TUTORIAL_CREDIT_MS : CranePlays::CREDIT_MS);
    save(play);
    logs.creditStarted(info, now);
    return WireValue::List{States::STATE_PLAYING,
                           info.restTime_ms,
                           static_cast<std::int32_t>(info.rouletteWin),
                           info.prizeFallTime,
                           info.craneSideSpeed,
                           info.pushStressSp,
                           info.pushStressTime,
                           static_cast<std::int32_t>(info.rouletteWinFrameNum)};
}

// Replaces the four roulette values together. A new record starts with LOSE, startCredit sets the
// credit's own outcome, and the arm power item overwrites it with WIN.
void CranePlayRules::applyRoulette(CranePlayStartInfo& info, const Roulette& roulette) {
    info.rouletteWin = roulette.outcome;
    info.rouletteWinFrameNum = roulette.frames;
    info.prizeFallTime = roulette.fallTime;
    info.craneSideSpeed = roulette.sideSpeed;
}

const CranePlayRules::Roulette& CranePlayRules::rouletteOf(std::int32_t credit) {
    if (const auto forced = script.forcedRoulette()) return *forced ? WIN : LOSE;
    // The double multiple must be tested first, as it is also a multiple of the single one. If
    // ROULETTE_WIN_EVERY were 5, credits 5 and 15 would win and credits 10 and 20 would win
    // greatly.
    if (credit % (2 * Catalogue::ROULETTE_WIN_EVERY) == 0) return GREAT_WIN;
    return credit % Catalogue::ROULETTE_WIN_EVERY == 0 ? WIN : LOSE;
}

}  // namespace zubrix::devserver
