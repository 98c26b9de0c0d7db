/*
 * Turns item kinds, ids, prices and times into the texts and picture names that the screens show,
 * and supplies the sort orders of their lists. The text functions look up a definition or a
 * template in GameSetting and fill the placeholders one after another. The comparators chain small
 * helpers that return 0 on a tie, so that the next criterion decides. Nothing is stored here, but
 * the placement functions at the end advance the shared random generator, so the order in which
 * they are called affects their results.
 */
#include "data/ZubrixUtil.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "data/ChargeItemDefWrapper.h"
#include "data/GameSetting.h"
#include "data/MissionObjData.h"
#include "data/MissionTabData.h"
#include "data/TicketInfo4AutoSelect.h"
#include "data/compati/def/BannerDef.h"
#include "data/compati/def/CraneItemDef.h"
#include "data/compati/def/DiscountDef.h"
#include "data/compati/def/MissionDef.h"
#include "data/compati/def/ObstaclePosDef.h"
#include "data/compati/def/RandomPosDef.h"
#include "data/compati/def/TicketDef.h"
#include "data/compati/record/CountryInfo.h"
#include "data/compati/record/ItemParam.h"
#include "data/compati/record/MissionProgress.h"
#include "data/compati/record/ServiceInfo.h"
#include "data/compati/record/ServicePrize.h"
#include "data/compati/record/TicketData4Client.h"
#include "data/compati/record/TicketDetail.h"
#include "engine/Engine.h"
#include "platform/core/Utf.h"
#include "platform/runtime/Clock.h"
#include "util/MersenneTwister.h"
#include "util/StringUtil.h"

