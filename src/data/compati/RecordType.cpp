/*
 * Maps a numeric record identifier to the functions that create, read and write the matching C++
 * type. typeOf() builds one entry per record type at compile time, and TYPES holds them so that an
 * entry's position follows from its identifier. findRecordType() relies on this to index the table
 * directly instead of searching it. inIdentifierOrder() proves the layout during compilation, so a
 * misplaced entry stops the build and cannot make one record decode as another. The table is
 * constant, so lookups share no changing state.
 */
#include "data/compati/RecordType.h"

#include <array>
#include <memory>

#include "data/compati/CommonConstants.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/Packet.h"
#include "data/compati/VtvPacketConstants.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/WireReader.h"
#include "data/compati/WireWriter.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/def/AdminMessageDef.h"
#include "data/compati/def/BannerDef.h"
#include "data/compati/def/BombExplosionParticleDef.h"
#include "data/compati/def/ChargeItemDef.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/CraneGameManualDef.h"
#include "data/compati/def/CraneItemDef.h"
#include "data/compati/def/CraneItemEffectBombExpDef.h"
#include "data/compati/def/CraneObjPosDef.h"
#include "data/compati/def/DictDef.h"
#include "data/compati/def/DiscountDef.h"
#include "data/compati/def/FileInfoDef.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/def/LinearTable.h"
#include "data/compati/def/LoginBonusDef.h"
#include "data/compati/def/LoginBonusPrizeTableDef.h"
#include "data/compati/def/MissionDef.h"
#include "data/compati/def/MissionGroupDef.h"
#include "data/compati/def/ObstaclePosDef.h"
#include "data/compati/def/PushCategoryBitDef.h"
#include "data/compati/def/RandomPosDef.h"
#include "data/compati/def/RankingDef.h"
#include "data/compati/def/RefreshCacheDef.h"
#include "data/compati/def/SequenceTable.h"
#include "data/compati/def/SlopeImageDef.h"
#include "data/compati/def/TicketDef.h"
#include "data/compati/record/ChargeCampaignResult.h"
#include "data/compati/record/CountryInfo.h"
#include "data/compati/record/CraneItemEffectArmPower.h"
#include "data/compati/record/CraneItemEffectBomb.h"
#include "data/compati/record/CraneItemEffectQuake.h"
#include "data/compati/record/CraneObjMoveDataC2S.h"
#include "data/compati/record/CraneObjPosData.h"
#include "data/compati/record/CraneObjPosDataC2S.h"
#include "data/compati/record/CraneObjPosDataSimple.h"
#include "data/compati/record/CranePlayResultData.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/FirstChargeDataInApp.h"
#include "data/compati/record/FirstLoginInfo.h"
#include "data/compati/record/GooglePlayPurchaseData.h"
#include "data/compati/record/GooglePlayPurchaseDataC2S.h"
#include "data/compati/record/ItemParam.h"
#include "data/compati/record/MessageInfo.h"
#include "data/compati/record/MissionGroupProgress4Client.h"
#include "data/compati/record/MissionProgress.h"
#include "data/compati/record/NoticeFlagData.h"
#include "data/compati/record/PresentInfo.h"
#include "data/compati/record/PresentInfo4LoginBonus.h"
#include "data/compati/record/PresentInfo4Mission.h"
#include "data/compati/record/RankingUserRecord.h"
#include "data/compati/record/ServiceCategoryInfo.h"
#include "data/compati/record/ServiceInfo.h"
#include "data/compati/record/ServicePrize.h"
#include "data/compati/record/SoftwareService.h"
#include "data/compati/record/StaminaData.h"
#include "data/compati/record/TicketData4Client.h"
#include "data/compati/record/TicketDetail.h"
#include "data/compati/record/UserData.h"
#include "data/compati/record/UserMoneyData.h"
#include "data/compati/record/UserProfData.h"

