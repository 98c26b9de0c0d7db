#pragma once

#include <cstdint>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// The game's own constants. As a record its body is empty.
struct ZubrixConstants : RecordOf<CompatibleDataIO::ID_ZubrixConstants> {
    // Kinds of a playfield object in a position record.
    static constexpr std::int32_t OBJ_TYPE_CRANE = 0;
    static constexpr std::int32_t OBJ_TYPE_PRIZE = 1;
    static constexpr std::int32_t OBJ_TYPE_OBSTACLE = 2;

    // The crane's left arm, right arm and centre body.
    static constexpr std::int32_t CRANE_L = 0;
    static constexpr std::int32_t CRANE_R = 1;
    static constexpr std::int32_t CRANE_C = 2;

    static constexpr std::int32_t ROULETTE_NUM = 8;
    static constexpr std::int32_t ROULETTE_LOSE = 0;
    static constexpr std::int32_t ROULETTE_WIN = 1;
    static constexpr std::int32_t ROULETTE_GREAT_WIN = 2;

    // What follows the last prize of a login-bonus table.
    static constexpr std::int32_t LOGIN_BONUS_LOOP_NONE = 0;
    static constexpr std::int32_t LOGIN_BONUS_LOOP_LAST = 1;
    static constexpr std::int32_t LOGIN_BONUS_LOOP_ALL = 2;
    static constexpr std::int32_t LOGIN_BONUS_LOOP_DAY = 3;

    // What a banner tap does.
    static constexpr std::int32_t BANNER_ACTION_NONE = 0;
    static constexpr std::int32_t BANNER_ACTION_WEB_VIEW = 1;
    static constexpr std::int32_t BANNER_ACTION_WEB_BROWSER = 2;
    static constexpr std::int32_t BANNER_ACTION_HTTP_CONNECTOR_FUNC = 3;
    static constexpr std::int32_t BANNER_ACTION_SHOW_SERVICE = 11;
    static constexpr std::int32_t BANNER_ACTION_MOVE_CATEGORY = 12;

    // Bits of the player's push switches.
    static constexpr std::int32_t PUSH_BIT_INFO = 1;
    static constexpr std::int32_t PUSH_BIT_NEW_PRIZE = 2;
    static constexpr std::int32_t PUSH_BIT_ALL = -1;

    // The prize list's own categories.
    static constexpr std::int32_t SERVICE_CATEGORY_ALL = 0;
    static constexpr std::int32_t SERVICE_CATEGORY_NEW = -1;
    static constexpr std::int32_t SERVICE_CATEGORY_OTHER = -2;
    static constexpr std::int32_t SERVICE_CATEGORY_RECOMMEND = -3;
    static constexpr std::int32_t SERVICE_CATEGORY_DISCOUNT = -4;
    static constexpr std::int32_t SERVICE_CATEGORY_NEW_FOR_TUTORIAL = -5;
    static constexpr std::int32_t SERVICE_CATEGORY_NEW_FOR_OVERSEA = -6;
    static constexpr std::int32_t SERVICE_CATEGORY_NEW_FOR_OVERSEA_TUTORIAL = -7;

    static constexpr std::int32_t RANKING_RECORD_NUM_PER_PAGE = 5;
    static constexpr std::int32_t CRANE_ITEM_MAX = 999;
    static constexpr std::int32_t INVITE_CODE_NUM_MIN = 9;

    template <class Io> void fields(Io&) {}
};

}  // namespace zubrix
