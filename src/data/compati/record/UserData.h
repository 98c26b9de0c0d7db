/*
 * Holds the logged-in player's record as a plain struct whose fields() template hands each member,
 * paired with its name, to whatever Io object is passed. The profile and the balances are nested
 * records wrapped in Required, while stamina is a bare reference. A member that fields() does not
 * name never reaches Io, so a new one has to be added in both places.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"
#include "data/compati/Required.h"
#include "data/compati/record/StaminaData.h"
#include "data/compati/record/UserMoneyData.h"
#include "data/compati/record/UserProfData.h"
#include "platform/core/Object.h"

namespace zubrix {

// The logged-in player.
struct UserData : RecordOf<CompatibleDataIO::ID_UserData> {
    // Each flag is a single bit of bitFlag, to be tested with &: a value of 3 has both set, and
    // comparing it with == would miss either one.
    static constexpr std::int32_t BIT_FLAG_TUTORIAL_END = 1;
    static constexpr std::int32_t BIT_FLAG_TUTORIAL_CAMPAIGN_INFO = 2;

    // Owner of pending purchase receipts.
    std::int32_t uid = 0;
    std::int32_t encodedUid = 0;
    // The account number that the web pages know.
    std::int32_t z_uid = 0;
    std::string playerName;
    Ref<StaminaData> stamina;
    double nextDailyPresentTime = 0;
    std::int32_t timeZoneOffset = 0;
    std::string locale;
    // Push switches, taken as an unsigned byte: PUSH_BIT_INFO, PUSH_BIT_NEW_PRIZE.
    std::int8_t bitPushEnable = 0;
    std::int32_t bitPushServiceCategory = 0;
    Required<Ref<UserProfData>> prof;
    Required<Ref<UserMoneyData>> moneyData;
    std::int32_t ticketNum = 0;
    // Crane item definition to the count held.
    std::map<std::int32_t, std::int32_t> craneItemMap;
    // BIT_FLAG_TUTORIAL_END, BIT_FLAG_TUTORIAL_CAMPAIGN_INFO.
    std::int32_t bitFlag = 0;

    template <class Io> void fields(Io& io) {
        io("uid", uid);
        io("encodedUid", encodedUid);
        io("z_uid", z_uid);
        io("playerName", playerName);
        // Passed without the Required wrapper that prof and moneyData carry.
        io("stamina", stamina);
        io("nextDailyPresentTime", nextDailyPresentTime);
        io("timeZoneOffset", timeZoneOffset);
        io("locale", locale);
        io("bitPushEnable", bitPushEnable);
        io("bitPushServiceCategory", bitPushServiceCategory);
        io("prof", prof);
        io("moneyData", moneyData);
        io("ticketNum", ticketNum);
        io("craneItemMap", craneItemMap);
        io("bitFlag", bitFlag);
    }
};

}  // namespace zubrix
