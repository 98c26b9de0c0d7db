/*
 * Sends the merged-user request, applies the server's answer to the stored user data and then
 * tells the listener. The listener is held weakly and looked up afresh before it is called, so a
 * screen closed meanwhile is neither kept alive nor called. One shared callback ends the check on
 * each path: without a session, after an answer, and when the request reports that it got none it
 * can use.
 */
#include "net/ShellRequests.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/UserProfData.h"
#include "engine/CheckMergeUserListener.h"
#include "engine/Engine.h"
#include "net/HttpConnector.h"
#include "platform/core/Callback.h"
#include "platform/core/Trace.h"

namespace zubrix {
namespace {

using Constants = VtvServletConstants;

// The listener, unless it is an Object that has been disposed.
Ref<CheckMergeUserListener> alive(const std::weak_ptr<CheckMergeUserListener>& weak) {
    auto listener = weak.lock();
    // A locked pointer is not enough, because a disposed object may still be owned elsewhere. A
    // listener that is no Object gives null here and passes.
    if (const auto* object = dynamic_cast<const Object*>(listener.get()); object && object->isDisposed())
        return nullptr;
    return listener;
}

// Paid and free coins held, counted wide enough for any two balances.
std::int64_t heldTotal() {
    return std::int64_t{UserDataWrapper::getRealMoney()} + UserDataWrapper::getFreeMoney();
}

}  // namespace

void ShellRequests::checkMergeUser(const Ref<CheckMergeUserListener>& listener) {
    std::weak_ptr<CheckMergeUserListener> weak = listener;
    // The flag is shared because the callback is copied into the request's handlers; whichever
    // copy runs first silences the others.
    const auto returned = [weak, told = std::make_shared<bool>(false)] {
        if (std::exchange(*told, true)) return;
        if (const auto heard = alive(weak)) heard->returnApp();
    };
    auto& connector = HttpConnector::main();
    if (!connector.isLoggedIn() || !UserDataWrapper::data()) {
        returned();
        return;
    }
    connector.sendRequest(
        PacketUtil::create(Constants::PACKET_CHECK_MERGE_USER),
        [weak, returned](const WireValue& answer) {
            const std::int32_t account = answer.element(0).integer();
            const std::int32_t paid = answer.element(2).integer();
            const std::int32_t free = answer.element(3).integer();
            const std::int32_t count = answer.element(4).integer();
            const bool merged = UserDataWrapper::getZubrix_Uid() != account;
            // Read before anything changes, so that a refused answer changes nothing.
            const auto profile = merged ? answer.element(1).recordOf<UserProfData>() : nullptr;
            // Sums are compared: 100 paid and 20 free held against 100 and 50 answered is 120
            // against 150, so both balances are stored.
            const bool moneyChanged = heldTotal() != std::int64_t{paid} + free;
            if (moneyChanged) UserDataWrapper::setMoney(paid, free);
            if (merged) UserDataWrapper::updateUserByMergeUser(profile, account);
            if (const auto heard = alive(weak)) {
                if (merged)
                    heard->mergedUser(moneyChanged, count);
                else if (moneyChanged)
                    heard->changedMoney();
            }
            returned();
        },
        returned);
}

}  // namespace zubrix
