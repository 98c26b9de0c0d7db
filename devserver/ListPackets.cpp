/*
 * Answers four list requests with values read from the state and the catalogue. The install method
 * hangs the handlers on the router, and each of them resolves the session's device to an account
 * first, so a device without one ends in an exception instead of an answer. Two of the requests
 * also write: the header sets notice marks while it works out its flags, and the ticket list has
 * expired tickets dropped before it reads the rest. The handlers keep references to the state,
 * catalogue and script, which must outlive the router's use of them.
 */
#include "devserver/ListPackets.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "data/compati/Packet.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/record/ServiceCategoryInfo.h"
#include "data/compati/record/TicketDetail.h"
#include "devserver/Catalogue.h"
#include "devserver/CatalogueWire.h"
#include "devserver/PacketRouter.h"
#include "devserver/Script.h"
#include "devserver/Sessions.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

using Constants = VtvServletConstants;

// Header flags: the recommended and discount tabs, the discount notices, the invitations, the waiting
// mission rewards and the once-only guides.
constexpr std::int32_t SHOW_RECOMMENDED = 1;
constexpr std::int32_t SHOW_DISCOUNT = 2;
constexpr std::int32_t SHOW_DISCOUNT_NOTICES = 8;
constexpr std::int32_t CAN_INVITE = 128;
constexpr std::int32_t MISSION_PRIZES_WAIT = 64;
constexpr std::int32_t GUIDE_CREDIT_CARD_REGISTER = 4;
constexpr std::int32_t REVIEW_GUIDE = 16;
// The notice names are the keys of an account's marks. A renamed key finds no mark, so accounts
// that had the notice would get it again.
constexpr const char* REVIEW_NOTICE = "guide.review";
constexpr const char* CARD_NOTICE = "guide.card";
constexpr const char* DISCOUNT_NOTICE = "discount.rest";
constexpr std::int64_t DAY_MS = std::int64_t{24} * 60 * 60 * 1000;
constexpr std::int32_t NO_STOP_PLANNED = -1;
constexpr std::int32_t STOP_SOON = 0;
// Negative, so that it stays apart from 0, which a ticket in its last hour gets.
constexpr std::int32_t TICKETS_UNLIMITED = -1;
constexpr std::int32_t TICKETS_SOON = 0;
// Beyond this many days a limit would not fit its form.
constexpr std::int64_t MAX_DAYS = 9999999;

// The result is a copy: what changes in the state afterwards does not show in it.
Account accountOf(State& state, const Session& session) {
    auto account = state.accountOfDevice(session.uiid);
    if (!account) throw std::invalid_argument("the session's device has no account");
    return *account;
}

bool missionPrizesWait(State& state, std::int64_t accountId) {
    const auto gifts = state.gifts(accountId);
    return std::any_of(gifts.begin(), gifts.end(), [](const Gift& gift) { return gift.isMissionPrize(); });
}

// Each guide once an account, in the first header after its plays reached the guide's count.
std::int32_t guideFlags(State& state, Script& script, std::int64_t accountId) {
    // With the guides off no mark is set, so a guide stays due for when they are switched on.
    if (!script.guides()) return 0;
    const int plays = state.playCount(accountId);
    std::int32_t flags = 0;
    // Setting the mark together with the flag keeps the guide out of later headers. An account
    // without marks gets 16 at 3 plays; if its first header comes at 5 plays it gets both guides
    // at once, 16 | 4 = 20.
    const auto once = [&](const char* notice, int after, std::int32_t flag) {
        if (plays < after || state.noticeMark(accountId, notice)) return;
        state.setNoticeMark(accountId, notice, {script.nowMs() / DAY_MS, 1});
        flags |= flag;
    };
    once(REVIEW_NOTICE, ListPackets::REVIEW_AFTER_PLAYS, REVIEW_GUIDE);
    once(CARD_NOTICE, ListPackets::CARD_GUIDE_AFTER_PLAYS, GUIDE_CREDIT_CARD_REGISTER);
    return flags;
}

// The reminder of the discounts that spending would still unlock, in the first header of a day: every entry
// to the prize list and every reload asks for a header.
std::int32_t discountNoticeFlag(State& state, const Catalogue& catalogue, Script& script,
                                std::int64_t accountId) {
    const auto spent = state.account(accountId).value_or(Account{}).spentPaidCoins;
    const auto& discounts = catalogue.discounts();
    // A discount is still locked while its threshold lies above the spending: with 500 spent, one
    // at 500 no longer counts and one at 501 does.
    const bool toUnlock = std::any_of(discounts.begin(), discounts.end(),
                                      [spent](const auto& discount) { return discount.unlockSpend > spent; });
    const auto day = script.nowMs() / DAY_MS;
    const auto mark = state.noticeMark(accountId, DISCOUNT_NOTICE);
    if (!toUnlock || (mark && mark->day == day)) return 0;
    // The stored day is what silences the rest of the day's headers; the count carries on from the
    // earlier mark.
    state.setNoticeMark(accountId, DISCOUNT_NOTICE, {day, mark ? mark->count + 1 : 1});
    return SHOW_DISCOUNT_NOTICES;
}

