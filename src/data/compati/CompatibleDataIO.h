#pragma once

#include <cstddef>
#include <cstdint>

#include "data/compati/WireSide.h"
#include "data/compati/WireValue.h"
#include "platform/core/Bytes.h"

namespace zubrix {

// The value codec that the client shares with the game server. A value is a 16-bit type identifier and
// the body it selects: 0 to 12 are built-in kinds, 13 to 78 records.
//
// Everything read from outside goes through the checked reader: a malformed value raises DecodeError.
class CompatibleDataIO {
public:
    // The compatibility version, sent at the entrance login and ending the setting file names.
    static constexpr int CURRENT_VERSION = 13;

    static constexpr std::int16_t ID_NULL = 0;
    static constexpr std::int16_t ID_OBJECT_ARRAY = 1;
    static constexpr std::int16_t ID_INT_ARRAY = 2;
    static constexpr std::int16_t ID_SHORT_ARRAY = 3;
    static constexpr std::int16_t ID_ByteArray = 4;
    static constexpr std::int16_t ID_FLOAT_ARRAY = 5;
    static constexpr std::int16_t ID_String = 6;
    static constexpr std::int16_t ID_INTHASHMAP = 7;
    static constexpr std::int16_t ID_HASHMAP = 8;
    static constexpr std::int16_t ID_Byte = 9;
    static constexpr std::int16_t ID_INT = 10;
    static constexpr std::int16_t ID_Number = 11;
    static constexpr std::int16_t ID_SHORT = 12;

    static constexpr std::int16_t ID_CommonConstants = 13;
    static constexpr std::int16_t ID_ZubrixConstants = 14;
    static constexpr std::int16_t ID_Packet = 15;
    static constexpr std::int16_t ID_VtvPacketConstants = 16;
    static constexpr std::int16_t ID_VtvServletConstants = 17;
    static constexpr std::int16_t ID_FileInfoDef = 18;
    static constexpr std::int16_t ID_RefreshCacheDef = 19;
    static constexpr std::int16_t ID_GameDef = 20;
    static constexpr std::int16_t ID_DictDef = 21;
    static constexpr std::int16_t ID_ItemParam = 22;
    static constexpr std::int16_t ID_SequenceTable = 23;
    static constexpr std::int16_t ID_LinearTable = 24;
    static constexpr std::int16_t ID_UserData = 25;
    static constexpr std::int16_t ID_NoticeFlagData = 26;
    static constexpr std::int16_t ID_StaminaData = 27;
    static constexpr std::int16_t ID_ServicePrize = 28;
    static constexpr std::int16_t ID_SoftwareService = 29;
    static constexpr std::int16_t ID_ServiceInfo = 30;
    static constexpr std::int16_t ID_UserProfData = 31;
    static constexpr std::int16_t ID_UserMoneyData = 32;
    static constexpr std::int16_t ID_FirstLoginInfo = 33;
    static constexpr std::int16_t ID_CranePlayStartInfo = 34;
    static constexpr std::int16_t ID_CranePlayResultData = 35;
    static constexpr std::int16_t ID_ServiceCategoryInfo = 36;
    static constexpr std::int16_t ID_ChargeItemDef = 37;
    static constexpr std::int16_t ID_CranePlayInfo = 38;
    static constexpr std::int16_t ID_PresentInfo = 39;
    static constexpr std::int16_t ID_TicketDetail = 40;
    static constexpr std::int16_t ID_CraneObjPosData = 41;
    static constexpr std::int16_t ID_CraneObjPosDataSimple = 42;
    static constexpr std::int16_t ID_CraneObjPosDataC2S = 43;
    static constexpr std::int16_t ID_MessageInfo = 44;
    static constexpr std::int16_t ID_CraneObjPosDef = 45;
    static constexpr std::int16_t ID_ObstaclePosDef = 46;
    static constexpr std::int16_t ID_RandomPosDef = 47;
    static constexpr std::int16_t ID_CraneItemDef = 48;
    static constexpr std::int16_t ID_CraneGameDef = 49;
    static constexpr std::int16_t ID_SlopeImageDef = 50;
    static constexpr std::int16_t ID_CraneItemEffectArmPower = 51;
    static constexpr std::int16_t ID_CraneItemEffectBomb = 52;
    static constexpr std::int16_t ID_CraneItemEffectQuake = 53;
    static constexpr std::int16_t ID_CraneItemEffectBombExpDef = 54;
    static constexpr std::int16_t ID_BombExplosionParticleDef = 55;
    static constexpr std::int16_t ID_BannerDef = 56;
    static constexpr std::int16_t ID_TicketDef = 57;
    static constexpr std::int16_t ID_TicketData4Client = 58;
    static constexpr std::int16_t ID_FirstChargeDataInApp = 59;
    static constexpr std::int16_t ID_RankingDef = 60;
    static constexpr std::int16_t ID_RankingUserRecord = 61;
    static constexpr std::int16_t ID_PresentInfo4LoginBonus = 62;
    static constexpr std::int16_t ID_LoginBonusDef = 63;
    static constexpr std::int16_t ID_LoginBonusPrizeTableDef = 64;
    static constexpr std::int16_t ID_DiscountDef = 65;
    static constexpr std::int16_t ID_CountryInfo = 66;
    static constexpr std::int16_t ID_ChargeCampaignResult = 67;
    static constexpr std::int16_t ID_MissionDef = 68;
    static constexpr std::int16_t ID_MissionGroupDef = 69;
    static constexpr std::int16_t ID_MissionProgress = 70;
    static constexpr std::int16_t ID_MissionGroupProgress4Client = 71;
    static constexpr std::int16_t ID_PresentInfo4Mission = 72;
    static constexpr std::int16_t ID_CraneGameManualDef = 73;
    static constexpr std::int16_t ID_AdminMessageDef = 74;
    static constexpr std::int16_t ID_PushCategoryBitDef = 75;
    static constexpr std::int16_t ID_CraneObjMoveDataC2S = 76;
    static constexpr std::int16_t ID_GooglePlayPurchaseData = 77;
    static constexpr std::int16_t ID_GooglePlayPurchaseDataC2S = 78;

    // Appends one complete value under `id`, or under the value's natural identifier when `id` is -1.
    // A value with no identifier at all is traced ("not supported type: ...") and nothing is written;
    // inside a list, map or record the same raises EncodeError, as does any value with no wire form.
    // On an error the buffer is left as it was.
    static void write(Bytes& buffer, const WireValue& value, int id = -1, WireSide side = WireSide::Client);

    // The complete value at the front of the bytes; what follows it is not read. Raises DecodeError.
    static WireValue read(ByteView bytes, WireSide side = WireSide::Client);

    // The identifier a value is written under when the caller names none: 0 for null, 6 a text, 4 a
    // byte block, 11 a real, a record's own; -1 for the rest, which the server alone writes under 10, 1,
    // 7 and 8.
    static int getClassID(const WireValue& value, WireSide side = WireSide::Client);

    // The number of keys of a map value.
    static std::size_t countKeys(const WireValue& map);
};

}  // namespace zubrix