namespace zubrix {
namespace {

// Both the validity text and the ticket order test for this mark before they treat the value as a
// quantity.
constexpr std::int32_t NO_LIMIT = -1;
constexpr std::int32_t LIMIT_SOON = 0;
// Above this a remaining time counts days in its hundreds.
constexpr std::int32_t HOURS_ONLY = 100;
constexpr std::int32_t JAPAN = 1;
constexpr const char* LOCAL_PICTURE = "l/";
constexpr int FOLDER_DIGITS = 2;
constexpr int OBSTACLE_DRAW_SCALE = 100;

// Needs only operator<, so it serves numbers and strings alike, and numbers far apart cannot
// overflow as they could in a subtraction.
template <class T> int compare(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

// Priority descending, then id ascending.
template <class Def> int byPriority(const Def& a, const Def& b) {
    // The swapped arguments make the order descending: priorities 5 and 3 call compare(3, 5),
    // which gives -1 and puts the 5 first.
    if (const int order = compare(b.priority, a.priority)) return order;
    return compare(a.id, b.id);
}

// The one that has the mark first; 0 when both or neither have it.
int markedFirst(bool a, bool b) {
    return a == b ? 0 : a ? -1 : 1;
}

// An id below 10 reuses the folder text as its file number, while a larger one is written in full:
// id 123 with 'p' ends in "/p_123_l.jpg".
std::string numbered(std::int32_t id, char letter) {
    const std::string folder = StringUtil::getNumStringUnderDigit(id, FOLDER_DIGITS);
    const std::string part = id < 10 ? folder : std::to_string(id);
    return folder + "/" + letter + "_" + part + "_l.jpg";
}

bool isCoin(std::int32_t kind) {
    return kind == ItemParam::TYPE_RM || kind == ItemParam::TYPE_FREE;
}

int byStock(const ServicePrize& a, const ServicePrize& b, bool outOfStockFirst) {
    // Stock counts only when exactly one of the two is at 0. Prizes with 5 and 9 left are
    // therefore ordered by id, not by quantity.
    if (a.stock_num != b.stock_num && (a.stock_num == 0 || b.stock_num == 0)) {
        const int order = markedFirst(a.stock_num == 0, b.stock_num == 0);
        return outOfStockFirst ? order : -order;
    }
    return compare(a.id, b.id);
}

}  // namespace

std::string ZubrixUtil::getItemName(std::int32_t kind, std::int32_t id, std::int32_t num, bool noNum) {
    // For coins num is the amount itself, so id and noNum have no effect.
    if (isCoin(kind)) return getPriceText(num);
    std::string name;
    if (kind == ItemParam::TYPE_TICKET) {
        const auto def = GameSetting::getTicketDef(id);
        // Leaves before the count is attached; otherwise an unknown ticket would show as a bare
        // number instead of the empty text.
        if (!def) return "";
        name = def->name;
    } else if (kind == ItemParam::TYPE_IN_CRANE) {
        const auto def = GameSetting::getCraneItemDef(id);
        if (!def) return "";
        name = def->name;
    } else {
        return "";
    }
    return noNum ? name : getNameWithNum(name, num);
}

std::string ZubrixUtil::getNameWithNum(const std::string& name, std::int32_t num) {
    // The count goes in first, so that a name holding a placeholder stays as it is.
    return StringUtil::replaceFirst(
        StringUtil::replaceFirst(GameSetting::getUIText("unit.name.num"), "%2$d", std::to_string(num)),
        "%1$s", name);
}

std::string ZubrixUtil::getItemImageName(std::int32_t kind, std::int32_t id, std::int32_t num) {
    // The amount selects the picture, so 100 coins give "object0@item_zc_100" and each amount
    // granted needs a picture of its own. The icon below is the same for every amount.
    if (isCoin(kind)) return "object0@item_zc_" + std::to_string(num);
    if (kind == ItemParam::TYPE_TICKET) {
        const auto def = GameSetting::getTicketDef(id);
        return def ? "object0@item_" + def->icon : "";
    }
    if (kind == ItemParam::TYPE_IN_CRANE) {
        const auto def = GameSetting::getCraneItemDef(id);
        // objTex is used as it stands, whereas a ticket's icon is only the tail of a name and
        // needs the prefix.
        return def ? def->objTex : "";
    }
    return "";
}

// Only tickets heed noframe; coins and crane items have a single icon each.
std::string ZubrixUtil::getItemIconName(std::int32_t kind, std::int32_t id, bool noframe) {
    if (isCoin(kind)) return "icon0@item_zc";
    if (kind == ItemParam::TYPE_TICKET) {
        const auto def = GameSetting::getTicketDef(id);
        return def ? getItemIconPrefix(noframe) + def->icon : "";
    }
    if (kind == ItemParam::TYPE_IN_CRANE) {
        const auto def = GameSetting::getCraneItemDef(id);
        return def ? def->icon : "";
    }
    return "";
}

std::string ZubrixUtil::getItemIconPrefix(bool noframe) {
    return noframe ? "prizeList0@icon_" : "icon0@item_";
}

std::string ZubrixUtil::getTicketIconName(const TicketDef* def, bool noframe) {
    // The prefix is also put before the fallback, so the setting must hold the bare tail of the
    // name, like a definition's icon.
    return getItemIconPrefix(noframe) + (def ? def->icon : GameSetting::getUIText("game.ticket.nouse.icon"));
}

std::string ZubrixUtil::getPriceText(std::int32_t price) {
    // A language that counts one coin apart says so in a text of its own.
    const auto unit = GameSetting::getUIText("unit.zp");
    // Only a price of exactly 1 takes the separate text; 0 uses the general one.
    return StringUtil::replaceFirst(price == 1 ? GameSetting::getUIText("unit.zp.one", unit) : unit, "%1$d",
                                    StringUtil::getNumStringCommas(price));
}

std::string ZubrixUtil::getDiscountName(std::int32_t discountId) {
    const auto def = GameSetting::getDiscountDef(discountId);
    return def ? def->name : std::string();
}

// Borders and discounts are matched by index, and the search stops at the first border reached, so
// higher borders must come first to have an effect. With borders 1000, 500 and discounts 200, 50,
// a price of 1200 becomes 1000, 700 becomes 650 and 300 stays.
std::int32_t ZubrixUtil::getDiscountPrice(const DiscountDef& def, std::int32_t price) {
    if (!def.discountBoders) return price;
    const auto& borders = *def.discountBoders;
    for (std::size_t i = 0; i < borders.size(); ++i) {
        if (price < borders[i]) continue;
        // A reached border without an amount ends the search; later borders are not tried.
        if (!def.discountPrices || i >= def.discountPrices->size()) return price;
        // Never below 1, even from a free price; a surcharge from the file stays within the number's range.
        const std::int64_t discounted = std::int64_t{price} - (*def.discountPrices)[i];
        // The difference is taken in 64 bits and clamped before it is narrowed: 30 less 50 is -20
        // and comes out as 1.
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(discounted, 1, std::numeric_limits<std::int32_t>::max()));
    }
    return price;
}

std::string ZubrixUtil::getDiscountPriceBeforeAfter(std::int32_t before, std::int32_t after) {
    // The two parts are joined without a separator, so any space or arrow between them has to be
    // in the templates.
    return StringUtil::replaceFirst(GameSetting::getUIText("discount.before.price"), "%1$s",
                                    getPriceText(before)) +
           StringUtil::replaceFirst(GameSetting::getUIText("discount.after.price"), "%1$s",
                                    getPriceText(after));
}

std::string ZubrixUtil::getTicketRestLimit(std::int32_t rest, bool noLimitBlank) {
    if (rest == NO_LIMIT) return noLimitBlank ? "" : GameSetting::getUIText("ticket.no.limit");
    if (rest == LIMIT_SOON) return GameSetting::getUIText("ticket.limit.soon");
    // 305 reads as 3 days and 5 hours, while 100 itself still reads as 100 hours.
    if (rest > HOURS_ONLY) {
        const std::string days = StringUtil::replaceFirst(GameSetting::getUIText("ticket.limit.day"), "%1$d",
                                                          std::to_string(rest / HOURS_ONLY));
        return StringUtil::replaceFirst(days, "%2$d", std::to_string(rest % HOURS_ONLY));
    }
    return StringUtil::replaceFirst(GameSetting::getUIText("ticket.limit.hour"), "%1$d",
                                    std::to_string(rest));
}

std::string ZubrixUtil::getTimeText(std::int32_t seconds) {
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}

std::string ZubrixUtil::getChargeCampaignMessage(std::int32_t campaignId, bool inCrane) {
    // Campaign 3 looks up "charge.campaign.3.msg", with ".incrane" added inside the crane game, so
    // a new campaign needs both keys.
    return GameSetting::getUIText("charge.campaign." + std::to_string(campaignId) +
                                  (inCrane ? ".msg.incrane" : ".msg"));
}

std::string ZubrixUtil::getMissionName(const MissionDef& def) {
    return StringUtil::replaceFirst(GameSetting::getUIText(def.nameKey), "%1$d", std::to_string(def.goal));
}

double ZubrixUtil::getServerTimeMs() {
    const double offset = Engine::serverTimeOffsetMs();
    // NaN stands for an offset not known; added as it is, it would turn the whole time into NaN.
    return static_cast<double>(Clock::wallMillis()) + (std::isnan(offset) ? 0 : offset);
}

std::string ZubrixUtil::getPrizeImageFileName(const ServicePrize& prize) {
    const std::string& file = prize.image_filename;
    if (file.empty()) return numbered(prize.id, 'p');
    // The folder is added only where it is missing: "a.jpg" and "l/a.jpg" both give "l/a.jpg".
    return file.starts_with(LOCAL_PICTURE) ? file : LOCAL_PICTURE + file;
}

std::string ZubrixUtil::getPrizeImageFileNameById(std::int32_t prizeId) {
    return numbered(prizeId, 'p');
}

std::string ZubrixUtil::getServiceImageFileName(const ServiceInfo& service) {
    // The folder is added without a test, unlike for prizes, so image_filename is expected to come
    // without it.
    return service.image_filename.empty() ? numbered(service.id, 's')
                                          : LOCAL_PICTURE + service.image_filename;
}

bool ZubrixUtil::checkUseTicket(const TicketDef& def, std::int32_t playNum, bool noFree,
                                std::int32_t craneGameId) {
    // A normal ticket with no discount is what counts as a free play here; other types pass even
    // when noFree is set.
    if (noFree && def.type == TicketDef::TYPE_NORMAL && def.discount == 0) return false;
    if (def.cantUseCraneIds &&
        std::count(def.cantUseCraneIds->begin(), def.cantUseCraneIds->end(), craneGameId))
        return false;
    // Both bounds are inclusive, and a useMax of 0 means no upper bound: useMin 3 with useMax 0
    // admits the third play and all later ones.
    return def.useMin <= playNum && (def.useMax == 0 || playNum <= def.useMax);
}

int ZubrixUtil::compareTicketDef(const TicketDef& a, const TicketDef& b) {
    return byPriority(a, b);
}

int ZubrixUtil::compareCraneItemDef(const CraneItemDef& a, const CraneItemDef& b) {
    return byPriority(a, b);
}

int ZubrixUtil::compareBannerDef(const BannerDef& a, const BannerDef& b) {
    return byPriority(a, b);
}

int ZubrixUtil::compareMissionObjData(const MissionObjData& a, const MissionObjData& b) {
    if (a.mDef && b.mDef) return byPriority(*a.mDef, *b.mDef);
    if (const int order = markedFirst(a.mDef != nullptr, b.mDef != nullptr)) return order;
    // Reached only when neither row has a definition, so such rows must carry their progress
    // record in mp.
    return compare(a.mp->missionId, b.mp->missionId);
}

int ZubrixUtil::compareMissionTabData(const MissionTabData& a, const MissionTabData& b) {
    if (const int order = compare(b.priority, a.priority)) return order;
    return compare(a.type, b.type);
}

int ZubrixUtil::compareChargeItem(const ChargeItemDefWrapper& a, const ChargeItemDefWrapper& b) {
    if (const int order = compare(a.priceValue(), b.priceValue())) return order;
    return compare(a.id(), b.id());
}

int ZubrixUtil::compareTicketDetail(const TicketDetail& a, const TicketDetail& b) {
    // Past this test at most one side can be -1, so each check below settles the order alone.
    // Limits of -1, 305, 0 and 5 sort as 0, 5, 305, -1.
    if (a.restLimit != b.restLimit) {
        if (a.restLimit == NO_LIMIT) return 1;
        if (b.restLimit == NO_LIMIT) return -1;
        return compare(a.restLimit, b.restLimit);
    }
    return compare(a.id, b.id);
}

// Tickets that stay free until a prize is won lead, then those about to expire, then the larger
// count, and last the definition's own order. Two different types that are both something else tie
// in the first step and go on to the next.
int ZubrixUtil::compareTicketInfo4AutoSelect(const TicketInfo4AutoSelect& a, const TicketInfo4AutoSelect& b) {
    constexpr auto FREE_UNTIL_PRIZE = TicketDef::TYPE_FREE_UNTIL_GET_PRIZE;
    if (a.def().type != b.def().type)
        if (const int order = markedFirst(a.def().type == FREE_UNTIL_PRIZE, b.def().type == FREE_UNTIL_PRIZE))
            return order;
    if (const int order = markedFirst(a.data().hasLimitSoon, b.data().hasLimitSoon)) return order;
    if (const int order = compare(b.data().num, a.data().num)) return order;
    return compareTicketDef(a.def(), b.def());
}

int ZubrixUtil::compareServicePrize(const ServicePrize& a, const ServicePrize& b) {
    return byStock(a, b, false);
}

int ZubrixUtil::compareServicePrizeInCrane(const ServicePrize& a, const ServicePrize& b) {
    return byStock(a, b, true);
}

int ZubrixUtil::compareCountry(const CountryInfo& a, const CountryInfo& b) {
    if (const int order = markedFirst(a.id == JAPAN, b.id == JAPAN)) return order;
    // UTF-16 order differs from code point order: characters above U+FFFF are stored as surrogates
    // from D800 on and so sort before U+FF01.
    return compare(toUtf16(a.name), toUtf16(b.name));
}

double ZubrixUtil::getRandomObjX(const RandomPosDef& def) {
    // The draw is made even when rndOffx is 0, which keeps later draws in step. A draw of 0.5 with
    // basex 100 and rndOffx 40 gives 120.
    return def.basex + MersenneTwister::getFloat() * def.rndOffx;
}

double ZubrixUtil::getObstacleX(const ObstaclePosDef& def) {
    return def.basex + MersenneTwister::getFloat() * def.rndOffx;
}

std::int32_t ZubrixUtil::getObstacleId(const ObstaclePosDef& def) {
    // Drawn before the list is checked, so an empty list uses up one number as well and the
    // placements that follow do not shift.
    const double u = MersenneTwister::getFloat();
    if (!def.rndIds || def.rndIds->empty()) return 0;
    // The draw is cut to whole hundredths and wrapped to the list's length: 0.5 with three ids
    // gives 50 % 3 = 2, the third id.
    const auto index = static_cast<std::size_t>(u * OBSTACLE_DRAW_SCALE) % def.rndIds->size();
    return (*def.rndIds)[index];
}

}  // namespace zubrix
