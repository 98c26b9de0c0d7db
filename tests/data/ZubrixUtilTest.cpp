/*
 * Checks the helpers of ZubrixUtil that turn setting data into display texts, picture names,
 * prices, ticket decisions and sort orders. Tests that look up texts, tickets or crane items use
 * the fixture, which installs a small setting file with known entries. The others pass their
 * definitions in directly and need no installed file. The comparators return a signed number, so
 * they are run through a stable sort and judged by the resulting ids. The last test replays the
 * seeded random generator and depends on the exact order of its draws.
 */
#include <algorithm>

#include "SettingFixture.h"
#include "data/MissionTabData.h"
#include "data/TicketInfo4AutoSelect.h"
#include "data/ZubrixUtil.h"
#include "data/compati/record/CountryInfo.h"
#include "data/compati/record/MissionGroupProgress4Client.h"
#include "data/compati/record/ServiceInfo.h"
#include "data/compati/record/ServicePrize.h"
#include "data/compati/record/TicketData4Client.h"
#include "data/compati/record/TicketDetail.h"
#include "util/MersenneTwister.h"

namespace zubrix {
namespace {

struct ZubrixUtilTest : test::SettingFixture {
    void SetUp() override {
        // Must run first: it creates the dictionary that texts() writes into and installs the
        // file.
        SettingFixture::SetUp();
        // The text for unit.zp holds its placeholder twice on purpose. The expected results fill
        // the first and leave the second as it stands, as in "1,500 ZP (%1$d)".
        texts({{"unit.zp", "%1$d ZP (%1$d)"},
               {"unit.name.num", "%1$s x%2$d"},
               {"discount.before.price", "[%1$s]"},
               {"discount.after.price", "→%1$s"},
               {"ticket.no.limit", "no limit"},
               {"ticket.limit.soon", "soon"},
               {"ticket.limit.day", "%1$dd %2$dh"},
               {"ticket.limit.hour", "%1$dh"},
               {"game.ticket.nouse.icon", "none"}});
        auto ticket = std::make_shared<TicketDef>();
        ticket->name = "Free play";
        ticket->icon = "free";
        // The map key is what a grant's id refers to: ticket 3 here and crane item 2 below are the
        // ones the tests can find, while id 9 is missing from both maps.
        file->ticketMap[3] = ticket;
        auto item = std::make_shared<CraneItemDef>();
        item->name = "Bomb";
        item->icon = "icon0@bomb";
        item->objTex = "object0@bomb";
        file->craneItemMap[2] = item;
    }
};

TEST_F(ZubrixUtilTest, NamesAndPicturesOfItemGrants) {
    // Kinds 1 and 2 are amounts of ZP and ignore the id; kind 3 looks in the ticket map and kind 4
    // in the crane item map. An id that is not found, or another kind such as 0 or 100, gives
    // empty texts instead of an error. The name groups thousands ("1,500") but the picture name
    // takes the bare number ("item_zc_1500").
    const struct {
        std::int32_t kind, id, num;
        const char *name, *bareName, *image, *icon;
    } cases[] = {
        {1, 0, 1500, "1,500 ZP (%1$d)", "1,500 ZP (%1$d)", "object0@item_zc_1500", "icon0@item_zc"},
        {2, 0, 0, "0 ZP (%1$d)", "0 ZP (%1$d)", "object0@item_zc_0", "icon0@item_zc"},
        {3, 3, 2, "Free play x2", "Free play", "object0@item_free", "icon0@item_free"},
        {3, 9, 2, "", "", "", ""},
        {4, 2, 1, "Bomb x1", "Bomb", "object0@bomb", "icon0@bomb"},
        {4, 9, 1, "", "", "", ""},
        {0, 3, 1, "", "", "", ""},
        {100, 3, 1, "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZubrixUtil::getItemName(c.kind, c.id, c.num), c.name) << c.kind << "/" << c.id;
        // The last argument drops the count, so "Free play x2" becomes "Free play". ZP amounts
        // keep their number, since it is the name itself.
        EXPECT_EQ(ZubrixUtil::getItemName(c.kind, c.id, c.num, true), c.bareName) << c.kind << "/" << c.id;
        EXPECT_EQ(ZubrixUtil::getItemImageName(c.kind, c.id, c.num), c.image) << c.kind << "/" << c.id;
        EXPECT_EQ(ZubrixUtil::getItemIconName(c.kind, c.id), c.icon) << c.kind << "/" << c.id;
    }
    // The flag switches a ticket to its prize list picture, which has another sheet and another
    // prefix.
    EXPECT_EQ(ZubrixUtil::getItemIconName(3, 3, true), "prizeList0@icon_free");
    // Without a ticket the icon name is taken from the text game.ticket.nouse.icon, which the
    // fixture sets to "none".
    EXPECT_EQ(ZubrixUtil::getTicketIconName(nullptr), "icon0@item_none");
}

TEST_F(ZubrixUtilTest, PricesAndLimits) {
    EXPECT_EQ(ZubrixUtil::getPriceText(1234567), "1,234,567 ZP (%1$d)");
    EXPECT_EQ(ZubrixUtil::getDiscountPriceBeforeAfter(1200, 900), "[1,200 ZP (%1$d)]→900 ZP (%1$d)");
    // While the file has no unit.zp.one, an amount of 1 falls back to the general text. Once that
    // text is added below, 1 uses it, and 0 still takes the general form.
    EXPECT_EQ(ZubrixUtil::getPriceText(1), "1 ZP (%1$d)");
    file->dict->uitext["unit.zp"] = "%1$d coins";
    texts({{"unit.zp.one", "%1$d coin"}});
    EXPECT_EQ(ZubrixUtil::getPriceText(1), "1 coin");
    EXPECT_EQ(ZubrixUtil::getPriceText(0), "0 coins");
    EXPECT_EQ(ZubrixUtil::getPriceText(1000), "1,000 coins");

    // A rest of -1 means no limit, shown as a text or as nothing when blank is set. Values up to
    // 100 are shown as hours alone. Above that, the quotient and remainder by 100 fill the two
    // places, so 250 gives 2 and 50.
    const struct {
        std::int32_t rest;
        bool blank;
        const char* text;
    } limits[] = {{-1, false, "no limit"}, {-1, true, ""},         {0, true, "soon"}, {100, false, "100h"},
                  {101, false, "1d 1h"},   {250, false, "2d 50h"}, {-7, false, "-7h"}};
    for (const auto& c : limits) EXPECT_EQ(ZubrixUtil::getTicketRestLimit(c.rest, c.blank), c.text) << c.rest;

    EXPECT_EQ(ZubrixUtil::getTimeText(65), "01:05");
    // Minutes are not carried into hours: 6000 seconds are 100 minutes, and the field simply grows
    // wider.
    EXPECT_EQ(ZubrixUtil::getTimeText(6000), "100:00");
}

// Borders are tried in list order, and the first one not above the price picks the discount at the
// same index. With borders 1000 and 500 and discounts 300 and 100, 1200 becomes 900, 700 becomes
// 600 and 400 stays. A discounted price never falls below 1, as 200 - 500 shows. The suite has its
// own name because GoogleTest does not allow TEST and TEST_F to share one.
TEST(ZubrixUtil, TheFirstBorderReachedDecidesTheDiscount) {
    const struct {
        std::vector<std::int32_t> borders, discounts;
        std::vector<std::pair<std::int32_t, std::int32_t>> prices;
    } cases[] = {
        {{1000, 500}, {300, 100}, {{1200, 900}, {1000, 700}, {700, 600}, {400, 400}}},
        {{100}, {500}, {{200, 1}}},
        {{}, {}, {{200, 200}}},
        // A border whose discount the file lacks leaves the price.
        {{1000, 500}, {300}, {{1200, 900}, {700, 700}}},
        // A free play under a border of 0 still costs 1; a negative amount adds to the price.
        {{0}, {100}, {{0, 1}, {50, 1}}},
        {{0}, {-100}, {{50, 150}}},
    };
    for (const auto& c : cases) {
        DiscountDef def;
        def.discountBoders = c.borders;
        def.discountPrices = c.discounts;
        for (const auto& [price, discounted] : c.prices)
            EXPECT_EQ(ZubrixUtil::getDiscountPrice(def, price), discounted) << price;
    }
    // A definition without borders leaves the price alone.
    EXPECT_EQ(ZubrixUtil::getDiscountPrice(DiscountDef(), 300), 300);
}

TEST(ZubrixUtil, PictureFileNames) {
    const auto prize = [](std::int32_t id, const char* file) {
        ServicePrize p;
        p.id = id;
        p.image_filename = file;
        return ZubrixUtil::getPrizeImageFileName(p);
    };
    // The folder is the id modulo 100 in two digits, and the file name carries the whole id with
    // at least two: 123 lies in "23" as "p_123_l.jpg".
    EXPECT_EQ(prize(5, ""), "05/p_05_l.jpg");
    EXPECT_EQ(prize(10, ""), "10/p_10_l.jpg");
    EXPECT_EQ(prize(123, ""), "23/p_123_l.jpg");
    // A given file name replaces the derived path. For prizes "l/" is put in front unless it is
    // already there.
    EXPECT_EQ(prize(5, "l/x.jpg"), "l/x.jpg");
    EXPECT_EQ(prize(5, "x.jpg"), "l/x.jpg");
    EXPECT_EQ(ZubrixUtil::getPrizeImageFileNameById(7), "07/p_07_l.jpg");

    ServiceInfo service;
    service.id = 4567;
    EXPECT_EQ(ZubrixUtil::getServiceImageFileName(service), "67/s_4567_l.jpg");
    // For services the prefix is added even to a name that already has it, unlike for prizes.
    service.image_filename = "l/x.jpg";
    EXPECT_EQ(ZubrixUtil::getServiceImageFileName(service), "l/l/x.jpg");
}

TEST(ZubrixUtil, TicketsPayOnlyForThePlaysTheyAllow) {
    TicketDef limited;
    limited.type = TicketDef::TYPE_NORMAL;
    limited.discount = 50;
    // One play is below this minimum and is refused, while 500 pass because no upper limit was
    // set.
    limited.useMin = 2;
    // Crane 9 is barred, so the same two plays accepted on crane 1 are refused there.
    limited.cantUseCraneIds = std::vector<std::int32_t>{9};
    EXPECT_FALSE(ZubrixUtil::checkUseTicket(limited, 1, false, 1));
    EXPECT_TRUE(ZubrixUtil::checkUseTicket(limited, 2, true, 1));
    EXPECT_TRUE(ZubrixUtil::checkUseTicket(limited, 500, false, 1));
    EXPECT_FALSE(ZubrixUtil::checkUseTicket(limited, 2, false, 9));

    TicketDef free;
    free.type = TicketDef::TYPE_NORMAL;
    free.useMax = 3;
    EXPECT_TRUE(ZubrixUtil::checkUseTicket(free, 3, false, 1));
    EXPECT_FALSE(ZubrixUtil::checkUseTicket(free, 4, false, 1));
    // With the third argument true the discount ticket above was accepted, but this one, which has
    // no discount, is refused even for an allowed number of plays.
    EXPECT_FALSE(ZubrixUtil::checkUseTicket(free, 1, true, 1));
}

template <class T, class Compare> std::vector<std::int32_t> sortedIds(std::vector<T> items, Compare compare) {
    // A negative result means that a comes first. The sort is stable, so items a comparator calls
    // equal keep their input order.
    std::stable_sort(items.begin(), items.end(), [&](const T& a, const T& b) { return compare(a, b) < 0; });
    std::vector<std::int32_t> ids;
    for (const auto& item : items) ids.push_back(item.id);
    return ids;
}

TEST(ZubrixUtil, SortOrders) {
    using Ids = std::vector<std::int32_t>;
    const auto detail = [](std::int32_t id, std::int32_t rest) {
        TicketDetail d;
        d.id = id;
        d.restLimit = rest;
        return d;
    };
    // Less time left comes first, but -1 means no limit and must go last instead of sorting as the
    // smallest number.
    EXPECT_EQ(sortedIds(std::vector{detail(1, -1), detail(2, 10), detail(3, 3), detail(4, 3)},
                        ZubrixUtil::compareTicketDetail),
              (Ids{3, 4, 2, 1}));

    const auto prize = [](std::int32_t id, std::int32_t stock) {
        ServicePrize p;
        p.id = id;
        p.stock_num = stock;
        return p;
    };
    const std::vector prizes = {prize(1, 0), prize(3, 5), prize(2, 2)};
    // Prizes out of stock go to the end and the rest follow by id. The crane order below ignores
    // the stock, so prize 1 comes first again.
    EXPECT_EQ(sortedIds(prizes, ZubrixUtil::compareServicePrize), (Ids{2, 3, 1}));
    EXPECT_EQ(sortedIds(prizes, ZubrixUtil::compareServicePrizeInCrane), (Ids{1, 2, 3}));

    const auto ticket = [](std::int32_t id, std::int32_t priority) {
        TicketDef t;
        t.id = id;
        t.priority = priority;
        return t;
    };
    // The higher priority wins, and equal priorities are ordered by id: ticket 1 passes ticket 2
    // although it was put in later.
    EXPECT_EQ(sortedIds(std::vector{ticket(2, 1), ticket(1, 1), ticket(3, 5)}, ZubrixUtil::compareTicketDef),
              (Ids{3, 1, 2}));

    const auto country = [](std::int8_t id, const char* name) {
        CountryInfo c;
        c.id = id;
        c.name = name;
        return c;
    };
    // U+1F600 sorts before U+FF21: its UTF-16 form starts with a surrogate, though its UTF-8 form sorts
    // after.
    EXPECT_EQ(sortedIds(std::vector{country(3, "\U0001F600"), country(4, "\uFF21"), country(2, "B"),
                                    country(1, "Z")},
                        ZubrixUtil::compareCountry),
              (Ids{1, 2, 3, 4}));
}

TEST(ZubrixUtil, AutomaticTicketChoicePrefersFreePlayThenExpiringThenMost) {
    const auto choice = [](std::int32_t id, std::int8_t type, bool soon, std::int32_t num) {
        auto def = std::make_shared<TicketDef>();
        def->id = id;
        def->type = type;
        auto data = std::make_shared<TicketData4Client>();
        data->hasLimitSoon = soon;
        data->num = num;
        return TicketInfo4AutoSelect(def, data);
    };
    // Type 3 goes first whatever its count. Next comes the ticket about to expire, although it is
    // a single one, and then the larger counts: 20, 20 and 9. Tickets 3 and 5 tie on the count and
    // come out in input order.
    std::vector tickets = {choice(1, 1, false, 9), choice(2, 1, true, 1), choice(3, 2, false, 20),
                           choice(4, 3, false, 1), choice(5, 1, false, 20)};
    std::stable_sort(tickets.begin(), tickets.end(), [](const auto& a, const auto& b) {
        return ZubrixUtil::compareTicketInfo4AutoSelect(a, b) < 0;
    });
    std::vector<std::int32_t> ids;
    for (const auto& t : tickets) ids.push_back(t.def().id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{4, 2, 3, 5, 1}));
}

TEST(ZubrixUtil, EachPlacementTakesOneDrawOfTheSharedGenerator) {
    RandomPosDef prize;
    prize.basex = 100;
    prize.rndOffx = 50;
    ObstaclePosDef obstacle;
    obstacle.basex = -10;
    obstacle.rndOffx = 20;
    obstacle.rndIds = std::vector<std::int32_t>{7, 8, 9};

    MersenneTwister::setSeed(42);
    // Declarators are initialised from left to right, so u1 to u3 hold the draws in order. The
    // fourth draw is discarded below, as its value affects no result, and u5 is the one expected
    // after all placements.
    const double u1 = MersenneTwister::getFloat(), u2 = MersenneTwister::getFloat(),
                 u3 = MersenneTwister::getFloat();
    MersenneTwister::getFloat();
    const double u5 = MersenneTwister::getFloat();
    // Seeding again replays the same sequence for the calls under test.
    MersenneTwister::setSeed(42);
    EXPECT_EQ(ZubrixUtil::getRandomObjX(prize), 100 + u1 * 50);
    EXPECT_EQ(ZubrixUtil::getObstacleX(obstacle), -10 + u2 * 20);
    // The draw is scaled to 0..99 and reduced by the list size: 0.5 gives 50, 50 % 3 is 2, and the
    // id is 9.
    EXPECT_EQ(ZubrixUtil::getObstacleId(obstacle), (*obstacle.rndIds)[static_cast<int>(u3 * 100) % 3]);
    obstacle.rndIds->clear();
    // An empty list yields 0 but still uses up the fourth draw. Skipping it would shift every
    // later placement, which the comparison with u5 would reveal.
    EXPECT_EQ(ZubrixUtil::getObstacleId(obstacle), 0);
    EXPECT_EQ(MersenneTwister::getFloat(), u5);
}

}  // namespace
}  // namespace zubrix
