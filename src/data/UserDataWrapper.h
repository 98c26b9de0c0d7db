#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/Object.h"

namespace zubrix {

struct StaminaData;
struct SystemMailData;
struct UserData;
struct UserProfData;

// The logged-in user's record, from the login until the next one replaces it. The server owns every value;
// between its answers the screens read and update the record here (balances, tickets, crane items, push
// bits). Before the first login there is no record and the identifiers are -1.
class UserDataWrapper {
public:
    // Pieces of a balance paid: first the paid coins, then the free ones.
    struct Payment {
        std::int32_t paid = 0;
        std::int32_t free = 0;
        friend bool operator==(const Payment&, const Payment&) = default;
    };

    // Replaces the record with that of a login, and marks the accounts that the setting "gc.users" lists
    // for memory tests.
    static void init(Ref<UserData> record);
    static const Ref<UserData>& data();
    static bool isInitialized();
    // True while the account is marked for memory tests.
    static bool gcTest();

    // Zero-filled to five characters.
    static std::string toFriendKey(std::int64_t number);
    // The friend key of the logged-in user; "---" before the login.
    static std::string getFriendKey();

    // Key of the pending purchase receipts.
    static std::int32_t getUid();
    // The account number that the web pages know.
    static std::int32_t getZubrix_Uid();
    static const std::string& getNickName();

    static std::int32_t getTotalMoney();
    static std::int32_t getRealMoney();
    static std::int32_t getFreeMoney();
    static void setMoney(std::int32_t paid, std::int32_t free);
    // Adds to the paid balance, or to the free one.
    static void addMoney(std::int32_t amount, bool paid);
    // Splits the amount between the balances and, unless onlyDetail, takes it off them. The caller has had
    // the credit accepted by the server, so the total is not tested.
    static Payment consumeMoney(std::int32_t amount, bool onlyDetail = false);

    // Adds to the count held; a count that falls to 0 or below removes the item, and a missing item gains
    // only a positive delta.
    static void addCraneItem(std::int32_t itemId, std::int32_t delta);
    // After the account was merged into another.
    static void updateUserByMergeUser(Ref<UserProfData> profile, std::int32_t accountId);

    static bool isTutorialUser();
    static void endTutorial();
    static void againTutorialUser();
    static bool isJapanUser();
    static bool needChargeCampaignInfoInTutorial();

    // The energy meter that the record carries. Its refill counts the time between calls of updateStamina
    // off the rest until the next point.
    static const Ref<StaminaData>& getStaminaData();
    static void setStaminaData(Ref<StaminaData> stamina);
    static void consumeStamina(std::int32_t amount);
    // Whether the meter can take the amount more without passing StaminaData::STAMINA_MAX.
    static bool addStaminaEnabled(std::int32_t amount = 0);
    // Counts the time since the last update; true when that completed a point. The record carries no refill
    // period, so after each point the meter waits for the server's next record, as it does once the
    // chargeable maximum is reached.
    static bool updateStamina();

    static double getNextDailyPresentTime();
    // Now in the user's time zone, moved by the record's offset in milliseconds; see TimeZoneUtil.
    static std::int64_t getTimeZoneTime();
    static std::int64_t getTimeZoneTimeInMillis();

    // Mails waiting to be shown, oldest first. A login empties the queue.
    static void pushDialogSystemMail(Ref<SystemMailData> mail);
    static Ref<SystemMailData> popDialogSystemMail();

    static void setCurrentPlanetId(std::int32_t id);
    static std::int32_t currentPlanetId();
};

}  // namespace zubrix