namespace zubrix {
namespace {

// Makes the entry of record type R, taking its identifier from R::TYPE_ID so that the number is
// not written a second time; the name is passed by hand and is not compared with the type. The
// lambdas capture nothing, which lets them convert to the plain function pointers of RecordType
// and lets the whole entry be a compile-time constant. Each use of the template also instantiates
// the reader's and the writer's body() for R, so a field type they cannot handle shows up when
// this file is compiled.
template <class R> constexpr RecordType typeOf(const char* name) {
    // The create function returns a default-built R behind a Ref to the base. The read and write
    // functions cast back to R without a check, so they may be given only a record whose typeId()
    // equals the identifier of this entry; with another type the cast would be undefined
    // behaviour. A caller decoding a value therefore has to use create and read from the same
    // entry, and one encoding has to look the entry up by the record's own typeId().
    return {R::TYPE_ID, name, [] { return Ref<Record>(std::make_shared<R>()); },
            [](Record& record, WireReader& reader) { reader.body(static_cast<R&>(record)); },
            [](const Record& record, WireWriter& writer) { writer.body(static_cast<const R&>(record)); }};
}

// In the order of their identifiers, from 13 on.
constexpr std::array TYPES = {
    typeOf<CommonConstants>("CommonConstants"),
    typeOf<ZubrixConstants>("ZubrixConstants"),
    typeOf<Packet>("Packet"),
    typeOf<VtvPacketConstants>("VtvPacketConstants"),
    typeOf<VtvServletConstants>("VtvServletConstants"),
    typeOf<FileInfoDef>("FileInfoDef"),
    typeOf<RefreshCacheDef>("RefreshCacheDef"),
    typeOf<GameDef>("GameDef"),
    typeOf<DictDef>("DictDef"),
    typeOf<ItemParam>("ItemParam"),
    typeOf<SequenceTable>("SequenceTable"),
    typeOf<LinearTable>("LinearTable"),
    typeOf<UserData>("UserData"),
    typeOf<NoticeFlagData>("NoticeFlagData"),
    typeOf<StaminaData>("StaminaData"),
    typeOf<ServicePrize>("ServicePrize"),
    typeOf<SoftwareService>("SoftwareService"),
    typeOf<ServiceInfo>("ServiceInfo"),
    typeOf<UserProfData>("UserProfData"),
    typeOf<UserMoneyData>("UserMoneyData"),
    typeOf<FirstLoginInfo>("FirstLoginInfo"),
    typeOf<CranePlayStartInfo>("CranePlayStartInfo"),
    typeOf<CranePlayResultData>("CranePlayResultData"),
    typeOf<ServiceCategoryInfo>("ServiceCategoryInfo"),
    typeOf<ChargeItemDef>("ChargeItemDef"),
    typeOf<CranePlayInfo>("CranePlayInfo"),
    typeOf<PresentInfo>("PresentInfo"),
    typeOf<TicketDetail>("TicketDetail"),
    typeOf<CraneObjPosData>("CraneObjPosData"),
    typeOf<CraneObjPosDataSimple>("CraneObjPosDataSimple"),
    typeOf<CraneObjPosDataC2S>("CraneObjPosDataC2S"),
    typeOf<MessageInfo>("MessageInfo"),
    typeOf<CraneObjPosDef>("CraneObjPosDef"),
    typeOf<ObstaclePosDef>("ObstaclePosDef"),
    typeOf<RandomPosDef>("RandomPosDef"),
    typeOf<CraneItemDef>("CraneItemDef"),
    typeOf<CraneGameDef>("CraneGameDef"),
    typeOf<SlopeImageDef>("SlopeImageDef"),
    typeOf<CraneItemEffectArmPower>("CraneItemEffectArmPower"),
    typeOf<CraneItemEffectBomb>("CraneItemEffectBomb"),
    typeOf<CraneItemEffectQuake>("CraneItemEffectQuake"),
    typeOf<CraneItemEffectBombExpDef>("CraneItemEffectBombExpDef"),
    typeOf<BombExplosionParticleDef>("BombExplosionParticleDef"),
    typeOf<BannerDef>("BannerDef"),
    typeOf<TicketDef>("TicketDef"),
    typeOf<TicketData4Client>("TicketData4Client"),
    typeOf<FirstChargeDataInApp>("FirstChargeDataInApp"),
    typeOf<RankingDef>("RankingDef"),
    typeOf<RankingUserRecord>("RankingUserRecord"),
    typeOf<PresentInfo4LoginBonus>("PresentInfo4LoginBonus"),
    typeOf<LoginBonusDef>("LoginBonusDef"),
    typeOf<LoginBonusPrizeTableDef>("LoginBonusPrizeTableDef"),
    typeOf<DiscountDef>("DiscountDef"),
    typeOf<CountryInfo>("CountryInfo"),
    typeOf<ChargeCampaignResult>("ChargeCampaignResult"),
    typeOf<MissionDef>("MissionDef"),
    typeOf<MissionGroupDef>("MissionGroupDef"),
    typeOf<MissionProgress>("MissionProgress"),
    typeOf<MissionGroupProgress4Client>("MissionGroupProgress4Client"),
    typeOf<PresentInfo4Mission>("PresentInfo4Mission"),
    typeOf<CraneGameManualDef>("CraneGameManualDef"),
    typeOf<AdminMessageDef>("AdminMessageDef"),
    typeOf<PushCategoryBitDef>("PushCategoryBitDef"),
    typeOf<CraneObjMoveDataC2S>("CraneObjMoveDataC2S"),
    typeOf<GooglePlayPurchaseData>("GooglePlayPurchaseData"),
    typeOf<GooglePlayPurchaseDataC2S>("GooglePlayPurchaseDataC2S"),
};

// The identifier at index 0, which is subtracted to turn an identifier into a table index. With 13
// here, Packet at index 2 has identifier 15 and CranePlayInfo at index 25 has 38.
constexpr std::int16_t FIRST_ID = CompatibleDataIO::ID_CommonConstants;

// Checks that the entry at index i has identifier FIRST_ID + i. This rules out gaps, duplicates
// and swapped entries at once: with two neighbours exchanged, the first of them already differs
// from its expected number. A new record type must therefore go in at the place its identifier
// demands, not simply where it reads well.
constexpr bool inIdentifierOrder() {
    for (std::size_t i = 0; i < TYPES.size(); ++i)
        if (TYPES[i].id != FIRST_ID + static_cast<int>(i)) return false;
    // The loop alone would accept a table cut short at its end, since the remaining entries would
    // still be in order. Requiring the last identifier as well fixes the length: 13 to 78 makes 66
    // entries. A record added after the last one needs this line and the message below changed
    // too.
    return TYPES.back().id == CompatibleDataIO::ID_GooglePlayPurchaseDataC2S;
}
static_assert(inIdentifierOrder(), "every record identifier from 13 to 78 has its record, in order");

}  // namespace

// Finds the entry in constant time. The pointer leads into the static table, so it stays valid for
// the whole run and the caller must not delete it.
const RecordType* findRecordType(std::int16_t id) {
    // Both ends are tested before the subtraction: identifier 12 would give -1, which becomes a
    // huge index once cast to an unsigned type, and 79 would give 66, one past the last entry.
    // Negative identifiers fail the first test. Callers have to handle the null, as an identifier
    // read from the wire can be any 16-bit number.
    if (id < FIRST_ID || id >= FIRST_ID + static_cast<int>(TYPES.size())) return nullptr;
    // The order proved by the static_assert makes this the right entry without comparing its id:
    // 78 gives index 65, the last.
    return &TYPES[static_cast<std::size_t>(id - FIRST_ID)];
}

}  // namespace zubrix