// Not a pure read: working out the flags sets notice marks, so a second call for the same account
// can return fewer flags.
WireValue header(State& state, const Catalogue& catalogue, Script& script, const Session& session,
                 const Packet& packet) {
    const auto account = accountOf(state, session);
    WireValue::List categories;
    for (const auto& category : Catalogue::categories()) {
        auto info = std::make_shared<ServiceCategoryInfo>();
        info->id = category.id;
        info->name = category.name.in(session.language);
        categories.emplace_back(std::move(info));
    }
    // What the device's clock lacks of the server's; nothing when the device sent no clock.
    const double offset = packet.payloadObj0.is(WireValue::Kind::Real)
                              ? static_cast<double>(script.nowMs()) - std::floor(packet.payloadObj0.number())
                              : 0.0;
    constexpr std::int32_t UNSHIPPED = 0;
    // The elements have no names, just positions, so the empty ones must stay in place or those
    // after them would shift.
    return WireValue::List{std::move(categories),
                           WireValue::List{},
                           WireValue::List{},
                           UNSHIPPED,
                           script.maintenance() ? STOP_SOON : NO_STOP_PLANNED,
                           static_cast<std::int32_t>(state.settingVersion()),
                           offset,
                           SHOW_RECOMMENDED | SHOW_DISCOUNT |
                               discountNoticeFlag(state, catalogue, script, account.id) |
                               (script.canInvite() ? CAN_INVITE : 0) |
                               (missionPrizesWait(state, account.id) ? MISSION_PRIZES_WAIT : 0) |
                               guideFlags(state, script, account.id),
                           CatalogueWire::discountsToUnlock(state, catalogue, account.id),
                           WireValue::List{},
                           WireValue()};
}

WireValue category(State& state, const Catalogue& catalogue, const Session& session, const Packet& packet) {
    // Called for its exception alone; the account itself is not needed here.
    accountOf(state, session);
    if (!packet.payloadInt || packet.payloadInt->size() != 1)
        throw std::invalid_argument("a category list names one category");
    auto services = CatalogueWire::services(state, catalogue, packet.payloadInt->front(), session.language);
    // An empty discount category is answered with an error code, while another empty category goes
    // out as an empty list.
    if (services.empty() && packet.payloadInt->front() == ZubrixConstants::SERVICE_CATEGORY_DISCOUNT)
        return Constants::RESPONSE_ERR_DISCOUNT_END;
    return services;
}

// The time left as the client reads it: hours, or days x 100 + hours from a day on, 0 within the last
// hour. A day and no hours goes as 24 hours, since 100 reads as hours.
std::int32_t restLimit(std::int64_t leftMs) {
    constexpr std::int64_t HOUR_MS = std::int64_t{60} * 60 * 1000;
    constexpr std::int64_t DAY_HOURS = 24;
    // Also catches a negative rest, which would otherwise be rounded as if it were time left.
    if (leftMs < HOUR_MS) return TICKETS_SOON;
    // Rounds up to whole hours: 60 minutes give 1, and one millisecond more gives 2.
    const auto hours = (leftMs + HOUR_MS - 1) / HOUR_MS;
    if (hours <= DAY_HOURS) return static_cast<std::int32_t>(hours);
    // 25 hours become 1 x 100 + 1 = 101, and 48 hours become 200. The cap on the days keeps the
    // result within 32 bits: 9999999 x 100 + 23 = 999999923.
    return static_cast<std::int32_t>(std::min<std::int64_t>(hours / DAY_HOURS, MAX_DAYS) * 100 +
                                     hours % DAY_HOURS);
}

WireValue ticketList(State& state, Script& script, const Session& session) {
    const auto account = accountOf(state, session);
    const auto now = script.nowMs();
    // Has to come before the stacks are read. The same clock reading serves the drop and the rest
    // times, so both agree on what has run out.
    state.dropExpiredTickets(account.id, now);
    WireValue::List list;
    for (const auto& stack : state.ticketStacks(account.id)) {
        auto detail = std::make_shared<TicketDetail>();
        detail->id = stack.ticketId;
        // An expiry of 0 or less marks a stack that does not expire.
        detail->restLimit = stack.expiresMs > 0 ? restLimit(stack.expiresMs - now) : TICKETS_UNLIMITED;
        detail->num = stack.count;
        list.emplace_back(std::move(detail));
    }
    return list;
}

}  // namespace

// Must be called with objects that live as long as the router, since the handlers capture them by
// reference.
void ListPackets::install(PacketRouter& router, State& state, const Catalogue& catalogue, Script& script) {
    router.add(Constants::PACKET_SERVICE_LIST_IN_NEW,
               [&state, &catalogue, &script](const Session& session, const Packet& packet) {
                   return header(state, catalogue, script, session, packet);
               });
    router.add(Constants::PACKET_SERVICE_LIST_ALL,
               [&state, &catalogue](const Session& session, const Packet&) {
                   // The result is dropped; the call refuses a session whose device has no
                   // account.
                   accountOf(state, session);
                   return WireValue(CatalogueWire::services(
                       state, catalogue, ZubrixConstants::SERVICE_CATEGORY_ALL, session.language));
               });
    router.add(Constants::PACKET_SERVICE_LIST_CATEGORY_NEW,
               [&state, &catalogue](const Session& session, const Packet& packet) {
                   return category(state, catalogue, session, packet);
               });
    router.add(Constants::PACKET_TICKET_LIST, [&state, &script](const Session& session, const Packet&) {
        return ticketList(state, script, session);
    });
}

}  // namespace zubrix::devserver
