#include "data/UserDataWrapper.h"

#include <algorithm>
#include <climits>

#include <fmt/core.h>

#include "data/GameSetting.h"
#include "data/compati/record/UserData.h"
#include "platform/core/Services.h"

namespace zubrix {
namespace {

constexpr const char* GC_USERS_KEY = "gc.users";
constexpr std::int32_t NO_USER = -1;
constexpr std::int32_t JAPAN = 1;
constexpr int FRIEND_KEY_DIGITS = 5;

struct State {
    Ref<UserData> record;
    bool gcTest = false;
};

State& state() {
    return service<State>();
}

UserData& record() {
    auto& held = state().record;
    if (!held) throw std::logic_error("no user has logged in");
    return *held;
}

bool listsUser(std::string_view list, std::int32_t uid) {
    const std::string wanted = std::to_string(uid);
    for (std::size_t start = 0;;) {
        const std::size_t end = list.find(',', start);
        if (list.substr(start, end - start) == wanted) return true;
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

}  // namespace

void UserDataWrapper::init(Ref<UserData> record) {
    auto& s = state();
    s.record = std::move(record);
    const std::string users = GameSetting::getOtherText(GC_USERS_KEY, "");
    s.gcTest = s.record && !users.empty() && listsUser(users, s.record->uid);
}

const Ref<UserData>& UserDataWrapper::data() {
    return state().record;
}

bool UserDataWrapper::gcTest() {
    return state().gcTest;
}

std::string UserDataWrapper::toFriendKey(std::int64_t number) {
    return fmt::format("{:0>{}}", number, FRIEND_KEY_DIGITS);
}

std::int32_t UserDataWrapper::getUid() {
    return state().record ? state().record->uid : NO_USER;
}

std::int32_t UserDataWrapper::getZubrix_Uid() {
    return state().record ? state().record->z_uid : NO_USER;
}

const std::string& UserDataWrapper::getNickName() {
    return record().prof->nickname;
}

std::int32_t UserDataWrapper::getTotalMoney() {
    return getRealMoney() + getFreeMoney();
}

std::int32_t UserDataWrapper::getRealMoney() {
    return record().moneyData->coin;
}

std::int32_t UserDataWrapper::getFreeMoney() {
    return record().moneyData->free_coin;
}

void UserDataWrapper::setMoney(std::int32_t paid, std::int32_t free) {
    auto& money = *record().moneyData;
    money.coin = paid;
    money.free_coin = free;
}

UserDataWrapper::Payment UserDataWrapper::consumeMoney(std::int32_t amount, bool onlyDetail) {
    auto& money = *record().moneyData;
    const Payment payment =
        money.coin >= amount ? Payment{amount, 0} : Payment{money.coin, amount - money.coin};
    if (!onlyDetail) {
        money.coin -= payment.paid;
        money.free_coin -= payment.free;
    }
    return payment;
}

void UserDataWrapper::addCraneItem(std::int32_t itemId, std::int32_t delta) {
    auto& items = record().craneItemMap;
    const auto found = items.find(itemId);
    if (found == items.end()) {
        if (delta > 0) items.emplace(itemId, delta);
        return;
    }
    const std::int64_t count = std::int64_t{found->second} + delta;
    if (count <= 0)
        items.erase(found);
    else
        found->second = static_cast<std::int32_t>(std::min<std::int64_t>(count, INT32_MAX));
}

void UserDataWrapper::updateUserByMergeUser(Ref<UserProfData> profile, std::int32_t accountId) {
    auto& user = record();
    user.prof = std::move(profile);
    user.z_uid = accountId;
}

bool UserDataWrapper::isTutorialUser() {
    return (record().bitFlag & UserData::BIT_FLAG_TUTORIAL_END) == 0;
}

void UserDataWrapper::endTutorial() {
    record().bitFlag |= UserData::BIT_FLAG_TUTORIAL_END;
}

bool UserDataWrapper::isJapanUser() {
    return record().prof->country_id == JAPAN;
}

bool UserDataWrapper::needChargeCampaignInfoInTutorial() {
    return (record().bitFlag & UserData::BIT_FLAG_TUTORIAL_CAMPAIGN_INFO) != 0;
}

}  // namespace zubrix
