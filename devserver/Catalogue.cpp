/*
 * Builds the sample server's catalogue by joining tables kept in code (services, machine rules,
 * discount rules) with the definitions decoded from the client's setting file. `load` picks the
 * newest setting file, decodes it and hands the result to the constructor, which copies what it
 * needs and then checks the code's own ids against it, so that a mismatch stops the start with a
 * named error. The order in the constructor matters: machines and discounts must be in place
 * before services are made from them. Afterwards the accessors are plain lookups that return
 * pointers into the catalogue's vectors, or null.
 */
#include "devserver/Catalogue.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/def/GameDef.h"
#include "data/compati/def/TicketDef.h"
#include "data/compati/record/CountryInfo.h"

namespace zubrix::devserver {
namespace {

constexpr std::int32_t NEW = ZubrixConstants::SERVICE_CATEGORY_NEW;
// The rankings of the sample; any other counts credits and has no rivals.
constexpr std::int32_t CREDITS_RANKING = 1;
constexpr std::int32_t PLAYS_RANKING = 2;
constexpr std::int32_t NEW_FOR_TUTORIAL = ZubrixConstants::SERVICE_CATEGORY_NEW_FOR_TUTORIAL;
constexpr std::int32_t NEW_FOR_OVERSEA = ZubrixConstants::SERVICE_CATEGORY_NEW_FOR_OVERSEA;
constexpr std::int32_t NEW_FOR_OVERSEA_TUTORIAL = ZubrixConstants::SERVICE_CATEGORY_NEW_FOR_OVERSEA_TUTORIAL;
// The sample's own categories, listed with their names by `categories()`. New ones must be above
// 0, because `inCategory` in CatalogueWire.cpp puts a service with no positive category id under
// the "other" tab.
constexpr std::int32_t FIGURES = 1;
constexpr std::int32_t PLUSH = 2;
constexpr std::int32_t SWEETS = 3;
constexpr std::int32_t GOODS = 4;
constexpr std::int32_t TOYS = 5;
constexpr std::int32_t HOME = 6;
constexpr std::int32_t KITCHEN = 7;

// These are keys of the setting file's `craneGameMap`, so they can't be renumbered freely. One
// used by a service also needs a row in `MACHINE_RULES`, or the constructor throws.
constexpr std::int32_t SINGLE_MACHINE = 1;
constexpr std::int32_t TWIN_MACHINE = 2;
constexpr std::int32_t PRESS_MACHINE = 3;

// The campaigns and the campaign products of the setting file that they offer.
constexpr std::int32_t SPRING_CAMPAIGN = 1;
constexpr std::int32_t ANNIVERSARY_CAMPAIGN = 2;
// Both products must exist in the setting file and be marked `isCampaign` there, which the
// constructor checks.
constexpr std::int32_t SPRING_PRODUCT = 6;
constexpr std::int32_t ANNIVERSARY_PRODUCT = 7;

// Keys of the setting file's `discountMap`. Keep them off 0, which in a service line means no
// discount.
constexpr std::int32_t OPENING_DISCOUNT = 1;
constexpr std::int32_t REGULAR_DISCOUNT = 2;

// One row of the service table, from which `serviceOf` makes the full service. The optional fields
// come last so that a row can stop at the price; to set a later one, a row must spell out those
// before it.
struct ServiceLine {
    std::int32_t id;
    Catalogue::Names name;
    std::vector<std::int32_t> categories;
    std::int32_t machine;
    std::int32_t price;
    std::int32_t discount = 0;
    // Counted for each prize, not for the whole service: with 5 here, a service on a machine of
    // three spots starts with 15 prizes in all.
    std::int32_t stock = 5;
    std::int32_t playLimit = 0;
};

// The server's own rules of a machine that the setting file must define.
struct MachineRule {
    std::int32_t id;
    std::int32_t itemsByPlay;
};

// The order here becomes the order of `machines()`. Borders, speeds and positions are not
// repeated, since `machineOf` takes them from the definitions.
const std::vector<MachineRule> MACHINE_RULES = {
    {SINGLE_MACHINE, 3},
    {TWIN_MACHINE, 2},
    {PRESS_MACHINE, 4},
};

// The server's own rule of a discount that the setting file must define.
struct DiscountRule {
    std::int32_t id;
    std::int64_t unlockSpend;
};

// A threshold of 0 applies from an account's first play; 500 keeps the discount locked until that
// many bought coins are spent.
const std::vector<DiscountRule> DISCOUNT_RULES = {
    {OPENING_DISCOUNT, 0},
    {REGULAR_DISCOUNT, 500},
};

const std::vector<ServiceLine>& serviceLines() {
    // Numbers after the price are discount, stock and play limit, in that order. Service 108's
    // `200, 0, 0` therefore has no discount and is sold out from the start, while 116's `50, 0, 5,
    // 1` has no discount, five of each prize and one play for an account. The row order is kept by
    // `services()` and decides which services are recommended first.
    static const std::vector<ServiceLine> lines = {
        {101, {"おやすみネコ", "Sleepy Cat", "瞌睡貓"}, {NEW, PLUSH}, SINGLE_MACHINE, 100},
        {102,
         {"ロボットパイロット", "Robot Pilot", "機器人駕駛員"},
         {NEW, FIGURES, TOYS},
         PRESS_MACHINE,
         200},
        {103,
         {"いちごケーキボックス", "Strawberry Cake Box", "草莓蛋糕盒"},
         {NEW, SWEETS},
         TWIN_MACHINE,
         150,
         OPENING_DISCOUNT},
        {104, {"星のマグカップ", "Star Mug", "星星馬克杯"}, {NEW, GOODS, KITCHEN}, SINGLE_MACHINE, 120},
        {105,
         {"ペンギンのペア", "Penguin Pair", "企鵝雙人組"},
         {NEW, NEW_FOR_TUTORIAL, PLUSH},
         TWIN_MACHINE,
         100},
        {106,
         {"ドラゴンナイト", "Dragon Knight", "龍騎士"},
         {NEW, NEW_FOR_OVERSEA, FIGURES},
         PRESS_MACHINE,
         300},
        {107,
         {"チョコレートタワー", "Chocolate Tower", "巧克力塔"},
         {SWEETS, NEW_FOR_OVERSEA_TUTORIAL},
         SINGLE_MACHINE,
         80},
        {108, {"金のウサギ", "Golden Rabbit", "金兔子"}, {PLUSH}, TWIN_MACHINE, 200, 0, 0},
        {109, {"ブリキのレーサー", "Tin Racer", "鐵皮賽車"}, {GOODS, TOYS}, PRESS_MACHINE, 250},
        {110, {"月のランプ", "Moon Lamp", "月亮燈"}, {GOODS, HOME}, SINGLE_MACHINE, 180},
        {111, {"宇宙探検家", "Space Explorer", "太空探險家"}, {FIGURES}, TWIN_MACHINE, 400, REGULAR_DISCOUNT},
        {112, {"キャンディのびん", "Candy Jar", "糖果罐"}, {SWEETS, KITCHEN}, PRESS_MACHINE, 90},
        {113, {"キツネのクッション", "Fox Cushion", "狐狸抱枕"}, {PLUSH}, SINGLE_MACHINE, 150},
        {114, {"ドットの勇者", "Pixel Hero", "像素勇者"}, {FIGURES}, TWIN_MACHINE, 220},
        {115, {"クッキー缶", "Cookie Tin", "餅乾鐵盒"}, {SWEETS, KITCHEN}, PRESS_MACHINE, 110},
        {116, {"幸運のお守り", "Lucky Charm", "幸運御守"}, {GOODS}, SINGLE_MACHINE, 50, 0, 5, 1},
        {117, {"クマの家族", "Bear Family", "熊熊家族"}, {PLUSH}, PRESS_MACHINE, 260},
        {118, {"忍者隊", "Ninja Squad", "忍者小隊"}, {FIGURES}, PRESS_MACHINE, 280},
        {119, {"ジェリービーンズ", "Jelly Beans", "雷根糖"}, {SWEETS}, TWIN_MACHINE, 70},
        {120,
         {"雲のまくら", "Cloud Pillow", "雲朵枕頭"},
         {PLUSH, HOME},
         SINGLE_MACHINE,
         160,
         OPENING_DISCOUNT},
        {121, {"ぜんまいアヒル", "Wind-up Duck", "發條小鴨"}, {GOODS, TOYS}, TWIN_MACHINE, 130},
        {122, {"メカネコ", "Mecha Cat", "機械貓"}, {FIGURES}, SINGLE_MACHINE, 350},
        {123, {"マシュマロセット", "Marshmallow Set", "棉花糖組合"}, {SWEETS}, PRESS_MACHINE, 100},
        {124, {"水晶玉", "Crystal Ball", "水晶球"}, {GOODS, HOME}, TWIN_MACHINE, 240},
        {125, {"クジラのぬいぐるみ", "Whale Plush", "鯨魚玩偶"}, {PLUSH}, PRESS_MACHINE, 190},
    };
    return lines;
}

// Prizes are numbered after their service: service 105's are 1051, 1052, ... one a spot of its machine.
Catalogue::Service serviceOf(const ServiceLine& line, const Catalogue::Machine& machine) {
    Catalogue::Service service{line.id,         line.name,      fmt::format("service/{}.png", line.id),
                               line.categories, line.machine,   line.price,
                               line.discount,   line.playLimit, {}};
    // Counting starts at 1 to give the ids their last digit. Ids stay distinct between
    // neighbouring services up to ten spots: an eleventh prize of service 105 would be 1061, which
    // is also the first of 106.
    for (std::size_t k = 1; k <= machine.spots.size(); ++k) {
        const auto id = line.id * 10 + static_cast<std::int32_t>(k);
        // The main prize keeps the plain name and the others get their number, as in "Penguin
        // Pair" and "Penguin Pair (2)".
        const auto numbered = [k](const std::string& name) {
            return k == 1 ? name : fmt::format("{} ({})", name, k);
        };
        service.prizes.push_back({id,
                                  {numbered(line.name.ja), numbered(line.name.en), numbered(line.name.tw)},
                                  fmt::format("prize/{}.png", id),
                                  line.stock});
    }
    return service;
}

// Works for any entry type with an `id` field, by a linear search. The pointer leads into the
// vector itself, so it holds only until that vector grows or is destroyed.
template <class Entry> const Entry* findById(const std::vector<Entry>& entries, std::int32_t id) {
    const auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    return it == entries.end() ? nullptr : &*it;
}

// The definition of `id` in a table of the setting file; a missing or empty entry is an error that names
// what needs it.
template <class Def>
const Def& defined(const std::map<std::int32_t, Ref<Def>>& table, std::int32_t id, std::string_view what,
                   std::string_view neededBy) {
    // `find` instead of `at`, so that the error can say which service or machine asked for the id.
    // The reference returned belongs to the table and must not outlive the definitions.
    const auto it = table.find(id);
    if (it == table.end() || !it->second)
        throw std::runtime_error(fmt::format("{}: {} {} is not in the setting file", neededBy, what, id));
    return *it->second;
}

// Follows the crane game's `posDefID` to its start layout and merges both with the server's rule.
// The values below fill `Machine` by position, so they must keep the order of its fields.
Catalogue::Machine machineOf(const GameDef& definitions, const MachineRule& rule) {
    const auto neededBy = fmt::format("crane game {}", rule.id);
    const auto& game = defined(definitions.craneGameMap, rule.id, "crane game", "the server's machines");
    const auto& layout = defined(definitions.craneObjPosMap, game.posDefID, "start layout", neededBy);
    Catalogue::Machine machine{rule.id,
                               {},
                               static_cast<double>(layout.cranex),
                               static_cast<double>(layout.craney),
                               false,
                               game.useItemNumByCredit,
                               rule.itemsByPlay,
                               game.pushStressSp,
                               game.pushStressTime};
    // A layout without a prize list counts as an empty one and ends in the error below. `value_or`
    // returns a copy, which the range loop keeps alive until it is done.
    for (const auto& place : layout.prizes.value_or(std::vector<Ref<RandomPosDef>>{})) {
        // An empty entry gives no spot, and so doesn't count towards the `prizeNum` comparison
        // below either.
        if (!place) continue;
        // The client may place the prize anywhere from `basex` to `basex + rndOffx`; the middle
        // stands for that range. A base of 100 with an offset of 25 gives 112.5, and dividing by
        // 2.0 keeps the half.
        machine.spots.push_back({place->basex + place->rndOffx / 2.0, static_cast<double>(place->y),
                                 place->rot, place->scale, place->appearTime});
    }
    if (machine.spots.empty())
        throw std::runtime_error(fmt::format("{}: start layout {} places no prize", neededBy, game.posDefID));
    // A negative `prizeNum` turns into a huge unsigned number in the cast, so it fails this
    // comparison as well.
    if (static_cast<std::size_t>(game.prizeNum) != machine.spots.size())
        throw std::runtime_error(fmt::format("{}: {} prizes, but its start layout places {}", neededBy,
                                             game.prizeNum, machine.spots.size()));
    // Known only once the spots are counted, which is why the initialiser above starts it as
    // false.
    machine.oneFinish = machine.spots.size() == 1;
    return machine;
}

}  // namespace

Catalogue Catalogue::load(const std::filesystem::path& folder) {
    // The decoded definitions live until the constructor returns; the catalogue holds copies and
    // keeps no link to them.
    return Catalogue(*readDefinitions(folder));
}

Ref<GameDef> Catalogue::readDefinitions(const std::filesystem::path& folder) {
    // The Japanese copy: the others put their language before the version.
    const std::regex japanese(
        fmt::format(R"(setting\.dat\.(\d{{1,9}})\.{})", CompatibleDataIO::CURRENT_VERSION));
    std::filesystem::path file;
    // Below every possible version, so that a file of version 0 is still taken.
    long best = -1;
    std::error_code error;
    // With the error code given, a folder that can't be opened yields no entries instead of
    // throwing, and so ends in the "no setting file" error below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::smatch match;
        // A named string is needed here, because `match` keeps iterators into it.
        const auto name = entry.path().filename().string();
        if (!std::regex_match(name, match, japanese)) continue;
        // Versions are compared as numbers, since by text 9 would beat 10. The pattern's limit of
        // nine digits keeps the value within a 32-bit `long`, so `stol` can't overflow.
        const long version = std::stol(match[1].str());
        if (version > best) {
            best = version;
            file = entry.path();
        }
    }
    if (file.empty())
        throw std::runtime_error(fmt::format("no setting file setting.dat.VERSION.{} in {}",
                                             CompatibleDataIO::CURRENT_VERSION, folder.string()));
    std::ifstream in(file, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that couldn't be opened has its fail bit set without the end-of-file bit, and is
    // caught here before an empty buffer reaches the decoder.
    if (!in.good() && !in.eof()) throw std::runtime_error(fmt::format("{}: cannot be read", file.string()));
    Ref<GameDef> definitions;
    try {
        definitions = CompatibleDataIO::read(bytes, WireSide::Client).recordOf<GameDef>();
    } catch (const std::exception& e) {
        // Decoder errors don't know the file, so its path is put in front; the type becomes the
        // one that callers of `load` are promised.
        throw std::runtime_error(fmt::format("{}: {}", file.string(), e.what()));
    }
    return definitions;
}

Catalogue::Catalogue(const GameDef& definitions) : version(definitions.version) {
    // Services first, so that a missing crane game is reported with a service that plays on it.
    for (const auto& line : serviceLines())
        defined(definitions.craneGameMap, line.machine, "crane game", fmt::format("service {}", line.id));
    for (const auto& rule : MACHINE_RULES) machines_.push_back(machineOf(definitions, rule));
    for (const auto& rule : DISCOUNT_RULES) {
        const auto& def = defined(definitions.discountMap, rule.id, "discount", "the server's discounts");
        // A missing list becomes an empty one, with which `discountedPrice` leaves the price as it
        // is.
        discounts_.push_back({rule.id, def.name, def.discountBoders.value_or(std::vector<std::int32_t>{}),
                              def.discountPrices.value_or(std::vector<std::int32_t>{}), rule.unlockSpend});
    }
    // Unlike the ids that the server itself relies on, empty entries in these tables are skipped
    // without an error. If a starting grant or a campaign needs one of them, the checks at the end
    // report it.
    for (const auto& [id, def] : definitions.ticketMap)
        if (def) tickets_.push_back({id, def->type, def->name, def->discount});
    for (const auto& [id, def] : definitions.craneItemMap)
        if (def) items_.push_back({id, def->effectType, def->name});
    for (const auto& [id, def] : definitions.chargeItemMap)
        if (def)
            products_.push_back(
                {id, def->product_id, def->name, def->price, def->rm, def->free, def->isCampaign});
    for (const auto& [id, def] : definitions.rankingMap)
        if (def)
            rankings_.push_back({id, def->startMs, def->viewEndMs,
                                 id == PLAYS_RANKING ? Ranking::Counts::Plays : Ranking::Counts::Credits});

    // Needs `machines_` and `discounts_` complete, as `machine()` and `discount()` search them. A
    // crane game may be in the setting file and still fail here for want of a row in
    // `MACHINE_RULES`.
    for (const auto& line : serviceLines()) {
        const auto* onMachine = machine(line.machine);
        if (!onMachine)
            throw std::runtime_error(fmt::format("service {}: crane game {} has no play rules on the server",
                                                 line.id, line.machine));
        // 0 means no discount and is never looked up.
        if (line.discount != 0 && !discount(line.discount))
            throw std::runtime_error(
                fmt::format("service {}: discount {} is not in the setting file", line.id, line.discount));
        services_.push_back(serviceOf(line, *onMachine));
    }
    // The remaining checks store nothing. They make a wrong id fail at the start instead of when a
    // player first meets it.
    for (const auto& campaign : campaigns())
        for (const auto id : campaign.productIds) {
            const auto* offered = product(id);
            if (!offered || !offered->isCampaign)
                throw std::runtime_error(
                    fmt::format("campaign {}: product {} is not a campaign product of the "
                                "setting file",
                                campaign.id, id));
        }
    for (const auto& grant : startingTickets())
        if (!ticket(grant.id))
            throw std::runtime_error(
                fmt::format("a new account's tickets: ticket {} is not in the setting file", grant.id));
    for (const auto& grant : startingItems())
        if (!item(grant.id))
            throw std::runtime_error(
                fmt::format("a new account's items: item {} is not in the setting file", grant.id));
}

const std::vector<Catalogue::Campaign>& Catalogue::campaigns() {
    static const std::vector<Campaign> list = {
        {SPRING_CAMPAIGN, {SPRING_PRODUCT}},
        {ANNIVERSARY_CAMPAIGN, {ANNIVERSARY_PRODUCT}},
    };
    return list;
}

// The first campaign in the list wins if two name the same product. The result points into a
// static list and stays valid for the whole run.
const Catalogue::Campaign* Catalogue::campaignOf(std::int32_t productId) {
    for (const auto& campaign : campaigns())
        if (std::find(campaign.productIds.begin(), campaign.productIds.end(), productId) !=
            campaign.productIds.end())
            return &campaign;
    return nullptr;
}

const std::vector<Catalogue::Country>& Catalogue::countries() {
    static const std::vector<Country> list = {
        {1, {"日本", "Japan", "日本"}},
        {2, {"台湾", "Taiwan", "台灣"}},
        {3, {"アメリカ合衆国", "United States", "美國"}},
    };
    return list;
}

// Takes a plain `int` although country ids are 8 bits wide, so that a large number isn't cut down
// to a valid one: 257 would otherwise become 1.
bool Catalogue::hasCountry(int id) {
    const auto& list = countries();
    return std::any_of(list.begin(), list.end(), [id](const Country& country) { return country.id == id; });
}

WireValue Catalogue::countryList(std::string_view language) {
    WireValue::List list;
    for (const auto& country : countries()) {
        auto info = std::make_shared<CountryInfo>();
        info->id = country.id;
        info->name = country.name.in(language);
        list.emplace_back(std::move(info));
    }
    return list;
}

std::string_view Catalogue::classOf(std::string_view language) {
    // Only exact names match, in this letter case. "ja-JP" or "zh-CN" gives "en".
    if (language == "ja") return "ja";
    if (language == "zh-TW" || language == "zh-HK" || language == "tw") return "tw";
    return "en";
}

const std::string& Catalogue::Names::in(std::string_view language) const {
    const auto kind = classOf(language);
    // All three choices are members of the same type, so this yields a reference to one of them
    // and no copy; it lives as long as the `Names` it came from.
    return kind == "ja" ? ja : kind == "tw" ? tw : en;
}

const std::vector<Catalogue::Category>& Catalogue::categories() {
    static const std::vector<Category> list = {
        {FIGURES, {"フィギュア", "Figures", "公仔"}}, {PLUSH, {"ぬいぐるみ", "Plush", "玩偶"}},
        {SWEETS, {"おかし", "Sweets", "零食"}},       {GOODS, {"雑貨", "Goods", "雜貨"}},
        {TOYS, {"おもちゃ", "Toys", "玩具"}},         {HOME, {"インテリア", "Home", "居家"}},
        {KITCHEN, {"キッチン", "Kitchen", "廚房"}},
    };
    return list;
}

const Catalogue::Machine* Catalogue::machine(std::int32_t id) const {
    return findById(machines_, id);
}

const Catalogue::Service* Catalogue::service(std::int32_t id) const {
    return findById(services_, id);
}

const Catalogue::Discount* Catalogue::discount(std::int32_t id) const {
    return findById(discounts_, id);
}

const Catalogue::Ticket* Catalogue::ticket(std::int32_t id) const {
    return findById(tickets_, id);
}

const Catalogue::Item* Catalogue::item(std::int32_t id) const {
    return findById(items_, id);
}

// The first border reached wins, so borders must run from high to low. With borders 300 and 100
// and amounts 50 and 10, a price of 350 becomes 300, 120 becomes 110, and 80 stays. Were the
// borders in rising order, 350 would lose only 10. Surplus entries of the longer list are ignored.
std::int32_t Catalogue::discountedPrice(const Discount& discount, std::int32_t price) {
    for (std::size_t i = 0; i < discount.borders.size() && i < discount.amounts.size(); ++i) {
        if (price >= discount.borders[i]) return std::max(1, price - discount.amounts[i]);
    }
    return price;
}

const std::vector<Catalogue::Grant>& Catalogue::startingTickets() {
    // Some expire, so that the ticket list has limits to show.
    static const std::vector<Grant> list = {{1, 2, 7 * 24}, {2, 1}, {3, 1}, {4, 2, 2 * 24 + 5}};
    return list;
}

// Ids added here must exist in the setting file's `craneItemMap`, or the constructor throws.
const std::vector<Catalogue::Grant>& Catalogue::startingItems() {
    static const std::vector<Grant> list = {{1, 2}, {2, 2}, {3, 2}};
    return list;
}

const Catalogue::Ticket* Catalogue::tutorialTicket() const {
    const auto found = std::find_if(tickets_.begin(), tickets_.end(), [](const Ticket& ticket) {
        return ticket.type == TicketDef::TYPE_TUTORIAL;
    });
    return found == tickets_.end() ? nullptr : &*found;
}

const Catalogue::Product* Catalogue::product(std::int32_t id) const {
    const auto found = std::find_if(products_.begin(), products_.end(),
                                    [id](const Product& product) { return product.id == id; });
    return found == products_.end() ? nullptr : &*found;
}

const Catalogue::Ranking* Catalogue::ranking(std::int32_t id) const {
    const auto found = std::find_if(rankings_.begin(), rankings_.end(),
                                    [id](const Ranking& ranking) { return ranking.id == id; });
    return found == rankings_.end() ? nullptr : &*found;
}

const std::vector<Catalogue::Rival>& Catalogue::rivals(std::int32_t rankingId) {
    // Enough for several pages, with ties inside a page and across the end of the first.
    static const std::vector<Rival> credits = {
        {"ハナ", 480}, {"Kuma", 455}, {"小美", 455}, {"Ren", 420},    {"ミケ", 390}, {"Poppy", 390},
        {"阿福", 360}, {"ソラ", 333}, {"Milo", 300}, {"ゆず", 300},   {"Bean", 300}, {"小虎", 270},
        {"Taro", 250}, {"モモ", 240}, {"Luna", 210}, {"だんご", 180}, {"Pip", 150},  {"圓圓", 150},
        {"Kiki", 120}, {"ぽん", 90},  {"Nori", 60},  {"Ume", 30},
    };
    static const std::vector<Rival> plays = {
        {"Kuma", 48}, {"ミケ", 40}, {"小美", 40}, {"Taro", 35}, {"ゆず", 30}, {"Pip", 26},
        {"モモ", 22}, {"Luna", 20}, {"阿福", 18}, {"Nori", 12}, {"ぽん", 9},  {"Bean", 5},
    };
    static const std::vector<Rival> none;
    // The lists are static because a reference is returned; an unknown ranking gets the empty one.
    // Rows must stay sorted by falling points, as nothing here sorts them.
    return rankingId == CREDITS_RANKING ? credits : rankingId == PLAYS_RANKING ? plays : none;
}

// Searches by the text id that the store uses, whereas `product` takes the setting file's number.
const Catalogue::Product* Catalogue::productOfStore(std::string_view productId) const {
    const auto found = std::find_if(products_.begin(), products_.end(), [productId](const Product& product) {
        return product.productId == productId;
    });
    return found == products_.end() ? nullptr : &*found;
}

}  // namespace zubrix::devserver
