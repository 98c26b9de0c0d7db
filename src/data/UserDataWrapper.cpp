#include "data/UserDataWrapper.h"

#include <algorithm>
#include <climits>
#include <deque>

#include <fmt/core.h>

#include "data/GameSetting.h"
#include "data/compati/record/SystemMailData.h"
#include "data/compati/record/UserData.h"
#include "platform/core/Services.h"
#include "platform/runtime/Clock.h"
#include "util/TimeZoneUtil.h"

namespace zubrix {
namespace {

constexpr const char* GC_USERS_KEY = "gc.users";
constexpr std::int32_t NO_USER = -1;
constexpr std::int32_t JAPAN = 1;
constexpr int FRIEND_KEY_DIGITS = 5;

constexpr const char* NO_FRIEND_KEY = "---";

struct State {
    Ref<UserData> record;
    bool gcTest = false;
    // When the stamina was last counted, on the runtime's clock.
    std::uint32_t staminaTime = 0;
    std::deque<Ref<SystemMailData>> mails;
    std::int32_t planetId = 0;
};

State& state() {
    return service<State>();
}

// Guards the methods that make no sense without a user: a call before login, or after init with
// null, raises logic_error instead of dereferencing null.
UserData& record() {
    auto& held = state().record;
    if (!held) throw std::logic_error("no user has logged in");
    return *held;
}

// Compares whole pieces between commas, so "123,45" lists 123 and 45 but not 12. Spaces are not
// trimmed.
bool listsUser(std::string_view list, std::int32_t uid) {
    const std::string wanted = std::to_string(uid);
    for (std::size_t start = 0;;) {
        const std::size_t end = list.find(',', start);
        // For the last piece end is npos; the length is then larger than what remains, and substr
        // cuts it to the end of the list.
        if (list.substr(start, end - start) == wanted) return true;
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

}  // namespace

// Needs an installed setting file for the lookup below. A null record is accepted and leaves
// nobody logged in; the current planet is kept either way.
void UserDataWrapper::init(Ref<UserData> record) {
    auto& s = state();
    s.record = std::move(record);
    s.staminaTime = Clock::millis();
    s.mails.clear();
    const std::string users = GameSetting::getOtherText(GC_USERS_KEY, "");
    s.gcTest = s.record && !users.empty() && listsUser(users, s.record->uid);
}

const Ref<UserData>& UserDataWrapper::data() {
    return state().record;
}

bool UserDataWrapper::isInitialized() {
    return state().record != nullptr;
}

bool UserDataWrapper::gcTest() {
    return state().gcTest;
}

std::string UserDataWrapper::toFriendKey(std::int64_t number) {
    // Pads with zeros on the left to five characters: 42 gives "00042", while 1234567 stays as it
    // is.
    return fmt::format("{:0>{}}", number, FRIEND_KEY_DIGITS);
}

std::string UserDataWrapper::getFriendKey() {
    const auto& held = state().record;
    return held ? toFriendKey(held->encodedUid) : NO_FRIEND_KEY;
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

void UserDataWrapper::addMoney(std::int32_t amount, bool paid) {
    auto& money = *record().moneyData;
    (paid ? money.coin : money.free_coin) += amount;
}

// Paid coins go first and free ones cover the rest: with 30 paid coins, an amount of 50 splits
// into 30 paid and 20 free. With onlyDetail the split is worked out but nothing is deducted. The
// free balance is not checked here, so the caller has to know that the total covers the amount.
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
        // Taking away an item that is not held does nothing, so no negative count is stored.
        if (delta > 0) items.emplace(itemId, delta);
        return;
    }
    // Added in 64 bits so that a large delta cannot overflow; the result is capped at INT32_MAX.
    // Holding 3 and adding -3 removes the entry rather than leaving a zero.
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

void UserDataWrapper::againTutorialUser() {
    record().bitFlag &= ~UserData::BIT_FLAG_TUTORIAL_END;
}

bool UserDataWrapper::isJapanUser() {
    return record().prof->country_id == JAPAN;
}

bool UserDataWrapper::needChargeCampaignInfoInTutorial() {
    return (record().bitFlag & UserData::BIT_FLAG_TUTORIAL_CAMPAIGN_INFO) != 0;
}

const Ref<StaminaData>& UserDataWrapper::getStaminaData() {
    return record().stamina;
}

void UserDataWrapper::setStaminaData(Ref<StaminaData> stamina) {
    record().stamina = std::move(stamina);
    // The remaining charge time in the new data counts from now, so the stamp has to move with it;
    // otherwise updateStamina would subtract time that passed before the data was set.
    state().staminaTime = Clock::millis();
}

namespace {

StaminaData& stamina() {
    auto& held = record().stamina;
    if (!held) throw std::logic_error("the user record carries no stamina");
    return *held;
}

}  // namespace

void UserDataWrapper::consumeStamina(std::int32_t amount) {
    auto& meter = stamina();
    // Clamped in 32 bits before narrowing to 16. The value may go below zero, and a negative
    // amount adds stamina up to the maximum.
    meter.currentValue = static_cast<std::int16_t>(
        std::clamp<std::int32_t>(meter.currentValue - amount, INT16_MIN, StaminaData::STAMINA_MAX));
}

bool UserDataWrapper::addStaminaEnabled(std::int32_t amount) {
    return stamina().currentValue + std::int64_t{amount} <= StaminaData::STAMINA_MAX;
}

// Counts down to the next stamina point and answers true once when it falls due. With 1000 ms
// left, a call after 400 ms leaves 600 and answers false; another 700 ms later the point is added
// and the answer is true.
bool UserDataWrapper::updateStamina() {
    auto& meter = stamina();
    auto& s = state();
    const std::uint32_t now = Clock::millis();
    // The clock wraps; the difference of two readings does not.
    const std::uint32_t elapsed = now - s.staminaTime;
    // Moved on even when no charge is pending, so that each stretch of time is counted at most
    // once.
    s.staminaTime = now;
    // A negative rest means that no charge is running.
    if (meter.nextChargeTimeRest < 0) return false;
    const std::int64_t rest = std::int64_t{meter.nextChargeTimeRest} - elapsed;
    if (rest > 0) {
        meter.nextChargeTimeRest = static_cast<std::int32_t>(rest);
        return false;
    }
    if (meter.currentValue < StaminaData::STAMINA_MAX) ++meter.currentValue;
    // Stops the countdown until setStaminaData brings a new one. Time beyond the due moment is not
    // carried over, so one call adds at most one point, however long the gap.
    meter.nextChargeTimeRest = -1;
    return true;
}

double UserDataWrapper::getNextDailyPresentTime() {
    return record().nextDailyPresentTime;
}

std::int64_t UserDataWrapper::getTimeZoneTime() {
    return TimeZoneUtil::getTimeZoneTime(record().timeZoneOffset);
}

std::int64_t UserDataWrapper::getTimeZoneTimeInMillis() {
    return TimeZoneUtil::getTimeZoneTimeInMillis(record().timeZoneOffset);
}

void UserDataWrapper::pushDialogSystemMail(Ref<SystemMailData> mail) {
    // Null mails are dropped, so a null from popDialogSystemMail can only mean an empty queue.
    if (mail) state().mails.push_back(std::move(mail));
}

Ref<SystemMailData> UserDataWrapper::popDialogSystemMail() {
    auto& mails = state().mails;
    if (mails.empty()) return nullptr;
    // Mails leave in the order they came; the pointer is moved out before pop_front destroys its
    // slot.
    auto oldest = std::move(mails.front());
    mails.pop_front();
    return oldest;
}

void UserDataWrapper::setCurrentPlanetId(std::int32_t id) {
    state().planetId = id;
}

std::int32_t UserDataWrapper::currentPlanetId() {
    return state().planetId;
}

}  // namespace zubrix
