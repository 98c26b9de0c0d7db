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
    HttpConnector::main().sendRequest(PacketUtil::create(Constants::PACKET_CHECK_MERGE_USER),
                                      [weak](const WireValue& answer) {
                                          const auto heard = alive(weak);
                                          if (!heard) return;
                                          const std::int32_t account = answer.element(0).integer();
                                          const auto profile = answer.element(1).recordOf<UserProfData>();
                                          const std::int32_t paid = answer.element(2).integer();
                                          const std::int32_t free = answer.element(3).integer();
                                          const std::int32_t count = answer.element(4).integer();
                                          const bool moneyChanged = heldTotal() != std::int64_t{paid} + free;
                                          if (moneyChanged) UserDataWrapper::setMoney(paid, free);
                                          if (UserDataWrapper::getZubrix_Uid() != account) {
                                              UserDataWrapper::updateUserByMergeUser(profile, account);
                                              heard->mergedUser(moneyChanged, count);
                                          } else if (moneyChanged) {
                                              heard->changedMoney();
                                          }
                                          heard->returnApp();
                                      });
}

}  // namespace zubrix
