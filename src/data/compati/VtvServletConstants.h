/*
 * Fixes, as compile-time constants, the strings and numbers that requests are built from and
 * answers are compared with. Each group of result codes is a number space of its own: one value
 * means different things in different groups, so a code has to be matched against the group that
 * belongs to the answer it came from. The values are a wire contract, and changing one breaks the
 * exchange with a peer that keeps the old number. Nothing is stored per object, and the record
 * interface is met by an empty field list.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// What the client and the server agree on for the servlets: parameter names, answer codes, result codes,
// length limits and packet types. As a record its body is empty.
struct VtvServletConstants : RecordOf<CompatibleDataIO::ID_VtvServletConstants> {
    // Length limits; names count UTF-16 units.
    static constexpr std::int32_t UIID_LENGTH = 36;
    // The unit matters when the text is held as UTF-8: a name of ten kana is 10 UTF-16 units but
    // 30 bytes, so comparing std::string::size() with the maximum would refuse it. A character
    // outside the Basic Multilingual Plane takes two units, so five of them fill the limit.
    static constexpr std::int32_t PLAYERNAME_LENGTH_MIN = 2;
    static constexpr std::int32_t PLAYERNAME_LENGTH_MAX = 10;
    static constexpr std::int32_t PLAYERCOMMENT_LENGTH_MIN = 2;
    static constexpr std::int32_t PLAYERCOMMENT_LENGTH_MAX = 30;
    static constexpr std::int32_t MESSAGE_LENGTH_MIN = 2;
    static constexpr std::int32_t MESSAGE_LENGTH_MAX = 120;
    static constexpr std::int32_t SUPPORTOR_PRENSET_MESSAGE_LENGTH_MIN = 2;
    static constexpr std::int32_t SUPPORTOR_PRENSET_MESSAGE_LENGTH_MAX = 15;

    // Form fields of the servlet requests.
    static constexpr std::string_view REQUEST_PARAM_UIID = "u";
    static constexpr std::string_view REQUEST_PARAM_APP_VERSION = "v";
    // Present and empty when the entrance must not redirect again; the takeover's confirmation flag.
    static constexpr std::string_view REQUEST_PARAM_NO_REDIRECT = "n";
    static constexpr std::string_view REQUEST_PARAM_OS_VERSION = "o";
    static constexpr std::string_view REQUEST_PARAM_DEVICE_NAME = "d";
    static constexpr std::string_view REQUEST_PARAM_APP_PLATFORM = "p";
    static constexpr std::string_view REQUEST_PARAM_COMPATIBLE_VERSION = "c";
    static constexpr std::string_view REQUEST_PARAM_IDFV = "i";
    static constexpr std::string_view REQUEST_PARAM_LANG = "l";
    // Some keys begin with another key, such as "e" and "em", "p" and "pw", "u" and "ui", or "l"
    // and "log". Fields therefore have to be matched by the whole key, not by a prefix.
    static constexpr std::string_view REQUEST_PARAM_EMAIL = "em";
    static constexpr std::string_view REQUEST_PARAM_PASSWORD = "pw";
    static constexpr std::string_view REQUEST_PARAM_SESSION = "s";
    static constexpr std::string_view REQUEST_PARAM_ENCRYPTED = "e";
    static constexpr std::string_view REQUEST_PARAM_UID = "ui";
    static constexpr std::string_view REQUEST_PARAM_LOG = "log";
    static constexpr std::string_view REQUEST_PARAM = "r";
    static constexpr std::string_view REQUEST_PARAM_TAKEOVER = "t";

    // The first byte of every servlet answer, signed. Any other value from 0 up frames a plain value.
    static constexpr std::int32_t RESPONSE_PLAIN = 125;
    // Framing codes have to stay within 0 to 127: as a signed byte, 200 would read as -56 and land
    // among the failures.
    static constexpr std::int32_t RESPONSE_PLAIN_WITH_SEQUENCE = 112;
    static constexpr std::int32_t RESPONSE_ENCRYPTED = 78;
    static constexpr std::int32_t RESPONSE_ENCRYPTED_WITH_SEQUENCE = 64;
    // Failures are negative, so the byte must be read with its sign: -1 travels as 0xFF and -8 as
    // 0xF8. Read unsigned, 0xFF would become 255 and pass for a plain value.
    static constexpr std::int32_t RESPONSE_ERROR_OTHERS = -1;
    static constexpr std::int32_t RESPONSE_SESSION_CLOSED = -2;
    static constexpr std::int32_t RESPONSE_MAINTENANCE = -3;
    static constexpr std::int32_t RESPONSE_CONGESTION = -4;
    static constexpr std::int32_t RESPONSE_UNAVAILABLE = -5;
    static constexpr std::int32_t RESPONSE_INVALID_REQUEST = -6;
    static constexpr std::int32_t RESPONSE_NOT_ALLOWED = -7;
    // A text for the player follows.
    static constexpr std::int32_t RESPONSE_REJECT_WITH_MESSAGE = -8;

    // The first element of the entrance answer's leading integer list.
    static constexpr std::int32_t ENTRANCE_RESPONSE_OK = 1;
    static constexpr std::int32_t ENTRANCE_RESPONSE_REDIRECT = 2;
    static constexpr std::int32_t ENTRANCE_RESPONSE_NEED_UPDATE = 3;
    static constexpr std::int32_t ENTRANCE_RESPONSE_USER_DISABLE = 4;

    // Success is 0 here and for login, but 1 for the entrance, so one shared test for success
    // cannot serve all three.
    static constexpr std::int32_t TAKEOVER_RESPONSE_SUCCESS = 0;
    static constexpr std::int32_t TAKEOVER_RESPONSE_NO_USER = 1;
    static constexpr std::int32_t TAKEOVER_RESPONSE_NO_PASSWORD = 2;
    static constexpr std::int32_t TAKEOVER_RESPONSE_INVALID_PASSWORD = 3;
    static constexpr std::int32_t TAKEOVER_RESPONSE_NO_2D_PLAY = 4;
    static constexpr std::int32_t TAKEOVER_RESPONSE_SAME_USER = 5;
    static constexpr std::int32_t TAKEOVER_RESPONSE_FREE_GETTER = 6;
    static constexpr std::int32_t TAKEOVER_RESPONSE_HAS_NO_SHIPPING = 7;

    // This group names refusals only; it has no constant for success.
    static constexpr std::int32_t RESPONSE_CREATE_USER_ALREADY = 1;
    static constexpr std::int32_t RESPONSE_CREATE_USER_INVALID = 2;

    // The number alone does not tell which request it answers: 1 is a password error here,
    // RESPONSE_CREATE_USER_ALREADY just above and ENTRANCE_RESPONSE_OK in the entrance list.
    static constexpr std::int32_t RESPONSE_LOGIN_SUCCESS = 0;
    static constexpr std::int32_t RESPONSE_LOGIN_PASSWORD_ERROR = 1;
    static constexpr std::int32_t RESPONSE_LOGIN_USER_NOT_FOUND = 2;
    static constexpr std::int32_t RESPONSE_LOGIN_PLAYING = 3;
    static constexpr std::int32_t RESPONSE_LOGIN_USER_BAN = 4;
    static constexpr std::int32_t RESPONSE_LOGIN_NEED_REGIST_COUNTRY = 5;

    // Refusals of the play requests.
    static constexpr std::int32_t RESPONSE_ERR_PERIOD = -1;
    static constexpr std::int32_t RESPONSE_ERR_NO_STOCK = -2;
    static constexpr std::int32_t RESPONSE_ERR_TEMP_FULL = -3;
    static constexpr std::int32_t RESPONSE_ERR_TICKET_NONE = -4;
    // These values overlap the failures of the first answer byte with other meanings. There -5 is
    // RESPONSE_UNAVAILABLE and maintenance is -3, which in this group is RESPONSE_ERR_TEMP_FULL.
    static constexpr std::int32_t RESPONSE_ERR_BY_MAINTENANCE = -5;
    static constexpr std::int32_t RESPONSE_ERR_NOT_ENOUGH_MONEY = -6;
    static constexpr std::int32_t RESPONSE_ERR_DISCOUNT_END = -7;

    // Prefixes of the extra notices that may follow an answer.
    static constexpr std::string_view RESPONSE_EXTRA_RELOAD_SETTING = "reload_setting:";
    // The colon is part of the prefix, so cutting the prefix off leaves the content alone: "prs:3"
    // leaves "3". None of the four prefixes begins another, so the order in which they are tried
    // does not matter.
    static constexpr std::string_view RESPONSE_EXTRA_NUM_PRESENTS = "prs:";
    static constexpr std::string_view RESPONSE_EXTRA_NUM_MESSAGES = "msg:";
    static constexpr std::string_view RESPONSE_EXTRA_BANNERIDS = "bannerids:";

    // A packet type is a tag in the top byte and a number within the tag.
    static constexpr std::int32_t TAG_GENERAL = 0;
    static constexpr std::int32_t TAG_WORLD = 1;
    static constexpr std::int32_t TAG_GARAGE = 2;
    static constexpr std::int32_t TAG_ZONE = 3;
    static constexpr std::int32_t TAG_SHOP = 4;
    static constexpr std::int32_t TAG_GHOSTMATCH = 5;
    static constexpr std::int32_t TAG_DEBUG = 6;
    // The shift leaves the low 24 bits for the number: TAG_ZONE << 24 is 0x03000000, so
    // PACKET_USE_STAMINA is 0x0300000A. Shifting right by 24 gives the tag back, and masking with
    // 0xFFFFFF gives the number. Tags up to 127 keep the type positive in a signed 32-bit integer.
    static constexpr std::int32_t TAGMASK_GENERAL = TAG_GENERAL << 24;
    static constexpr std::int32_t TAGMASK_WORLD = TAG_WORLD << 24;
    static constexpr std::int32_t TAGMASK_ZONE = TAG_ZONE << 24;
    static constexpr std::int32_t TAGMASK_DEBUG = TAG_DEBUG << 24;

    // The general tag is 0, so these numbers are complete packet types without adding a mask.
    // GENERAL_ and PACKET_ names share this one series, so a new entry needs a number that is free
    // under both prefixes.
    static constexpr std::int32_t GENERAL_DUMMY = 0;
    static constexpr std::int32_t GENERAL_LOGIN_USER = 10;
    static constexpr std::int32_t GENERAL_CREATE_USER = 11;
    static constexpr std::int32_t GENERAL_SELECT_PRIZE_PLAY = 12;
    static constexpr std::int32_t GENERAL_PRE_PLAY_END = 13;
    static constexpr std::int32_t GENERAL_PLAY_RESULT = 14;
    static constexpr std::int32_t GENERAL_PLAY_CONTINUE = 15;
    static constexpr std::int32_t GENERAL_PLAY_OBJ_POS = 16;
    static constexpr std::int32_t GENERAL_PLAY_CRANE_DOWN = 17;
    static constexpr std::int32_t GENERAL_PLAY_ITEM_USE = 18;
    static constexpr std::int32_t GENERAL_PLAY_ITEM_USE_RESULT = 19;
    static constexpr std::int32_t GENERAL_PLAY_POS_RESET = 20;
    static constexpr std::int32_t GENERAL_PLAY_START = 21;
    static constexpr std::int32_t PACKET_PURCHASE = 22;
    static constexpr std::int32_t PACKET_PUSH_TOKEN = 23;
    static constexpr std::int32_t PACKET_PURCHASE_CHECK = 24;
    static constexpr std::int32_t PACKET_TICKET_LIST = 25;
    static constexpr std::int32_t PACKET_HAS_MONEY = 26;
    static constexpr std::int32_t PACKET_CHECK_MERGE_USER = 27;
    static constexpr std::int32_t PACKET_PRESENT_DIALOG_CLOSE = 28;
    static constexpr std::int32_t PACKET_SELECT_COUNTRY = 29;
    static constexpr std::int32_t PACKET_FIRST_CHARGE_CAMPAIGN = 30;
    static constexpr std::int32_t PACKET_PLAY_END_BY_IMAGE_ERROR = 31;
    static constexpr std::int32_t PACKET_CHANGE_PUSH_ENABLE = 32;
    static constexpr std::int32_t PACKET_APPSFLYER_UID = 33;
    static constexpr std::int32_t GENERAL_PLAY_OBJ_POS2 = 34;
    static constexpr std::int32_t PACKET_SERVICE_LIST_IN_NEW = 36;
    static constexpr std::int32_t PACKET_SERVICE_LIST_ALL = 37;
    static constexpr std::int32_t PACKET_SERVICE_LIST_CATEGORY_NEW = 38;
    static constexpr std::int32_t PACKET_RANKING = 40;
    static constexpr std::int32_t PACKET_MISSION_PROGRESS = 41;
    static constexpr std::int32_t PACKET_MISSION_PRIZE = 42;
    static constexpr std::int32_t PACKET_PURCHASE_GP = 43;
    static constexpr std::int32_t PACKET_PURCHASE_CHECK_GP = 44;
    static constexpr std::int32_t PACKET_GET_INVITE_CODE = 45;
    static constexpr std::int32_t PACKET_INPUT_INVITE_CODE = 46;

    // Never sent by the client.
    static constexpr std::int32_t DEBUG_GET_ADMIN_BIT_FLAG = TAGMASK_DEBUG + 10;
    static constexpr std::int32_t DEBUG_SET_ADMIN_BIT_FLAG = TAGMASK_DEBUG + 11;
    static constexpr std::int32_t DEBUG_ADD_ALL_ITEM = TAGMASK_DEBUG + 12;
    static constexpr std::int32_t DEBUG_TUTORIAL_PLAY_AGAIN = TAGMASK_DEBUG + 13;
    static constexpr std::int32_t DEBUG_CHANGE_MONEY = TAGMASK_DEBUG + 14;
    static constexpr std::int32_t DEBUG_LOGOUT = TAGMASK_DEBUG + 15;
    static constexpr std::int32_t DEBUG_TUTORIAL_PLAY_END = TAGMASK_DEBUG + 16;
    static constexpr std::int32_t DEBUG_DELETE_ALL_TICKET = TAGMASK_DEBUG + 17;
    static constexpr std::int32_t DEBUG_CHANGE_TICKET = TAGMASK_DEBUG + 18;
    static constexpr std::int32_t DEBUG_RESET_COUNTRY = TAGMASK_DEBUG + 19;
    static constexpr std::int32_t DEBUG_CHANGE_MISSION = TAGMASK_DEBUG + 20;
    // The mask decides the tag, not the name: this type is 0x0100000A, under TAG_WORLD rather than
    // TAG_GARAGE. Its low part, 10, is also the number of GENERAL_LOGIN_USER, so types have to be
    // compared whole.
    static constexpr std::int32_t PACKET_ENTER_GARAGE = TAGMASK_WORLD + 10;
    static constexpr std::int32_t PACKET_USE_STAMINA = TAGMASK_ZONE + 10;

    // The last value is the other two combined, 1 | 2 = 3, so each permission can be tested as a
    // bit.
    static constexpr std::int32_t PUSH_PERMIT_STAMINACHARGE = 1;
    static constexpr std::int32_t PUSH_PERMIT_EVENTINFO = 2;
    static constexpr std::int32_t PUSH_PERMIT_ALL = 3;

    // Accepts a reader or a writer and touches neither, so the body takes no bytes. The wire
    // carries no body length, so a field added on one side only would shift everything read after
    // this record.
    template <class Io> void fields(Io&) {}
};

}  // namespace zubrix
