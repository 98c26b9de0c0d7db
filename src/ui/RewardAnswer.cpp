/*
 * Reads the three leading elements of a server answer and copies them onto the logged-in user,
 * storing nothing until all three have been read.
 */
#include "ui/RewardAnswer.h"

#include <map>

#include "data/UserDataWrapper.h"
#include "data/compati/WireValue.h"
#include "data/compati/record/UserData.h"
#include "data/compati/record/UserMoneyData.h"

namespace zubrix {

void RewardAnswer::apply(const WireValue& answer) {
    if (!answer.is(WireValue::Kind::List) || !UserDataWrapper::isInitialized()) return;
    const auto money = answer.element(0).recordOf<UserMoneyData>();
    const auto tickets = answer.element(1).integer();
    // Built aside and moved in whole, so a null third element empties the user's crane items.
    std::map<std::int32_t, std::int32_t> items;
    const auto& itemMap = answer.element(2);
    if (!itemMap.isNull())
        for (const auto& [id, count] : itemMap.intMap()) items[id] = count.integer();
    const auto& user = UserDataWrapper::data();
    user->moneyData = money;
    user->ticketNum = tickets;
    user->craneItemMap = std::move(items);
}

}  // namespace zubrix
