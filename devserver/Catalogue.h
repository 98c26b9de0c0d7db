#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/compati/WireValue.h"

namespace zubrix::devserver {

// The sample data that the server offers: countries, crane machines, prize services with their prizes,
// categories, discounts, tickets and items. Every id that the setting file must also define is here and
// nowhere else in the server.
class Catalogue {
public:
    struct Country {
        std::int8_t id;
        std::string name;
    };

    // Where a prize stands when a play starts, in the playfield's design points.
    struct Spot {
        double x;
        double y;
        double rotation;
    };

    // A crane machine: a crane game definition of the setting file.
    struct Machine {
        std::int32_t id;
        // The prize spots; a service on this machine has one prize a spot.
        std::vector<Spot> spots;
        // The crane core's starting x.
        double craneX;
        // The play ends with the first prize won.
        bool oneFinish;
        // Items a player may use in one credit, and in the whole play.
        std::int32_t itemsByCredit;
        std::int32_t itemsByPlay;
        // Pressing speed and steps, for machines whose crane presses.
        std::int32_t pushStressSp;
        std::int32_t pushStressTime;
    };

    struct Prize {
        std::int32_t id;
        std::string name;
        // Below the client's "l/" folder.
        std::string image;
        // Put into the state when it first sees the prize.
        std::int32_t stock;
    };

    struct Service {
        std::int32_t id;
        std::string name;
        std::string image;
        std::vector<std::int32_t> categories;
        std::int32_t machine;
        std::int32_t price;
        // 0 for none.
        std::int32_t discount;
        // Plays one account may start; 0 for no limit.
        std::int32_t playLimit;
        // One a spot of the machine; the first is the main prize.
        std::vector<Prize> prizes;
    };

    struct Category {
        std::int32_t id;
        std::string name;
    };

    // A price discount: the first border that the price reaches takes its amount off, never below 1. It
    // applies once the account has spent `unlockSpend` bought coins in all.
    struct Discount {
        std::int32_t id;
        std::string name;
        std::vector<std::int32_t> borders;
        std::vector<std::int32_t> amounts;
        std::int64_t unlockSpend;
    };

    // A ticket kind, of TicketDef's types. A discount of 0 pays the whole credit.
    struct Ticket {
        std::int32_t id;
        std::int8_t type;
        std::string name;
        std::int32_t discount;
    };

    // An in-crane item, of CraneItemDef's effect types.
    struct Item {
        std::int32_t id;
        std::int8_t effect;
        std::string name;
    };

    // The countries a new account may choose, and the one the choice starts on.
    static const std::vector<Country>& countries();
    static constexpr std::int8_t DEFAULT_COUNTRY = 1;
    static bool hasCountry(int id);
    // The countries as the wire lists them: CountryInfo records.
    static WireValue countryList();

    static const std::vector<Machine>& machines();
    static const std::vector<Service>& services();
    static const std::vector<Category>& categories();
    static const std::vector<Discount>& discounts();
    static const std::vector<Ticket>& tickets();
    static const std::vector<Item>& items();
    // Null when there is no such entry.
    static const Machine* machine(std::int32_t id);
    static const Service* service(std::int32_t id);
    static const Discount* discount(std::int32_t id);
    static const Ticket* ticket(std::int32_t id);
    static const Item* item(std::int32_t id);

    // The price of one credit after the discount, which the caller has found to apply.
    static std::int32_t discountedPrice(const Discount& discount, std::int32_t price);

    // Given to every new account, so that a development run can play at once.
    static constexpr std::int64_t STARTING_FREE_COINS = 1000;
    struct Grant {
        std::int32_t id;
        std::int32_t count;
    };
    static const std::vector<Grant>& startingTickets();
    static const std::vector<Grant>& startingItems();
    // A credit of an account wins the roulette when its number, counted over all plays from 1, is a
    // multiple of this, so that a new account wins within a few credits.
    static constexpr std::int32_t ROULETTE_WIN_EVERY = 3;
};

}  // namespace zubrix::devserver
