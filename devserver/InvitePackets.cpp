/*
 * Answers the two invitation packets from the state. Both find the account through the session's
 * device; entering a code then runs its checks in a fixed order, records the invitation and leaves
 * a gift for each side.
 */
#include "devserver/InvitePackets.h"

#include <stdexcept>

#include "data/compati/Packet.h"
#include "data/compati/VtvServletConstants.h"
#include "devserver/Catalogue.h"
#include "devserver/PacketRouter.h"
#include "devserver/Sessions.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

const Catalogue::Names INVITEE_MESSAGE = {
    "招待コードのお礼です", "A thank-you for joining with a friend's code", "感謝您使用好友的邀請碼"};
const Catalogue::Names INVITER_MESSAGE = {"お友だちが招待コードを使いました",
                                          "A friend joined with your code", "好友使用了您的邀請碼"};

// Throws rather than returning nothing, so the callers can use the account unchecked.
Account accountOf(State& state, const Session& session) {
    auto account = state.accountOfDevice(session.uiid);
    if (!account) throw std::invalid_argument("the session's device has no account");
    return *account;
}

WireValue enterCode(State& state, const Session& session, const Packet& packet) {
    const auto account = accountOf(state, session);
    if (!packet.payloadObj0.is(WireValue::Kind::Text))
        throw std::invalid_argument("an invitation names a code");
    const auto inviter = state.accountOfInviteCode(packet.payloadObj0.text());
    if (!inviter) return InvitePackets::UNKNOWN_CODE;
    if (*inviter == account.id) return InvitePackets::OWN_CODE;
    // Tests and records in one call, so it must follow the other checks: an unknown or own code
    // does not use up the account's one invitation. On false no gift is made.
    if (!state.addInvitation(account.id, *inviter)) return InvitePackets::ALREADY_INVITED;
    // Account 7 entering account 9's code gives 100 free coins to each, with both messages in the
    // language of 7's session.
    const auto gift = [&session](const Catalogue::Names& message) {
        return Gift{Gift::FREE_COINS, 0, InvitePackets::REWARD_FREE_COINS, message.in(session.language)};
    };
    state.addGift(account.id, gift(INVITEE_MESSAGE));
    state.addGift(*inviter, gift(INVITER_MESSAGE));
    return InvitePackets::ACCEPTED;
}

}  // namespace

void InvitePackets::install(PacketRouter& router, State& state) {
    router.add(VtvServletConstants::PACKET_GET_INVITE_CODE, [&state](const Session& session, const Packet&) {
        return WireValue(state.inviteCode(accountOf(state, session).id));
    });
    router.add(
        VtvServletConstants::PACKET_INPUT_INVITE_CODE,
        [&state](const Session& session, const Packet& packet) { return enterCode(state, session, packet); });
}

}  // namespace zubrix::devserver
