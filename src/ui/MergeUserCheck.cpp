/*
 * Asks the server for the device's account and money, writes differences into the user data and
 * then tells the listener. The request holds the listener weakly and looks it up again when it
 * ends, with or without an answer.
 */
#include "ui/MergeUserCheck.h"

#include "data/UserDataWrapper.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/UserProfData.h"
#include "engine/CheckMergeUserListener.h"
#include "net/HttpConnector.h"

namespace zubrix {

namespace {

// The listener while it lives: one that is an Object hears nothing once disposed.
Ref<CheckMergeUserListener> alive(const std::weak_ptr<CheckMergeUserListener>& held) {
    // A listener that is no Object has no disposed state to ask for and is returned as long as it
    // lives.
    auto listener = held.lock();
    const auto* object = dynamic_cast<const Object*>(listener.get());
    return object && object->isDisposed() ? nullptr : listener;
}

}  // namespace

void MergeUserCheck::run(Ref<CheckMergeUserListener> listener) {
    if (!listener) return;
    const std::weak_ptr<CheckMergeUserListener> held = listener;
    HttpConnector::main().sendRequest(
        PacketUtil::create(VtvServletConstants::PACKET_CHECK_MERGE_USER),
        [held](const WireValue& answer) {
            if (const auto listener = alive(held)) onAnswer(answer, *listener);
        },
        [held] {
            if (const auto listener = alive(held)) listener->returnApp();
        });
}

void MergeUserCheck::onAnswer(const WireValue& answer, CheckMergeUserListener& listener) {
    // The return is told whatever the answer holds.
    struct Returns {
        // The destructor runs on leaving onAnswer, so returnApp comes after mergedUser or
        // changedMoney.
        CheckMergeUserListener& listener;
        ~Returns() { listener.returnApp(); }
    } returns{listener};
    const auto accountId = answer.element(0).integer();
    const auto profile = answer.element(1).recordAs<UserProfData>();
    const auto paid = answer.element(2).integer();
    const auto free = answer.element(3).integer();
    // A null fifth element becomes -1, which keeps it apart from a real 0.
    const auto unshipped = answer.element(4).isNull() ? -1 : answer.element(4).integer();
    // The sum is made in 64 bits and compared as a total: 300 paid and 50 free against a stored
    // 350 is no change.
    const bool moneyChanged = static_cast<std::int64_t>(paid) + free != UserDataWrapper::getTotalMoney();
    if (moneyChanged) UserDataWrapper::setMoney(paid, free);
    if (accountId != UserDataWrapper::getZubrix_Uid()) {
        if (profile) UserDataWrapper::updateUserByMergeUser(profile, accountId);
        // A merge carries the money change as an argument, so changedMoney is not called as well.
        listener.mergedUser(moneyChanged, unshipped);
    } else if (moneyChanged) {
        listener.changedMoney();
    }
}

}  // namespace zubrix
