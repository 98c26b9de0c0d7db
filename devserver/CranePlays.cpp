/*
 * Routes the packets of a crane play to the rules that answer them. Each packet, and each resume
 * asked for at login, takes the same mutex and builds a fresh CranePlayRules over the shared
 * state, catalogue, script and listener, so no play data lives in the rules object between calls.
 * The handlers capture this object, which must therefore outlive the router's use of them.
 */
#include "devserver/CranePlays.h"

#include "data/compati/Packet.h"
#include "data/compati/VtvServletConstants.h"
#include "devserver/Catalogue.h"
#include "devserver/CranePlayRules.h"
#include "devserver/PacketRouter.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

using Constants = VtvServletConstants;

}  // namespace

void CranePlays::install(PacketRouter& router) {
    // Stock is keyed by the prize alone: a prize offered by two services reaches seedStock twice
    // with one id.
    for (const auto& service : catalogue.services())
        for (const auto& prize : service.prizes) state.seedStock(prize.id, prize.stock);
    const auto add = [this, &router](std::int32_t type, auto handle) {
        router.add(type, [this, handle](const Session& session, const Packet& packet) {
            // Held until the rule returns, and not recursive: a listener called from inside a rule
            // must not come back through resume() or another play packet.
            std::lock_guard lock(mutex);
            // The listener is read anew for each packet, so one set after install() still hears
            // the plays.
            CranePlayRules rules(state, catalogue, script, listener);
            return handle(rules, session, packet);
        });
    };
    add(Constants::GENERAL_SELECT_PRIZE_PLAY,
        [](CranePlayRules& rules, const Session& s, const Packet& p) { return rules.selectPrizePlay(s, p); });
    add(Constants::GENERAL_PRE_PLAY_END,
        [](CranePlayRules& rules, const Session& s, const Packet& p) { return rules.prePlayEnd(s, p); });
    add(Constants::GENERAL_PLAY_POS_RESET,
        [](CranePlayRules& rules, const Session& s, const Packet&) { return rules.positionReset(s); });
    add(Constants::GENERAL_PLAY_START,
        [](CranePlayRules& rules, const Session& s, const Packet& p) { return rules.playStart(s, p); });
    add(Constants::GENERAL_PLAY_CONTINUE,
        [](CranePlayRules& rules, const Session& s, const Packet& p) { return rules.playContinue(s, p); });
    add(Constants::GENERAL_PLAY_CRANE_DOWN,
        [](CranePlayRules& rules, const Session& s, const Packet&) { return rules.craneDown(s); });
    add(Constants::GENERAL_PLAY_OBJ_POS2,
        [](CranePlayRules& rules, const Session& s, const Packet& p) { return rules.positions(s, p); });
    add(Constants::GENERAL_PLAY_ITEM_USE,
        [](CranePlayRules& rules, const Session& s, const Packet& p) { return rules.itemUse(s, p); });
    // Both result packets share one rule; the flag is true for the result that follows an item.
    add(Constants::GENERAL_PLAY_RESULT,
        [](CranePlayRules& rules, const Session& s, const Packet& p) { return rules.result(s, p, false); });
    add(Constants::GENERAL_PLAY_ITEM_USE_RESULT,
        [](CranePlayRules& rules, const Session& s, const Packet& p) { return rules.result(s, p, true); });
    add(Constants::PACKET_PLAY_END_BY_IMAGE_ERROR,
        [](CranePlayRules& rules, const Session& s, const Packet& p) { return rules.endByImageError(s, p); });
}

std::optional<WireValue::List> CranePlays::resume(const Account& account, std::string_view language) {
    std::lock_guard lock(mutex);
    return CranePlayRules(state, catalogue, script, listener).resume(account, language);
}

}  // namespace zubrix::devserver
