#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zubrix {

class ChargeItemDefWrapper;
class TicketInfo4AutoSelect;
struct BannerDef;
struct CountryInfo;
struct CraneItemDef;
struct DiscountDef;
struct MissionDef;
struct MissionObjData;
struct MissionTabData;
struct ObstaclePosDef;
struct RandomPosDef;
struct ServiceInfo;
struct ServicePrize;
struct TicketDef;
struct TicketDetail;

// What the screens show of records, and the names of the pictures they load. Texts come from the setting
// file, so a missing key shows as "?" and the key; a missing definition gives the empty text, which callers
// take as nothing to show. Placeholders are replaced at their first occurrence only.
//
// The comparators answer a negative number when their first argument sorts first, a positive one when the
// second does, and 0 when neither.
class ZubrixUtil {
public:
    // Item grants, by ItemParam's kind, identifier and count.
    static std::string getItemName(std::int32_t kind, std::int32_t id, std::int32_t num, bool noNum = false);
    // A name followed by a count, as every ticket and item reads in one line.
    static std::string getNameWithNum(const std::string& name, std::int32_t num);
    // The picture that an item obstacle carries.
    static std::string getItemImageName(std::int32_t kind, std::int32_t id, std::int32_t num);
    static std::string getItemIconName(std::int32_t kind, std::int32_t id, bool noframe = false);
    static std::string getItemIconPrefix(bool noframe = false);
    // Without a definition, the picture that the setting file names for no ticket.
    static std::string getTicketIconName(const TicketDef* def, bool noframe = false);

    // The price in the point unit, with thousands separators.
    static std::string getPriceText(std::int32_t price);
    // The first border in list order that the price reaches takes its discount off; never below 1. A border
    // without a discount amount leaves the price.
    static std::int32_t getDiscountPrice(const DiscountDef& def, std::int32_t price);
    static std::string getDiscountPriceBeforeAfter(std::int32_t before, std::int32_t after);
    // Empty for a discount that the setting file does not define.
    static std::string getDiscountName(std::int32_t discountId);
    // The remaining validity: -1 no limit, 0 soon, above 100 days × 100 + hours, else hours.
    static std::string getTicketRestLimit(std::int32_t rest, bool noLimitBlank);
    // Minutes and seconds, "01:05"; minutes above 99 take the digits they need.
    static std::string getTimeText(std::int32_t seconds);
    static std::string getChargeCampaignMessage(std::int32_t campaignId, bool inCrane);
    static std::string getMissionName(const MissionDef& def);

    // The server's clock in epoch milliseconds: the device's, corrected by the offset that the prize list's
    // header gave, when it gave one.
    static double getServerTimeMs();

    // Resource paths of the prize and service pictures.
    static std::string getPrizeImageFileName(const ServicePrize& prize);
    static std::string getPrizeImageFileNameById(std::int32_t prizeId);
    static std::string getServiceImageFileName(const ServiceInfo& service);

    // Whether a ticket may pay for the play numbered playNum in the crane game; noFree refuses free-play
    // tickets.
    static bool checkUseTicket(const TicketDef& def, std::int32_t playNum, bool noFree,
                               std::int32_t craneGameId);

    static int compareTicketDef(const TicketDef& a, const TicketDef& b);
    static int compareCraneItemDef(const CraneItemDef& a, const CraneItemDef& b);
    static int compareBannerDef(const BannerDef& a, const BannerDef& b);
    // Rows without a definition sort after every row that has one.
    static int compareMissionObjData(const MissionObjData& a, const MissionObjData& b);
    static int compareMissionTabData(const MissionTabData& a, const MissionTabData& b);
    static int compareChargeItem(const ChargeItemDefWrapper& a, const ChargeItemDefWrapper& b);
    // No limit (-1) after every limit.
    static int compareTicketDetail(const TicketDetail& a, const TicketDetail& b);
    static int compareTicketInfo4AutoSelect(const TicketInfo4AutoSelect& a, const TicketInfo4AutoSelect& b);
    // Out of stock last; compareServicePrizeInCrane puts it first.
    static int compareServicePrize(const ServicePrize& a, const ServicePrize& b);
    static int compareServicePrizeInCrane(const ServicePrize& a, const ServicePrize& b);
    // Japan first, then by name in UTF-16 order.
    static int compareCountry(const CountryInfo& a, const CountryInfo& b);

    // Placements of a play simulated on the device; each takes exactly one draw of the shared generator.
    static double getRandomObjX(const RandomPosDef& def);
    static double getObstacleX(const ObstaclePosDef& def);
    // 0 for an empty list.
    static std::int32_t getObstacleId(const ObstaclePosDef& def);
};

}  // namespace zubrix
