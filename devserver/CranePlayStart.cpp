// The start of a play: its admission on a prize service and the refusals, the new record with the machine's
// spots, the opening, the position fix and its resets, and the resume of a running play at login.
#include <memory>
#include <stdexcept>

#include "data/compati/Packet.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/ServiceInfo.h"
#include "devserver/CatalogueWire.h"
#include "devserver/CranePlayRules.h"
#include "devserver/CranePlays.h"
#include "devserver/Script.h"
#include "devserver/Sessions.h"

namespace zubrix::devserver {
namespace {

using Constants = VtvServletConstants;

// A position reset moves each prize this far sideways, alternating.
constexpr double RESET_SHIFT = 24;

}  // namespace

// Admits a play without charging anything; the first credit is paid in startCredit. The order of
// the tests decides which refusal the client sees when several apply.
WireValue CranePlayRules::selectPrizePlay(const Session& session, const Packet& packet) {
    const auto account = accountOf(session);
    const auto& arguments = packet.payloadInt.value_or(std::vector<std::int32_t>{});
    if (arguments.empty()) throw std::invalid_argument("a play start names its service");
    const auto* service = catalogue.service(arguments[0]);
    // 0 stands for a client that names no discount, and it passes the discount test below.
    const auto discountId = arguments.size() > 1 ? arguments[1] : 0;
    if (!service) return WireValue::List{Constants::RESPONSE_ERR_PERIOD};
    // A client that starts anew has left its earlier play.
    if (auto earlier = running(account.id)) finish(*earlier);
    if (script.maintenance()) return WireValue::List{Constants::RESPONSE_ERR_BY_MAINTENANCE};
    // A limit of 0 or less means none. With a limit of 3, an account that has played three times
    // is refused with the same code as for an unknown service.
    if (service->playLimit > 0 && state.playCount(account.id, service->id) >= service->playLimit)
        return WireValue::List{Constants::RESPONSE_ERR_PERIOD};
    const int stock = CatalogueWire::stockOf(state, *service);
    // Tested apart from the next line, where 0 others against a stock of 0 would be reported as
    // temporarily full.
    if (stock == 0) return WireValue::List{Constants::RESPONSE_ERR_NO_STOCK};
    // Each running play of others holds back one piece of stock. With 2 in stock, one other player
    // leaves room and two do not. The account's own play is not counted.
    if (othersPlaying(*service, account.id) >= stock)
        return WireValue::List{Constants::RESPONSE_ERR_TEMP_FULL};
    // A client that shows a discount the service no longer has must not start at a price it did
    // not announce.
    if (discountId != 0 && discountId != service->discount) {
        const auto inForce = static_cast<std::int32_t>(catalogue.discounts().size());
        return WireValue::List{Constants::RESPONSE_ERR_DISCOUNT_END, inForce};
    }
    const auto price = CatalogueWire::price(state, catalogue, *service, account.id);
    // Any ticket at all lets a player without enough coins in; whether it can pay is settled when
    // the credit starts.
    if (account.paidCoins + account.freeCoins < price && state.tickets(account.id).empty())
        return WireValue::List{Constants::RESPONSE_ERR_NOT_ENOUGH_MONEY};

    // The play is created first because its id is needed for the record. Only the save below
    // stores the record with it.
    Running play{*state.play(state.startPlay(account.id, service->id, States::STATE_PRE_START)),
                 newRecord(account, *service, session.language), 0};
    play.info->playId = static_cast<std::int32_t>(play.play.id);
    enter(play, States::STATE_PRE_START, CranePlays::OPENING_MS);
    save(play);
    return WireValue::List{play.info, CatalogueWire::tickets(state, account.id),
                           CatalogueWire::recommendations(state, catalogue, service->id, session.language),
                           CatalogueWire::discountsToUnlock(state, catalogue, account.id)};
}

std::int32_t CranePlayRules::positionFixMs(std::int64_t accountId) {
    return state.inTutorial(accountId) ? CranePlays::TUTORIAL_POSITION_FIX_MS : CranePlays::POSITION_FIX_MS;
}

WireValue CranePlayRules::prePlayEnd(const Session& session, const Packet& packet) {
    const auto accountId = accountOf(session).id;
    auto play = playOf(accountId, firstInt(packet));
    if (!play) return stateAnswer(States::STATE_FINISH, 0);
    // Only the first packet moves the play on. A repeated one gets the present state back and
    // cannot restart the time for the position fix.
    if (play->info->state == States::STATE_PRE_START) {
        enter(*play, States::STATE_WAIT_POS_FIX, positionFixMs(accountId));
        save(*play);
    }
    return stateOf(*play);
}

// Moves the prizes for a player who is still fixing the position. With no resets left, or in
// another state, only the state is answered.
WireValue CranePlayRules::positionReset(const Session& session) {
    const auto account = accountOf(session);
    auto play = running(account.id);
    if (!play) return stateAnswer(States::STATE_FINISH, 0);
    auto& info = *play->info;
    if (info.state != States::STATE_WAIT_POS_FIX || info.restPosResetNum <= 0) return stateOf(*play);
    --info.restPosResetNum;
    // The count is lowered before its parity is used. Starting from 3 resets, the shifts are +24,
    // -24 and +24, so the prizes swing between two places and do not wander off.
    const double shift = info.restPosResetNum % 2 == 0 ? RESET_SHIFT : -RESET_SHIFT;
    for (auto& spot : *info.posDatas)
        if (spot->type == ZubrixConstants::OBJ_TYPE_PRIZE) spot->x += shift;
    // Each reset starts the time for the position fix again from its full length.
    enter(*play, States::STATE_WAIT_POS_FIX, positionFixMs(account.id));
    save(*play);
    return WireValue::List{play->info, CatalogueWire::tickets(state, account.id)};
}

// Builds the record in memory only. The play's id, its state and its deadline are left for
// selectPrizePlay to set.
Ref<CranePlayStartInfo> CranePlayRules::newRecord(const Account& account, const Catalogue::Service& service,
                                                  std::string_view language) {
    const auto& machine = *catalogue.machine(service.machine);
    auto info = std::make_shared<CranePlayStartInfo>();
    // The lists must exist even when empty, because the other methods dereference them without a
    // test.
    info->prizes.value().emplace();
    info->otherSameServicePrizes.emplace();
    info->posDatas.emplace();
    info->usedItemIds.emplace();
    info->usedItemEffectByCredit.value().emplace();
    // The crane's parts come first and take model ids from 1 up, below the 11 where the prizes
    // begin.
    for (std::int32_t part = ZubrixConstants::CRANE_L; part <= ZubrixConstants::CRANE_C; ++part) {
        auto spot = std::make_shared<CraneObjPosData>();
        spot->type = ZubrixConstants::OBJ_TYPE_CRANE;
        spot->id = part;
        spot->scale = 1;
        spot->mid = static_cast<std::int8_t>(FIRST_CRANE_MID + part);
        spot->x = machine.craneX;
        spot->y = machine.craneY;
        info->posDatas->push_back(std::move(spot));
    }
    const auto wire = CatalogueWire::service(state, service, language);
    for (std::size_t k = 0; k < service.prizes.size(); ++k) {
        const auto& prize = (*wire->prizes)[k];
        // A prize that is out of stock or has no spot is listed with the service's other prizes.
        // Spots go with the position in the service, not with the prizes placed: if prize 0 is out
        // of stock, prize 1 still stands on spot 1 but gets model id 11.
        if (prize->stock_num <= 0 || k >= machine.spots.size()) {
            info->otherSameServicePrizes->push_back(prize);
            continue;
        }
        auto spot = std::make_shared<CraneObjPosData>();
        spot->type = ZubrixConstants::OBJ_TYPE_PRIZE;
        spot->id = prize->id;
        spot->scale = machine.spots[k].scale;
        spot->appearTime = machine.spots[k].appearTime;
        // Read before the prize is added below, so the first one placed gets 11 + 0 = 11 and the
        // next 12.
        spot->mid = static_cast<std::int8_t>(FIRST_PRIZE_MID + info->prizes->size());
        spot->x = machine.spots[k].x;
        spot->y = machine.spots[k].y;
        spot->rot = machine.spots[k].rotation;
        info->posDatas->push_back(std::move(spot));
        // Spot and prize are added together, which keeps the order that settle relies on to find a
        // prize by its index.
        info->prizes->push_back(prize);
    }
    // One byte for each placed prize, with 0 for not yet won.
    info->gotPrizeStates.value() = Bytes(info->prizes->size(), 0);
    info->price = CatalogueWire::price(state, catalogue, service, account.id);
    info->bitState = machine.oneFinish ? CranePlayStartInfo::BIT_ONE_FINISH_MODE : 0;
    info->restUseItemNum = static_cast<std::int8_t>(machine.itemsByPlay);
    // startCredit fills this up again for each credit, while restUseItemNum above has to last for
    // the whole play.
    info->restItemNumByCredit = machine.itemsByCredit;
    info->restPosResetNum = CranePlays::POSITION_RESETS;
    info->crane_game_def_id = static_cast<std::int8_t>(machine.id);
    info->z2d_serviceId = service.id;
    // The service's discount is named only if it applies to this account; otherwise the record
    // says 0.
    info->discountId =
        CatalogueWire::discountApplies(state, catalogue, service, account.id) ? service.discount : 0;
    info->pushStressSp = machine.pushStressSp;
    info->pushStressTime = machine.pushStressTime;
    // Gives the record valid roulette values for the time before the first credit.
    applyRoulette(*info, LOSE);
    return info;
}

// Hands a running play back at login as it was last saved, or nothing if it has ended or timed out
// meanwhile.
std::optional<WireValue::List> CranePlayRules::resume(const Account& account, std::string_view language) {
    auto play = running(account.id);
    if (!play) return std::nullopt;
    // The client needs the time that is left, not the state's full length. This is not saved and
    // the stored deadline stays, so logging in again gains no time.
    play->info->restTime_ms = restOf(*play);
    logs.add(*play->info, PlayLogs::RESUME, now);
    return WireValue::List{
        play->info, CatalogueWire::tickets(state, account.id),
        CatalogueWire::recommendations(state, catalogue, play->info->z2d_serviceId, language),
        CatalogueWire::discountsToUnlock(state, catalogue, account.id)};
}

}  // namespace zubrix::devserver
