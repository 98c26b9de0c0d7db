/*
 * Answers the account's session packets out of State. install binds each packet number to a
 * handler, which finds the account through the session's device, reads or changes State and
 * returns a wire value. Login and creation report refusals as a list that starts with a response
 * code, country selection answers a bare number, and the remaining handlers go through accountOf,
 * which throws when the device has no account. Login and creation share userData and loggedIn, so
 * both describe an account in the same form. The current time is taken from the Script.
 */
#include "devserver/AccountPackets.h"

#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>

#include "data/compati/Packet.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/record/FirstLoginInfo.h"
#include "data/compati/record/UserData.h"
#include "devserver/Catalogue.h"
#include "devserver/PacketRouter.h"
#include "devserver/Script.h"
#include "devserver/Sessions.h"
#include "devserver/State.h"
#include "platform/core/Utf.h"

namespace zubrix::devserver {
namespace {

// 3,600,000. The 64-bit first factor carries over to the expiry sums built on it.
constexpr std::int64_t HOUR_MS = std::int64_t{60} * 60 * 1000;

using Constants = VtvServletConstants;

// A name that shows nothing, or that breaks a line, is refused whatever its length.
bool isShowable(std::string_view nickname) {
    // Turns true at the first byte that is not a space, so an empty name and one of spaces alone
    // both fail.
    bool seen = false;
    // Has to be unsigned: the bytes of a Japanese character in UTF-8 are 0x80 or higher, and as
    // signed values they would be negative and refused as control characters.
    for (const unsigned char c : nickname) {
        if (c < 0x20 || c == 0x7F) return false;
        seen = seen || c != ' ';
    }
    return seen;
}

Ref<UserProfData> profileOf(const Account& account) {
    auto prof = std::make_shared<UserProfData>();
    prof->nickname = account.nickname;
    prof->country_id = static_cast<std::int8_t>(account.countryId);
    return prof;
}

// Builds the snapshot of the account that a successful login or creation sends. It reads tickets,
// crane items and the tutorial state from State at the moment of the call, so changes meant for
// the answer have to be made before it.
Ref<UserData> userData(State& state, const Account& account) {
    auto user = std::make_shared<UserData>();
    // All three ids carry the account's own id, narrowed to the 32 bits of the record's fields.
    user->uid = static_cast<std::int32_t>(account.id);
    user->encodedUid = static_cast<std::int32_t>(account.id);
    user->z_uid = static_cast<std::int32_t>(account.id);
    user->playerName = account.nickname;
    user->bitPushEnable = static_cast<std::int8_t>(account.pushBits);
    user->bitPushServiceCategory = account.pushCategories;
    user->prof = profileOf(account);
    // The flag says that the tutorial is over, so it is set for an account that is not in it.
    if (!state.inTutorial(account.id)) user->bitFlag |= UserData::BIT_FLAG_TUTORIAL_END;
    auto money = std::make_shared<UserMoneyData>();
    money->coin = static_cast<std::int32_t>(account.paidCoins);
    money->free_coin = static_cast<std::int32_t>(account.freeCoins);
    user->moneyData = money;
    const auto tickets = state.tickets(account.id);
    // The total over all kinds of ticket: 3 of one and 2 of another give 5.
    user->ticketNum = std::accumulate(tickets.begin(), tickets.end(), 0,
                                      [](int sum, const auto& entry) { return sum + entry.second; });
    for (const auto& [item, count] : state.craneItems(account.id)) user->craneItemMap[item] = count;
    return user;
}

// The login form of packets 10 and 11: the user, then notices, presents and login bonuses, of which the
// sample data has none yet.
WireValue loggedIn(State& state, const Account& account) {
    return WireValue::List{userData(state, account), WireValue::List{}, WireValue::List{}, WireValue::List{}};
}

// The order of the checks decides the answer. A disabled account is refused before its country is
// looked at, and a missing country is asked for before a running play is resumed, so such an
// account resumes only after it has registered one.
WireValue loginUser(State& state, const AccountPackets::Resume& resume, const Session& session,
                    std::int64_t nowMs) {
    const auto account = state.accountOfDevice(session.uiid);
    if (!account) return WireValue::List{Constants::RESPONSE_LOGIN_USER_NOT_FOUND};
    // Comes before any userData call, so that the ticket total leaves out what has expired.
    state.dropExpiredTickets(account->id, nowMs);
    if (account->disabled) return WireValue::List{Constants::RESPONSE_LOGIN_USER_BAN};
    // An account created with an unoffered country is stored with 0 and is sent here at login,
    // along with the list to choose from and the default.
    if (!Catalogue::hasCountry(account->countryId))
        return WireValue::List{Constants::RESPONSE_LOGIN_NEED_REGIST_COUNTRY,
                               Catalogue::countryList(session.language),
                               static_cast<std::int32_t>(Catalogue::DEFAULT_COUNTRY)};
    // Without a running play the callback gives nothing and the ordinary login form follows. With
    // one, the user comes first and the callback's elements are appended in their order.
    if (auto running = resume(*account, session.language)) {
        WireValue::List answer{userData(state, *account)};
        answer.insert(answer.end(), running->begin(), running->end());
        return answer;
    }
    return loggedIn(state, *account);
}

// Nothing is written to State until the device and the name have passed, so a refused request
// leaves no trace. After that the order matters: account, starting grants, tutorial extras,
// answer.
WireValue createUser(State& state, const Catalogue& catalogue, Script& script, const Session& session,
                     const Packet& packet) {
    const auto info = packet.payloadObj0.recordAs<FirstLoginInfo>();
    // One account a device. This is tested before the name, so a repeated request gets this answer
    // even when its name is unfit.
    if (state.accountOfDevice(session.uiid)) return WireValue::List{Constants::RESPONSE_CREATE_USER_ALREADY};
    // A missing record or profile counts as length 0. The minimum length has to stay at least 1,
    // since that refusal is what keeps the later reads of info->prof from reaching a null.
    const auto length = info && info->prof ? utf16Length(info->prof->nickname) : 0;
    if (length < static_cast<std::size_t>(Constants::PLAYERNAME_LENGTH_MIN) ||
        length > static_cast<std::size_t>(Constants::PLAYERNAME_LENGTH_MAX) ||
        !isShowable(info->prof->nickname))
        return WireValue::List{Constants::RESPONSE_CREATE_USER_INVALID};
    // A country that is not offered is left for the country registration to ask.
    const int country = Catalogue::hasCountry(info->prof->country_id) ? info->prof->country_id : 0;
    const auto id = state.createAccount(session.uiid, info->prof->nickname, country);
    AccountPackets::giveStartingGrants(state, id, script.nowMs());
    if (script.tutorials()) {
        state.setInTutorial(id, true);
        if (const auto* ticket = catalogue.tutorialTicket()) {
            // Read after the starting grants, which may already include this ticket. The account
            // is topped up to the tutorial's number, not given that many more: with a need of 3
            // and 1 held, 2 are added.
            const auto held = state.tickets(id);
            const auto found = held.find(ticket->id);
            const int count = found == held.end() ? 0 : found->second;
            if (count < Catalogue::TUTORIAL_TICKETS)
                state.addTickets(id, ticket->id, Catalogue::TUTORIAL_TICKETS - count);
        }
        // Likewise given only when the grants brought none.
        if (state.craneItems(id).count(Catalogue::TUTORIAL_ITEM) == 0)
            state.addCraneItems(id, Catalogue::TUTORIAL_ITEM, 1);
    }
    // Read back from State, so the answer shows the account as stored, with the country that was
    // settled on above.
    return loggedIn(state, *state.account(id));
}

WireValue selectCountry(State& state, const Session& session, const Packet& packet) {
    constexpr std::int32_t REGISTERED = 1;
    constexpr std::int32_t REFUSED = 0;
    const auto account = state.accountOfDevice(session.uiid);
    const auto& arguments = packet.payloadInt;
    // Tested left to right, so the argument list is known to exist before its size and first
    // element are read. An unknown device is refused here rather than thrown on.
    if (!account || !arguments || arguments->size() != 1 || !Catalogue::hasCountry(arguments->front()))
        return REFUSED;
    state.setCountry(account->id, arguments->front());
    return REGISTERED;
}

// The account of the session, which these packets need.
Account accountOf(State& state, const Session& session) {
    auto account = state.accountOfDevice(session.uiid);
    if (!account) throw std::invalid_argument("the session's device has no account");
    return *account;
}

WireValue changePush(State& state, const Session& session, const Packet& packet) {
    const auto account = accountOf(state, session);
    const auto& arguments = packet.payloadInt;
    if (!arguments || arguments->size() != 2) throw std::invalid_argument("push switches need two numbers");
    // The switch bits come first, then the service categories.
    state.setPush(account.id, arguments->at(0), arguments->at(1));
    // The copy above predates the write, so the stored values are read anew for the answer.
    const auto stored = *state.account(account.id);
    return WireValue::List{stored.pushBits, stored.pushCategories};
}

WireValue balances(State& state, const Session& session) {
    const auto account = accountOf(state, session);
    // Paid coins, free coins, then an empty value that keeps the third place filled.
    return WireValue::List{static_cast<std::int32_t>(account.paidCoins),
                           static_cast<std::int32_t>(account.freeCoins), WireValue()};
}

// Accounts are never merged here, so the answer names the account itself.
WireValue mergeCheck(State& state, const Session& session) {
    // Sent as the fifth element on every call; nothing in State affects it.
    constexpr std::int32_t UNSHIPPED_UNCHANGED = -1;
    const auto account = accountOf(state, session);
    return WireValue::List{static_cast<std::int32_t>(account.id), profileOf(account),
                           static_cast<std::int32_t>(account.paidCoins),
                           static_cast<std::int32_t>(account.freeCoins), UNSHIPPED_UNCHANGED};
}

// A device's report of its push token (packet 23) or attribution id (33): a text, stored for the account;
// a list tells the client that it was taken. Anything else is not taken, so the client reports it again.
constexpr std::size_t REPORT_LENGTH_MAX = 4096;

std::optional<std::string> reportedText(const Packet& packet) {
    const auto& value = packet.payloadObj0;
    if (!value.is(WireValue::Kind::Text)) return std::nullopt;
    const auto& text = value.text();
    // The limit counts bytes, not characters: 4096 are taken and 4097 are not. An empty text is
    // refused as well, so it cannot overwrite a stored one.
    if (text.empty() || text.size() > REPORT_LENGTH_MAX) return std::nullopt;
    return text;
}

// The account is looked up first, so an unknown device throws even when the text is unfit. An
// empty list means taken and the bare number means not taken.
WireValue pushToken(State& state, const Session& session, const Packet& packet) {
    constexpr std::int32_t NOT_TAKEN = 0;
    const auto account = accountOf(state, session);
    const auto token = reportedText(packet);
    if (!token) return NOT_TAKEN;
    state.setPushToken(account.id, *token);
    return WireValue::List{};
}

// Follows the same steps as pushToken but stores into a field of its own, so the two reports do
// not replace each other.
WireValue attributionId(State& state, const Session& session, const Packet& packet) {
    constexpr std::int32_t NOT_TAKEN = 0;
    const auto account = accountOf(state, session);
    const auto id = reportedText(packet);
    if (!id) return NOT_TAKEN;
    state.setAttributionId(account.id, *id);
    return WireValue::List{};
}

}  // namespace

// Adds to what the account holds and does not check for earlier grants, so it belongs to creation
// and a second call would grant everything twice.
void AccountPackets::giveStartingGrants(State& state, std::int64_t accountId, std::int64_t nowMs) {
    state.addFreeCoins(accountId, Catalogue::STARTING_FREE_COINS);
    // A limit of 24 hours gives an expiry of nowMs + 86,400,000. A grant without a limit passes 0
    // in place of a time.
    for (const auto& grant : Catalogue::startingTickets())
        state.addLimitedTickets(accountId, grant.id, grant.count,
                                grant.limitHours > 0 ? nowMs + grant.limitHours * HOUR_MS : 0);
    for (const auto& grant : Catalogue::startingItems())
        state.addCraneItems(accountId, grant.id, grant.count);
}

// The handlers keep references to state, catalogue and script, which therefore have to outlive the
// router.
void AccountPackets::install(PacketRouter& router, State& state, const Catalogue& catalogue, Script& script,
                             Resume resume) {
    // resume is captured by value because the parameter ends with this call. The clock is read
    // inside the handler, so each login is judged by the time at which it arrives.
    router.add(Constants::GENERAL_LOGIN_USER,
               [&state, &script, resume](const Session& session, const Packet&) {
                   return loginUser(state, resume, session, script.nowMs());
               });
    router.add(Constants::GENERAL_CREATE_USER,
               [&state, &catalogue, &script](const Session& session, const Packet& packet) {
                   return createUser(state, catalogue, script, session, packet);
               });
    router.add(Constants::PACKET_SELECT_COUNTRY, [&state](const Session& session, const Packet& packet) {
        return selectCountry(state, session, packet);
    });
    router.add(Constants::PACKET_PUSH_TOKEN, [&state](const Session& session, const Packet& packet) {
        return pushToken(state, session, packet);
    });
    router.add(Constants::PACKET_APPSFLYER_UID, [&state](const Session& session, const Packet& packet) {
        return attributionId(state, session, packet);
    });
    router.add(Constants::PACKET_CHANGE_PUSH_ENABLE, [&state](const Session& session, const Packet& packet) {
        return changePush(state, session, packet);
    });
    router.add(Constants::PACKET_HAS_MONEY,
               [&state](const Session& session, const Packet&) { return balances(state, session); });
    router.add(Constants::PACKET_CHECK_MERGE_USER,
               [&state](const Session& session, const Packet&) { return mergeCheck(state, session); });
}

}  // namespace zubrix::devserver
