#include "devserver/AccountPackets.h"

#include <memory>
#include <numeric>

#include "data/compati/Packet.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/record/FirstLoginInfo.h"
#include "data/compati/record/UserData.h"
#include "devserver/Catalogue.h"
#include "devserver/PacketRouter.h"
#include "devserver/Sessions.h"
#include "devserver/State.h"
#include "platform/core/Utf.h"

namespace zubrix::devserver {
namespace {

using Constants = VtvServletConstants;

Ref<UserData> userData(State& state, const Account& account) {
    auto user = std::make_shared<UserData>();
    user->uid = static_cast<std::int32_t>(account.id);
    user->encodedUid = static_cast<std::int32_t>(account.id);
    user->z_uid = static_cast<std::int32_t>(account.id);
    user->playerName = account.nickname;
    auto prof = std::make_shared<UserProfData>();
    prof->nickname = account.nickname;
    prof->country_id = static_cast<std::int8_t>(account.countryId);
    user->prof = prof;
    auto money = std::make_shared<UserMoneyData>();
    money->coin = static_cast<std::int32_t>(account.paidCoins);
    money->free_coin = static_cast<std::int32_t>(account.freeCoins);
    user->moneyData = money;
    const auto tickets = state.tickets(account.id);
    user->ticketNum = std::accumulate(tickets.begin(), tickets.end(), 0,
                                      [](int sum, const auto& entry) { return sum + entry.second; });
    return user;
}

// The login form of packets 10 and 11: the user, then notices, presents and login bonuses, of which the
// sample data has none yet.
WireValue loggedIn(State& state, const Account& account) {
    return WireValue::List{userData(state, account), WireValue::List{}, WireValue::List{}, WireValue::List{}};
}

WireValue loginUser(State& state, const Session& session) {
    const auto account = state.accountOfDevice(session.uiid);
    if (!account) return WireValue::List{Constants::RESPONSE_LOGIN_USER_NOT_FOUND};
    if (account->disabled) return WireValue::List{Constants::RESPONSE_LOGIN_USER_BAN};
    if (!Catalogue::hasCountry(account->countryId))
        return WireValue::List{Constants::RESPONSE_LOGIN_NEED_REGIST_COUNTRY, Catalogue::countryList(),
                               static_cast<std::int32_t>(Catalogue::DEFAULT_COUNTRY)};
    return loggedIn(state, *account);
}

WireValue createUser(State& state, const Session& session, const Packet& packet) {
    const auto info = packet.payloadObj0.recordAs<FirstLoginInfo>();
    if (state.accountOfDevice(session.uiid)) return WireValue::List{Constants::RESPONSE_CREATE_USER_ALREADY};
    const auto length = info && info->prof ? utf16Length(info->prof->nickname) : 0;
    if (length < static_cast<std::size_t>(Constants::PLAYERNAME_LENGTH_MIN) ||
        length > static_cast<std::size_t>(Constants::PLAYERNAME_LENGTH_MAX))
        return WireValue::List{Constants::RESPONSE_CREATE_USER_INVALID};
    // A country that is not offered is left for the country registration to ask.
    const int country = Catalogue::hasCountry(info->prof->country_id) ? info->prof->country_id : 0;
    const auto id = state.createAccount(session.uiid, info->prof->nickname, country);
    state.addFreeCoins(id, Catalogue::STARTING_FREE_COINS);
    return loggedIn(state, *state.account(id));
}

WireValue selectCountry(State& state, const Session& session, const Packet& packet) {
    constexpr std::int32_t REGISTERED = 1;
    constexpr std::int32_t REFUSED = 0;
    const auto account = state.accountOfDevice(session.uiid);
    const auto& arguments = packet.payloadInt;
    if (!account || !arguments || arguments->size() != 1 || !Catalogue::hasCountry(arguments->front()))
        return REFUSED;
    state.setCountry(account->id, arguments->front());
    return REGISTERED;
}

}  // namespace

void AccountPackets::install(PacketRouter& router, State& state) {
    router.add(Constants::GENERAL_LOGIN_USER,
               [&state](const Session& session, const Packet&) { return loginUser(state, session); });
    router.add(Constants::GENERAL_CREATE_USER, [&state](const Session& session, const Packet& packet) {
        return createUser(state, session, packet);
    });
    router.add(Constants::PACKET_SELECT_COUNTRY, [&state](const Session& session, const Packet& packet) {
        return selectCountry(state, session, packet);
    });
}

}  // namespace zubrix::devserver
