#include "devserver/CranePlays.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/Packet.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/def/CraneItemDef.h"
#include "data/compati/def/TicketDef.h"
#include "data/compati/record/CraneItemEffectArmPower.h"
#include "data/compati/record/CraneItemEffectBomb.h"
#include "data/compati/record/CraneItemEffectQuake.h"
#include "data/compati/record/CraneObjMoveDataC2S.h"
#include "data/compati/record/CranePlayResultData.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/ServiceInfo.h"
#include "devserver/Catalogue.h"
#include "devserver/CatalogueWire.h"
#include "devserver/PacketRouter.h"
#include "devserver/PlayLogs.h"
#include "devserver/Script.h"
#include "devserver/Sessions.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

using Constants = VtvServletConstants;
using States = CranePlayInfo;

// Modes of packet 15.
constexpr std::int32_t MODE_END = 0;
constexpr std::int32_t MODE_CONTINUE = 1;
constexpr std::int32_t MODE_EXTEND = 2;
constexpr std::int32_t MODE_EXTEND_BEFORE = 3;

// Flags of a result's answer.
constexpr std::int32_t RESULT_COUNTED = 1;
constexpr std::int32_t RESULT_LATE = 2;
constexpr std::int32_t RESULT_MAINTENANCE = 4;
// What the result's [1] says of the play, with RESULT_COUNTED.
constexpr std::int32_t ALL_PRIZES_WON = 0;
constexpr std::int32_t ENDS_AFTER_THIS_PRIZE = -1;
constexpr std::int32_t GOES_ON = 1;
// Minutes until a maintenance stop: none planned, or now.
constexpr std::int32_t NO_STOP = -1;
constexpr std::int32_t STOP_NOW = 0;

// Item effects' answers.
constexpr std::int32_t ITEM_TOO_LATE = 0;
constexpr std::int8_t BOMB_CONTROL_SECONDS = 5;

// Model ids: the crane's parts, then the prizes, then bombs, all within a signed byte.
constexpr std::int8_t FIRST_CRANE_MID = 1;
constexpr std::int8_t FIRST_PRIZE_MID = 11;
constexpr std::int8_t FIRST_BOMB_MID = 90;
// A position reset moves each prize this far sideways, alternating.
constexpr double RESET_SHIFT = 24;

// The credit parameters of each roulette outcome: winning slots, the catch's fall step, the side drift.
struct Roulette {
    std::int8_t outcome;
    std::int8_t frames;
    std::int32_t fallTime;
    std::int32_t sideSpeed;
};
constexpr Roulette LOSE{ZubrixConstants::ROULETTE_LOSE, 2, 120, -2};
constexpr Roulette WIN{ZubrixConstants::ROULETTE_WIN, 6, 100000, 1};
constexpr Roulette GREAT_WIN{ZubrixConstants::ROULETTE_GREAT_WIN, ZubrixConstants::ROULETTE_NUM, 100000, 1};

WireValue::List stateAnswer(std::int32_t state, std::int32_t restMs) {
    return {state, restMs};
}

// A running play with its record. `lockedTicket` is a free-until-a-prize ticket already given in this play.
struct Running {
    Play play;
    Ref<CranePlayStartInfo> info;
    std::int32_t lockedTicket = 0;
};

class Rules {
public:
    // A request sees one instant of the clock, so that what it enters and what it reports agree.
    Rules(State& state, const Catalogue& catalogue, Script& script, const PlayListener& listener)
        : state(state),
          catalogue(catalogue),
          script(script),
          listener(listener),
          logs(state),
          now(script.nowMs()) {}

    Account accountOf(const Session& session) {
        auto account = state.accountOfDevice(session.uiid);
        if (!account) throw std::invalid_argument("the session's device has no account");
        // A ticket whose limit has passed can no longer pay.
        state.dropExpiredTickets(account->id, now);
        return *account;
    }

