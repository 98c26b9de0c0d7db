/*
 * Ties all definition tables together under one record, so reading or writing it walks the whole
 * tree of settings. fields() visits the version, the dictionaries and then each table; every table
 * entry is a record reference whose own fields() continues the walk. The order of the calls is the
 * file's layout and must be the same for reading and writing.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"
#include "data/compati/def/AdminMessageDef.h"
#include "data/compati/def/BannerDef.h"
#include "data/compati/def/BombExplosionParticleDef.h"
#include "data/compati/def/ChargeItemDef.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/CraneItemDef.h"
#include "data/compati/def/CraneObjPosDef.h"
#include "data/compati/def/DictDef.h"
#include "data/compati/def/DiscountDef.h"
#include "data/compati/def/FileInfoDef.h"
#include "data/compati/def/LoginBonusDef.h"
#include "data/compati/def/LoginBonusPrizeTableDef.h"
#include "data/compati/def/MissionDef.h"
#include "data/compati/def/MissionGroupDef.h"
#include "data/compati/def/PushCategoryBitDef.h"
#include "data/compati/def/RankingDef.h"
#include "data/compati/def/RefreshCacheDef.h"
#include "data/compati/def/SlopeImageDef.h"
#include "data/compati/def/TicketDef.h"
#include "platform/core/Object.h"

namespace zubrix {

// The root of the setting file. Lookups go by the map keys.
struct GameDef : RecordOf<CompatibleDataIO::ID_GameDef> {
    std::int32_t version = 0;
    // May be null, so test it before using any dictionary.
    Ref<DictDef> dict;
    // A std::map iterates in ascending key order, so equal tables are written as equal bytes
    // whatever the order of insertion.
    std::map<std::int32_t, Ref<RefreshCacheDef>> refreshCacheTable;
    // Keyed by text, unlike the other tables; the comparator accepts a string_view for lookups.
    std::map<std::string, Ref<FileInfoDef>, std::less<>> fileInfoMap;
    // A key can be present with a null record, so a lookup has to test both the iterator and the
    // reference. Nothing here ties the key to the record's own id: an entry stored under 7 is
    // found by 7 even if its id says 8.
    std::map<std::int32_t, Ref<ChargeItemDef>> chargeItemMap;
    std::map<std::int32_t, Ref<CraneObjPosDef>> craneObjPosMap;
    std::map<std::int32_t, Ref<CraneItemDef>> craneItemMap;
    std::map<std::int32_t, Ref<CraneGameDef>> craneGameMap;
    std::map<std::int32_t, Ref<SlopeImageDef>> slopeImgMap;
    std::map<std::int32_t, Ref<BombExplosionParticleDef>> bombExpParticleMap;
    std::map<std::int32_t, Ref<TicketDef>> ticketMap;
    std::map<std::int32_t, Ref<BannerDef>> bannerMap;
    std::map<std::int32_t, Ref<RankingDef>> rankingMap;
    std::map<std::int32_t, Ref<LoginBonusDef>> loginBonusMap;
    std::map<std::int32_t, Ref<LoginBonusPrizeTableDef>> loginBonusPrizeTableMap;
    std::map<std::int32_t, Ref<DiscountDef>> discountMap;
    std::map<std::int32_t, Ref<AdminMessageDef>> adminMessageMap;
    std::map<std::int32_t, Ref<MissionDef>> missionMap;
    std::map<std::int32_t, Ref<MissionGroupDef>> missionGroupMap;
    std::map<std::int32_t, Ref<PushCategoryBitDef>> pushCategoryBitMap;

    template <class Io> void fields(Io& io) {
        // First in the body, so the version occupies its first four bytes.
        io("version", version);
        io("dict", dict);
        // A table has no identifier, just a 16-bit count and its entries, so an empty one is two
        // zero bytes. One entry with a null record takes eight: count, four-byte key and null
        // identifier. More than 32767 entries make the writer throw.
        io("refreshCacheTable", refreshCacheTable);
        io("fileInfoMap", fileInfoMap);
        io("chargeItemMap", chargeItemMap);
        io("craneObjPosMap", craneObjPosMap);
        io("craneItemMap", craneItemMap);
        io("craneGameMap", craneGameMap);
        io("slopeImgMap", slopeImgMap);
        io("bombExpParticleMap", bombExpParticleMap);
        io("ticketMap", ticketMap);
        io("bannerMap", bannerMap);
        io("rankingMap", rankingMap);
        io("loginBonusMap", loginBonusMap);
        io("loginBonusPrizeTableMap", loginBonusPrizeTableMap);
        io("discountMap", discountMap);
        io("adminMessageMap", adminMessageMap);
        io("missionMap", missionMap);
        io("missionGroupMap", missionGroupMap);
        // A new field placed before this one would shift all that follows it and make existing
        // data unreadable.
        io("pushCategoryBitMap", pushCategoryBitMap);
    }
};

}  // namespace zubrix
