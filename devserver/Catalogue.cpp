#include "devserver/Catalogue.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "data/compati/ZubrixConstants.h"
#include "data/compati/def/CraneItemDef.h"
#include "data/compati/def/TicketDef.h"
#include "data/compati/record/CountryInfo.h"

namespace zubrix::devserver {
namespace {

constexpr std::int32_t NEW = ZubrixConstants::SERVICE_CATEGORY_NEW;
constexpr std::int32_t NEW_FOR_TUTORIAL = ZubrixConstants::SERVICE_CATEGORY_NEW_FOR_TUTORIAL;
constexpr std::int32_t NEW_FOR_OVERSEA = ZubrixConstants::SERVICE_CATEGORY_NEW_FOR_OVERSEA;
constexpr std::int32_t NEW_FOR_OVERSEA_TUTORIAL = ZubrixConstants::SERVICE_CATEGORY_NEW_FOR_OVERSEA_TUTORIAL;
constexpr std::int32_t FIGURES = 1;
constexpr std::int32_t PLUSH = 2;
constexpr std::int32_t SWEETS = 3;
constexpr std::int32_t GOODS = 4;

constexpr std::int32_t SINGLE_MACHINE = 1;
constexpr std::int32_t TWIN_MACHINE = 2;
constexpr std::int32_t PRESS_MACHINE = 3;

constexpr std::int32_t OPENING_DISCOUNT = 1;
constexpr std::int32_t REGULAR_DISCOUNT = 2;

struct ServiceLine {
    std::int32_t id;
    const char* name;
    std::vector<std::int32_t> categories;
    std::int32_t machine;
    std::int32_t price;
    std::int32_t discount = 0;
    std::int32_t stock = 5;
    std::int32_t playLimit = 0;
};

// Prizes are numbered after their service: service 105's are 1051, 1052, ... one a spot of its machine.
Catalogue::Service serviceOf(const ServiceLine& line) {
    Catalogue::Service service{line.id,         line.name,      fmt::format("service/{}.png", line.id),
                               line.categories, line.machine,   line.price,
                               line.discount,   line.playLimit, {}};
    const auto* machine = Catalogue::machine(line.machine);
    const auto spots = machine ? machine->spots.size() : 0;
    for (std::size_t k = 1; k <= spots; ++k) {
        const auto id = line.id * 10 + static_cast<std::int32_t>(k);
        service.prizes.push_back({id, k == 1 ? std::string(line.name) : fmt::format("{} ({})", line.name, k),
                                  fmt::format("prize/{}.png", id), line.stock});
    }
    return service;
}

template <class Entry> const Entry* findById(const std::vector<Entry>& entries, std::int32_t id) {
    const auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    return it == entries.end() ? nullptr : &*it;
}

}  // namespace

const std::vector<Catalogue::Country>& Catalogue::countries() {
    static const std::vector<Country> list = {
        {1, "日本"},
        {2, "台灣"},
        {3, "United States"},
    };
    return list;
}

bool Catalogue::hasCountry(int id) {
    const auto& list = countries();
    return std::any_of(list.begin(), list.end(), [id](const Country& country) { return country.id == id; });
}

WireValue Catalogue::countryList() {
    WireValue::List list;
    for (const auto& country : countries()) {
        auto info = std::make_shared<CountryInfo>();
        info->id = country.id;
        info->name = country.name;
        list.emplace_back(std::move(info));
    }
    return list;
}

const std::vector<Catalogue::Machine>& Catalogue::machines() {
    static const std::vector<Machine> list = {
        {SINGLE_MACHINE, {{320, 640, 0}}, 320, true, 1, 3, 2, 30},
        {TWIN_MACHINE, {{230, 640, 0}, {410, 650, 0.2}}, 320, false, 1, 2, 0, 0},
        {PRESS_MACHINE, {{190, 650, 0}, {320, 640, -0.1}, {450, 655, 0.1}}, 160, false, 2, 4, 3, 24},
    };
    return list;
}

const std::vector<Catalogue::Service>& Catalogue::services() {
    static const std::vector<Service> list = [] {
        const std::vector<ServiceLine> lines = {
            {101, "Sleepy Cat", {NEW, PLUSH}, SINGLE_MACHINE, 100},
            {102, "Robot Pilot", {NEW, FIGURES}, PRESS_MACHINE, 200},
            {103, "Strawberry Cake Box", {NEW, SWEETS}, TWIN_MACHINE, 150, OPENING_DISCOUNT},
            {104, "Star Mug", {NEW, GOODS}, SINGLE_MACHINE, 120},
            {105, "Penguin Pair", {NEW, NEW_FOR_TUTORIAL, PLUSH}, TWIN_MACHINE, 100},
            {106, "Dragon Knight", {NEW, NEW_FOR_OVERSEA, FIGURES}, PRESS_MACHINE, 300},
            {107, "Chocolate Tower", {SWEETS, NEW_FOR_OVERSEA_TUTORIAL}, SINGLE_MACHINE, 80},
            {108, "Golden Rabbit", {PLUSH}, TWIN_MACHINE, 200, 0, 0},
            {109, "Tin Racer", {GOODS}, PRESS_MACHINE, 250},
            {110, "Moon Lamp", {GOODS}, SINGLE_MACHINE, 180},
            {111, "Space Explorer", {FIGURES}, TWIN_MACHINE, 400, REGULAR_DISCOUNT},
            {112, "Candy Jar", {SWEETS}, PRESS_MACHINE, 90},
            {113, "Fox Cushion", {PLUSH}, SINGLE_MACHINE, 150},
            {114, "Pixel Hero", {FIGURES}, TWIN_MACHINE, 220},
            {115, "Cookie Tin", {SWEETS}, PRESS_MACHINE, 110},
            {116, "Lucky Charm", {GOODS}, SINGLE_MACHINE, 50, 0, 5, 1},
            {117, "Bear Family", {PLUSH}, PRESS_MACHINE, 260},
            {118, "Ninja Squad", {FIGURES}, PRESS_MACHINE, 280},
            {119, "Jelly Beans", {SWEETS}, TWIN_MACHINE, 70},
            {120, "Cloud Pillow", {PLUSH}, SINGLE_MACHINE, 160, OPENING_DISCOUNT},
            {121, "Wind-up Duck", {GOODS}, TWIN_MACHINE, 130},
            {122, "Mecha Cat", {FIGURES}, SINGLE_MACHINE, 350},
            {123, "Marshmallow Set", {SWEETS}, PRESS_MACHINE, 100},
            {124, "Crystal Ball", {GOODS}, TWIN_MACHINE, 240},
            {125, "Whale Plush", {PLUSH}, PRESS_MACHINE, 190},
        };
        std::vector<Service> services;
        for (const auto& line : lines) services.push_back(serviceOf(line));
        return services;
    }();
    return list;
}

const std::vector<Catalogue::Category>& Catalogue::categories() {
    static const std::vector<Category> list = {
        {FIGURES, "Figures"},
        {PLUSH, "Plush"},
        {SWEETS, "Sweets"},
        {GOODS, "Goods"},
    };
    return list;
}

const std::vector<Catalogue::Discount>& Catalogue::discounts() {
    static const std::vector<Discount> list = {
        {OPENING_DISCOUNT, "Opening sale", {200, 100}, {80, 40}, 0},
        {REGULAR_DISCOUNT, "Regulars' price", {300}, {150}, 500},
    };
    return list;
}

const std::vector<Catalogue::Ticket>& Catalogue::tickets() {
    static const std::vector<Ticket> list = {
        {1, TicketDef::TYPE_NORMAL, "Free play", 0},
        {2, TicketDef::TYPE_TUTORIAL, "First play", 0},
        {3, TicketDef::TYPE_FREE_UNTIL_GET_PRIZE, "Until you win", 0},
        {4, TicketDef::TYPE_NORMAL, "50 off", 50},
    };
    return list;
}

const std::vector<Catalogue::Item>& Catalogue::items() {
    static const std::vector<Item> list = {
        {1, CraneItemDef::EFFECT_ARM_POWER, "Power arm"},
        {2, CraneItemDef::EFFECT_QUAKE, "Quake"},
        {3, CraneItemDef::EFFECT_BOMB, "Bomb"},
    };
    return list;
}

const Catalogue::Machine* Catalogue::machine(std::int32_t id) {
    return findById(machines(), id);
}

const Catalogue::Service* Catalogue::service(std::int32_t id) {
    return findById(services(), id);
}

const Catalogue::Discount* Catalogue::discount(std::int32_t id) {
    return findById(discounts(), id);
}

const Catalogue::Ticket* Catalogue::ticket(std::int32_t id) {
    return findById(tickets(), id);
}

const Catalogue::Item* Catalogue::item(std::int32_t id) {
    return findById(items(), id);
}

std::int32_t Catalogue::discountedPrice(const Discount& discount, std::int32_t price) {
    for (std::size_t i = 0; i < discount.borders.size() && i < discount.amounts.size(); ++i) {
        if (price >= discount.borders[i]) return std::max(1, price - discount.amounts[i]);
    }
    return price;
}

const std::vector<Catalogue::Grant>& Catalogue::startingTickets() {
    static const std::vector<Grant> list = {{1, 2}, {2, 1}, {3, 1}, {4, 2}};
    return list;
}

const std::vector<Catalogue::Grant>& Catalogue::startingItems() {
    static const std::vector<Grant> list = {{1, 2}, {2, 2}, {3, 2}};
    return list;
}

}  // namespace zubrix::devserver