    // The account's running play, with its time-outs applied; nothing once it has ended.
    std::optional<Running> running(std::int64_t accountId) {
        auto play = state.runningPlay(accountId);
        if (!play) return std::nullopt;
        auto running = load(*play);
        expire(running);
        if (!running.play.running) return std::nullopt;
        return running;
    }

    // The account's play of this id, running or ended, with its time-outs applied.
    std::optional<Running> playOf(std::int64_t accountId, std::int64_t playId) {
        auto play = state.play(playId);
        if (!play || play->accountId != accountId || play->detail.empty()) return std::nullopt;
        auto running = load(*play);
        expire(running);
        return running;
    }

    std::int32_t restOf(const Running& running) {
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(running.play.deadlineMs - now, 0, running.info->restTime_ms));
    }

    WireValue::List stateOf(const Running& running) {
        return stateAnswer(running.info->state, running.play.running ? restOf(running) : 0);
    }

    WireValue selectPrizePlay(const Session& session, const Packet& packet) {
        const auto account = accountOf(session);
        const auto& arguments = packet.payloadInt.value_or(std::vector<std::int32_t>{});
        if (arguments.empty()) throw std::invalid_argument("a play start names its service");
        const auto* service = catalogue.service(arguments[0]);
        const auto discountId = arguments.size() > 1 ? arguments[1] : 0;
        if (!service) return WireValue::List{Constants::RESPONSE_ERR_PERIOD};
        // A client that starts anew has left its earlier play.
        if (auto earlier = running(account.id)) finish(*earlier);
        if (script.maintenance()) return WireValue::List{Constants::RESPONSE_ERR_BY_MAINTENANCE};
        if (service->playLimit > 0 && state.playCount(account.id, service->id) >= service->playLimit)
            return WireValue::List{Constants::RESPONSE_ERR_PERIOD};
        const int stock = CatalogueWire::stockOf(state, *service);
        if (stock == 0) return WireValue::List{Constants::RESPONSE_ERR_NO_STOCK};
        if (othersPlaying(*service, account.id) >= stock)
            return WireValue::List{Constants::RESPONSE_ERR_TEMP_FULL};
        if (discountId != 0 && discountId != service->discount) {
            const auto inForce = static_cast<std::int32_t>(catalogue.discounts().size());
            return WireValue::List{Constants::RESPONSE_ERR_DISCOUNT_END, inForce};
        }
        const auto price = CatalogueWire::price(state, catalogue, *service, account.id);
        if (account.paidCoins + account.freeCoins < price && state.tickets(account.id).empty())
            return WireValue::List{Constants::RESPONSE_ERR_NOT_ENOUGH_MONEY};

        Running play{*state.play(state.startPlay(account.id, service->id, States::STATE_PRE_START)),
                     newRecord(account, *service, session.language), 0};
        play.info->playId = static_cast<std::int32_t>(play.play.id);
        enter(play, States::STATE_PRE_START, CranePlays::OPENING_MS);
        save(play);
        return WireValue::List{
            play.info, CatalogueWire::tickets(state, account.id),
            CatalogueWire::recommendations(state, catalogue, service->id, session.language),
            CatalogueWire::discountsToUnlock(state, catalogue, account.id)};
    }

    // A player in the tutorial follows its guide pages before the first credit.
    std::int32_t positionFixMs(std::int64_t accountId) {
        return state.inTutorial(accountId) ? CranePlays::TUTORIAL_POSITION_FIX_MS
                                           : CranePlays::POSITION_FIX_MS;
    }

    WireValue prePlayEnd(const Session& session, const Packet& packet) {
        const auto accountId = accountOf(session).id;
        auto play = playOf(accountId, firstInt(packet));
        if (!play) return stateAnswer(States::STATE_FINISH, 0);
        if (play->info->state == States::STATE_PRE_START) {
            enter(*play, States::STATE_WAIT_POS_FIX, positionFixMs(accountId));
            save(*play);
        }
        return stateOf(*play);
    }

    WireValue positionReset(const Session& session) {
        const auto account = accountOf(session);
        auto play = running(account.id);
        if (!play) return stateAnswer(States::STATE_FINISH, 0);
        auto& info = *play->info;
        if (info.state != States::STATE_WAIT_POS_FIX || info.restPosResetNum <= 0) return stateOf(*play);
        --info.restPosResetNum;
        const double shift = info.restPosResetNum % 2 == 0 ? RESET_SHIFT : -RESET_SHIFT;
        for (auto& spot : *info.posDatas)
            if (spot->type == ZubrixConstants::OBJ_TYPE_PRIZE) spot->x += shift;
        enter(*play, States::STATE_WAIT_POS_FIX, positionFixMs(account.id));
        save(*play);
        return WireValue::List{play->info, CatalogueWire::tickets(state, account.id)};
    }

    WireValue playStart(const Session& session, const Packet& packet) {
        const auto account = accountOf(session);
        auto play = running(account.id);
        if (!play) return stateAnswer(States::STATE_FINISH, 0);
        const auto current = play->info->state;
        if (current != States::STATE_WAIT_POS_FIX && current != States::STATE_WAIT_CHARGE_INIT)
            return stateOf(*play);
        return startCredit(account, *play, firstInt(packet));
    }

    WireValue playContinue(const Session& session, const Packet& packet) {
        const auto account = accountOf(session);
        const auto& arguments = packet.payloadInt.value_or(std::vector<std::int32_t>{});
        if (arguments.size() < 2) throw std::invalid_argument("a continue names its play and mode");
        auto play = playOf(account.id, arguments[0]);
        if (!play || !play->play.running) return stateAnswer(States::STATE_FINISH, 0);
        const auto current = play->info->state;
        switch (arguments[1]) {
            case MODE_END: finish(*play); return stateOf(*play);
            case MODE_CONTINUE:
                if (current != States::STATE_WAIT_CONTINUE && current != States::STATE_WAIT_CHARGE)
                    return stateOf(*play);
                return startCredit(account, *play, arguments.size() > 2 ? arguments[2] : 0);
            case MODE_EXTEND:
                if (current == States::STATE_WAIT_CONTINUE || current == States::STATE_WAIT_CHARGE) {
                    enter(*play, States::STATE_WAIT_CHARGE, CranePlays::CHARGE_MS);
                    save(*play);
                }
                return stateOf(*play);
            case MODE_EXTEND_BEFORE:
                if (current == States::STATE_WAIT_POS_FIX || current == States::STATE_WAIT_CHARGE_INIT) {
                    play->info->restPosResetNum = 0;
                    enter(*play, States::STATE_WAIT_CHARGE_INIT, CranePlays::CHARGE_MS);
                    save(*play);
                }
                return stateOf(*play);
            default: return stateOf(*play);
        }
    }

    // The crane has started down: the credit's time is over, and its result may still come.
    WireValue craneDown(const Session& session) {
        auto play = running(accountOf(session).id);
        if (play && play->info->state == States::STATE_PLAYING &&
            !(play->info->bitState & CranePlayStartInfo::BIT_DOWNED_CRANE)) {
            play->info->bitState |= CranePlayStartInfo::BIT_DOWNED_CRANE;
            play->play.deadlineMs = now;
            save(*play);
            logs.add(*play->info, PlayLogs::CRANE_DOWN, now);
        }
        return WireValue::List{};
    }

    // Keeps the latest pose of each body, so that a resumed play stands where it was left.
    WireValue positions(const Session& session, const Packet& packet) {
        auto play = running(accountOf(session).id);
        const auto upload = packet.payloadObj0.recordAs<CraneObjMoveDataC2S>();
        if (!play || !upload || !upload->posDatas) return WireValue::List{};
        auto& info = *play->info;
        for (const auto& snapshot : *upload->posDatas) {
            if (!snapshot || snapshot->sequence <= info.sequenceObjMove) continue;
            info.sequenceObjMove = snapshot->sequence;
            logs.moved(info, snapshot->sequence,
                       snapshot->posDatas.value_or(std::vector<Ref<CraneObjPosDataSimple>>{}), now);
            for (const auto& pose : snapshot->posDatas.value_or(std::vector<Ref<CraneObjPosDataSimple>>{})) {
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

    WireValue itemUse(const Session& session, const Packet& packet) {
        const auto account = accountOf(session);
        auto play = running(account.id);
        const auto* item = catalogue.item(firstInt(packet));
        if (!play || !item) return WireValue::List{ITEM_TOO_LATE};
        auto& info = *play->info;
        const auto& used = *info.usedItemIds;
        const auto& effects = *info.usedItemEffectByCredit;
        const bool usable = info.state == States::STATE_PLAYING && info.restUseItemNum > 0 &&
                            info.restItemNumByCredit > 0 &&
                            std::find(used.begin(), used.end(), item->id) == used.end() &&
                            std::find(effects.begin(), effects.end(), item->effect) == effects.end();
        if (!usable || !state.addCraneItems(account.id, item->id, -1)) return WireValue::List{ITEM_TOO_LATE};
        --info.restUseItemNum;
        --info.restItemNumByCredit;
        info.usedItemIds->push_back(item->id);
        info.usedItemEffectByCredit->push_back(item->effect);
        info.bitState |= CranePlayStartInfo::BIT_USED_ITEM;
        auto effect = effectOf(*item, info);
        save(*play);
        const auto bomb =
            item->effect == CraneItemDef::EFFECT_BOMB ? effect.recordAs<CraneItemEffectBomb>() : nullptr;
        logs.itemUsed(info, item->id, static_cast<std::int8_t>(item->effect),
                      bomb ? bomb->modelId : std::int8_t{0}, now);
        tell(account.id, PlayEvent::ITEM_USED);
        return WireValue::List{static_cast<std::int32_t>(item->effect), std::move(effect)};
    }

    // Packets 14 and 19. Only prizes of the machine that are still in it count; each is won once.
    WireValue result(const Session& session, const Packet& packet, bool ofItem) {
        const auto account = accountOf(session);
        const auto report = packet.payloadObj0.recordAs<CranePlayResultData>();
        if (!report) throw std::invalid_argument("a result names its play");
        const bool maintenance = script.maintenance();
        std::int32_t flags = maintenance ? RESULT_MAINTENANCE : 0;
        std::int32_t outcome = GOES_ON;
        auto play = state.play(report->playId);
        std::optional<Running> found;
        if (play && play->accountId == account.id && !play->detail.empty()) found = load(*play);
        if (found && found->play.running && found->info->state == States::STATE_PLAYING &&
            now <= found->play.deadlineMs + CranePlays::RESULT_GRACE_MS) {
            flags |= RESULT_COUNTED;
            const auto& reached = report->modelIds.value_or(std::vector<std::int32_t>{});
            outcome = settle(account.id, *found, reached);
            logs.got(*found->info, reached, now);
            logs.add(*found->info, ofItem ? PlayLogs::USE_ITEM_END : PlayLogs::CREDIT_END, now);
            const bool creditOver =
                !ofItem || (found->info->bitState & CranePlayStartInfo::BIT_DOWNED_CRANE) != 0;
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
        if (!ofItem) {
            // Always all nine: a missing [7] would warn of maintenance, a missing [8] make the play free.
            answer.emplace_back(maintenance ? STOP_NOW : NO_STOP);
            answer.emplace_back(found ? found->info->price : 0);
        }
        return answer;
    }

    WireValue endByImageError(const Session& session, const Packet& packet) {
        auto play = playOf(accountOf(session).id, firstInt(packet));
        if (play && play->play.running) finish(*play);
        return WireValue::List{};
    }

    std::optional<WireValue::List> resume(const Account& account, std::string_view language) {
        auto play = running(account.id);
        if (!play) return std::nullopt;
        play->info->restTime_ms = restOf(*play);
        logs.add(*play->info, PlayLogs::RESUME, now);
        return WireValue::List{
            play->info, CatalogueWire::tickets(state, account.id),
            CatalogueWire::recommendations(state, catalogue, play->info->z2d_serviceId, language),
            CatalogueWire::discountsToUnlock(state, catalogue, account.id)};
    }

private:
    static std::int32_t firstInt(const Packet& packet) {
        if (!packet.payloadInt || packet.payloadInt->empty())
            throw std::invalid_argument("the packet needs a number");
        return packet.payloadInt->front();
    }

    // Other accounts' plays on the service that are still running once their time-outs are applied. A play
    // that these rules have not recorded counts as running.
    int othersPlaying(const Catalogue::Service& service, std::int64_t accountId) {
        int count = 0;
        for (const auto& play : state.runningPlays(service.id)) {
            if (play.accountId == accountId) continue;
            if (play.detail.empty()) {
                ++count;
                continue;
            }
            auto other = load(play);
            expire(other);
            if (other.play.running) ++count;
        }
        return count;
    }

    Running load(const Play& play) {
        const auto stored = CompatibleDataIO::read(play.detail, WireSide::Client);
        return Running{play, stored.element(0).recordOf<CranePlayStartInfo>(), stored.element(1).integer()};
    }

    void save(Running& running) {
        running.play.state = running.info->state;
        running.play.credits = running.info->playNum;
        running.play.detail.clear();
        CompatibleDataIO::write(running.play.detail, WireValue::List{running.info, running.lockedTicket}, -1,
                                WireSide::Server);
        state.savePlay(running.play);
    }

    void enter(Running& running, std::int32_t next, std::int32_t durationMs) {
        running.info->state = static_cast<std::int8_t>(next);
        running.info->restTime_ms = durationMs;
        running.play.deadlineMs = now + durationMs;
    }

    void finish(Running& running) {
        running.info->state = States::STATE_FINISH;
        running.info->restTime_ms = 0;
        running.play.running = false;
        save(running);
    }

    // A state whose time is over ends the play; a credit's only once its result can no longer come.
    void expire(Running& running) {
        if (!running.play.running) return;
        const auto grace = running.info->state == States::STATE_PLAYING ? CranePlays::RESULT_GRACE_MS : 0;
        if (now > running.play.deadlineMs + grace) finish(running);
    }

    Ref<CranePlayStartInfo> newRecord(const Account& account, const Catalogue::Service& service,
                                      std::string_view language) {
        const auto& machine = *catalogue.machine(service.machine);
        auto info = std::make_shared<CranePlayStartInfo>();
        info->prizes.value().emplace();
        info->otherSameServicePrizes.emplace();
        info->posDatas.emplace();
        info->usedItemIds.emplace();
        info->usedItemEffectByCredit.value().emplace();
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
            if (prize->stock_num <= 0 || k >= machine.spots.size()) {
                info->otherSameServicePrizes->push_back(prize);
                continue;
            }
            auto spot = std::make_shared<CraneObjPosData>();
            spot->type = ZubrixConstants::OBJ_TYPE_PRIZE;
            spot->id = prize->id;
            spot->scale = machine.spots[k].scale;
            spot->appearTime = machine.spots[k].appearTime;
            spot->mid = static_cast<std::int8_t>(FIRST_PRIZE_MID + info->prizes->size());
            spot->x = machine.spots[k].x;
            spot->y = machine.spots[k].y;
            spot->rot = machine.spots[k].rotation;
            info->posDatas->push_back(std::move(spot));
            info->prizes->push_back(prize);
        }
        info->gotPrizeStates.value() = Bytes(info->prizes->size(), 0);
        info->price = CatalogueWire::price(state, catalogue, service, account.id);
        info->bitState = machine.oneFinish ? CranePlayStartInfo::BIT_ONE_FINISH_MODE : 0;
        info->restUseItemNum = static_cast<std::int8_t>(machine.itemsByPlay);
        info->restItemNumByCredit = machine.itemsByCredit;
        info->restPosResetNum = CranePlays::POSITION_RESETS;
        info->crane_game_def_id = static_cast<std::int8_t>(machine.id);
        info->z2d_serviceId = service.id;
        info->discountId =
            CatalogueWire::discountApplies(state, catalogue, service, account.id) ? service.discount : 0;
        info->pushStressSp = machine.pushStressSp;
        info->pushStressTime = machine.pushStressTime;
        applyRoulette(*info, LOSE);
        return info;
    }

    static void applyRoulette(CranePlayStartInfo& info, const Roulette& roulette) {
        info.rouletteWin = roulette.outcome;
        info.rouletteWinFrameNum = roulette.frames;
        info.prizeFallTime = roulette.fallTime;
        info.craneSideSpeed = roulette.sideSpeed;
    }

    // Forced by the script, else every ROULETTE_WIN_EVERY-th credit of a play wins, and every second win of
    // those is great.
    const Roulette& rouletteOf(std::int32_t credit) {
        if (const auto forced = script.forcedRoulette()) return *forced ? WIN : LOSE;
        if (credit % (2 * Catalogue::ROULETTE_WIN_EVERY) == 0) return GREAT_WIN;
        return credit % Catalogue::ROULETTE_WIN_EVERY == 0 ? WIN : LOSE;
    }

    // Packets 21 and 15 mode 1: takes the ticket or the coins of one credit, and starts it.
    WireValue startCredit(const Account& account, Running& play, std::int32_t ticketId) {
        if (script.maintenance()) return WireValue::List{Constants::RESPONSE_ERR_BY_MAINTENANCE};
        auto& info = *play.info;
        const auto* ticket = ticketId > 0 ? catalogue.ticket(ticketId) : nullptr;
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
        if (service) info.price = CatalogueWire::price(state, catalogue, *service, account.id);
        ++info.playNum;
        ++info.playNumUntilGet;
        info.ticketId = ticketId;
        info.bitState &= ~CranePlayStartInfo::BIT_DOWNED_CRANE;
        if (const auto* machine = catalogue.machine(info.crane_game_def_id))
            info.restItemNumByCredit = machine->itemsByCredit;
        info.usedItemEffectByCredit->clear();
        applyRoulette(info, rouletteOf(info.playNum));
        if (info.rouletteWin != ZubrixConstants::ROULETTE_LOSE) tell(account.id, PlayEvent::ROULETTE_WON);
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

    // Hands out the prizes that reached the goal; what the result's [1] says of the play.
    std::int32_t settle(std::int64_t accountId, Running& play, const std::vector<std::int32_t>& modelIds) {
        auto& info = *play.info;
        int prizes = 0;
        int obstacles = 0;
        for (const auto mid : modelIds) {
            std::size_t index = 0;
            for (const auto& spot : *info.posDatas) {
                if (spot->type == ZubrixConstants::OBJ_TYPE_OBSTACLE && spot->mid == mid) ++obstacles;
                if (spot->type != ZubrixConstants::OBJ_TYPE_PRIZE) continue;
                if (spot->mid == mid && info.gotPrizeState(index) == 0) {
                    (*info.gotPrizeStates)[index] = static_cast<std::uint8_t>(mid);
                    state.takeStock((*info.prizes)[index]->id);
                    ++prizes;
                }
                ++index;
            }
        }
        if (obstacles > 0) tell(accountId, PlayEvent::OBSTACLE_WON, obstacles);
        if (prizes == 0) return GOES_ON;
        tell(accountId, PlayEvent::PRIZE_WON, prizes);
        // The first prize ends the account's tutorial.
        state.setInTutorial(accountId, false);
        info.playNumUntilGet = 0;
        play.lockedTicket = 0;
        const auto& got = *info.gotPrizeStates;
        if (std::all_of(got.begin(), got.end(), [](std::uint8_t byte) { return byte > 0; }))
            return ALL_PRIZES_WON;
        return info.bitState & CranePlayStartInfo::BIT_ONE_FINISH_MODE ? ENDS_AFTER_THIS_PRIZE : GOES_ON;
    }

    WireValue effectOf(const Catalogue::Item& item, CranePlayStartInfo& info) {
        switch (item.effect) {
            case CraneItemDef::EFFECT_ARM_POWER: {
                applyRoulette(info, WIN);
                auto effect = std::make_shared<CraneItemEffectArmPower>();
                effect->rouletteWinState = WIN.outcome;
                effect->prizeFallTime = WIN.fallTime;
                effect->winNum = WIN.frames;
                return effect;
            }
            case CraneItemDef::EFFECT_QUAKE: {
                auto effect = std::make_shared<CraneItemEffectQuake>();
                effect->surfaceVelx = 40;
                effect->surfaceVelxByLoop = -10;
                effect->surfaceVely = -60;
                effect->surfaceLoopNum = 4;
                effect->surfaceIntervalSec = 0.25;
                effect->dispLoopCntx = 8;
                effect->dispDeltax = 6;
                effect->dispTimeSecx = 0.05;
                effect->dispLoopCnty = 8;
                effect->dispDeltay = 4;
                effect->dispTimeSecy = 0.05;
                return effect;
            }
            default: {
                auto effect = std::make_shared<CraneItemEffectBomb>();
                effect->modelId = static_cast<std::int8_t>(FIRST_BOMB_MID + info.usedItemIds->size());
                effect->ctrlSec = BOMB_CONTROL_SECONDS;
                return effect;
            }
        }
    }

    void tell(std::int64_t accountId, PlayEvent event, int amount = 1) const {
        if (listener) listener(accountId, event, amount);
    }

    State& state;
    const Catalogue& catalogue;
    Script& script;
    const PlayListener& listener;
    PlayLogs logs;
    const std::int64_t now;
};

}  // namespace

void CranePlays::install(PacketRouter& router) {
    for (const auto& service : catalogue.services())
        for (const auto& prize : service.prizes) state.seedStock(prize.id, prize.stock);
    const auto add = [this, &router](std::int32_t type, auto handle) {
        router.add(type, [this, handle](const Session& session, const Packet& packet) {
            std::lock_guard lock(mutex);
            Rules rules(state, catalogue, script, listener);
            return handle(rules, session, packet);
        });
    };
    add(Constants::GENERAL_SELECT_PRIZE_PLAY,
        [](Rules& rules, const Session& s, const Packet& p) { return rules.selectPrizePlay(s, p); });
    add(Constants::GENERAL_PRE_PLAY_END,
        [](Rules& rules, const Session& s, const Packet& p) { return rules.prePlayEnd(s, p); });
    add(Constants::GENERAL_PLAY_POS_RESET,
        [](Rules& rules, const Session& s, const Packet&) { return rules.positionReset(s); });
    add(Constants::GENERAL_PLAY_START,
        [](Rules& rules, const Session& s, const Packet& p) { return rules.playStart(s, p); });
    add(Constants::GENERAL_PLAY_CONTINUE,
        [](Rules& rules, const Session& s, const Packet& p) { return rules.playContinue(s, p); });
    add(Constants::GENERAL_PLAY_CRANE_DOWN,
        [](Rules& rules, const Session& s, const Packet&) { return rules.craneDown(s); });
    add(Constants::GENERAL_PLAY_OBJ_POS2,
        [](Rules& rules, const Session& s, const Packet& p) { return rules.positions(s, p); });
    add(Constants::GENERAL_PLAY_ITEM_USE,
        [](Rules& rules, const Session& s, const Packet& p) { return rules.itemUse(s, p); });
    add(Constants::GENERAL_PLAY_RESULT,
        [](Rules& rules, const Session& s, const Packet& p) { return rules.result(s, p, false); });
    add(Constants::GENERAL_PLAY_ITEM_USE_RESULT,
        [](Rules& rules, const Session& s, const Packet& p) { return rules.result(s, p, true); });
    add(Constants::PACKET_PLAY_END_BY_IMAGE_ERROR,
        [](Rules& rules, const Session& s, const Packet& p) { return rules.endByImageError(s, p); });
}

std::optional<WireValue::List> CranePlays::resume(const Account& account, std::string_view language) {
    std::lock_guard lock(mutex);
    return Rules(state, catalogue, script, listener).resume(account, language);
}

}  // namespace zubrix::devserver
