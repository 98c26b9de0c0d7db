#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/compati/WireValue.h"

namespace zubrix {
struct GameDef;
}

namespace zubrix::devserver {

// What the server offers: crane machines, prize services with their prizes, categories, discounts, tickets
// and items. The machines, discounts, tickets and items are the definitions of the setting file that the
// client downloads, so that the two cannot disagree; the services, prizes, stock and the server's own play
// rules are kept here and checked against those definitions when the catalogue is made.
class Catalogue {
public:
    struct Names {
        std::string ja;
        std::string en;
        std::string tw;
        // By the language that the client's entrance or a page's address named, as `classOf` sorts it.
        const std::string& in(std::string_view language) const;
    };

    // The texts that a client of that language shows: "ja" for Japanese, "tw" for traditional Chinese (the
    // client's zh-TW and zh-HK, or "tw" itself), else "en". The client sorts its own languages so, and so
    // reads its setting file and resources; any other rule would speak to a player in another language
    // than the screen's.
    static std::string_view classOf(std::string_view language);

    struct Country {
        std::int8_t id;
        Names name;
    };

    // Where a prize stands when a play starts, in the playfield's design points, how large it is, and the
    // simulation step at which it drops in.
    struct Spot {
        double x;
        double y;
        double rotation;
        double scale;
        std::int32_t appearTime;
    };

    // A crane machine: a crane game definition with its start layout.
    struct Machine {
        std::int32_t id;
        // The middles of the start layout's prize ranges; a service on this machine has one prize a spot.
        std::vector<Spot> spots;
        // The crane core's start.
        double craneX;
        double craneY;
        // A machine of one prize ends its play with the first prize won.
        bool oneFinish;
        // Items a player may use in one credit, and in the whole play (the server's own rule).
        std::int32_t itemsByCredit;
        std::int32_t itemsByPlay;
        // Pressing speed and steps, for machines whose crane presses.
        std::int32_t pushStressSp;
        std::int32_t pushStressTime;
    };

    // A text in each of the client's languages.
    struct Prize {
        std::int32_t id;
        Names name;
        // Below the client's "l/" folder.
        std::string image;
        // Put into the state when it first sees the prize.
        std::int32_t stock;
    };

    struct Service {
        std::int32_t id;
        Names name;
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
        Names name;
    };

    // A price discount: the first border that the price reaches takes its amount off, never below 1. It
    // applies once the account has spent `unlockSpend` bought coins in all (the server's own rule).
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

    // A coin product of the setting file: what buying it credits, as bought and given coins.
    struct Product {
        std::int32_t id;
        std::string productId;
        std::string name;
        std::int32_t price;
        std::int32_t paidCoins;
        std::int32_t freeCoins;
        // Offered in the store's list only while a campaign names it.
        bool isCampaign = false;
    };

    // A purchase campaign of the server, which offers campaign products in the store's list. Its help text
    // is the client's "charge.campaign.ID.bonus.desc".
    struct Campaign {
        std::int32_t id;
        std::vector<std::int32_t> productIds;
    };

    // A ranking of the setting file, shown from its start to the end of its view, in epoch milliseconds.
    // What the server counts for it is its own rule: credits played, or plays started.
    struct Ranking {
        enum class Counts { Credits, Plays };
        std::int32_t id;
        double startMs;
        double viewEndMs;
        Counts counts;
    };

    // A player of the sample who stands in every ranking beside the accounts.
    struct Rival {
        std::string nickname;
        std::int32_t points;
    };

    // Reads the definitions from the Japanese setting file served in `folder` ("setting.dat.VERSION.13",
    // the highest version when there are several), decoded as the client decodes it. Throws
    // std::runtime_error naming the folder or the file when there is none or it cannot be read, and as
    // the constructor does.
    static Catalogue load(const std::filesystem::path& folder);
    // The definitions of that file, which load() reads; throws as it does.
    static Ref<GameDef> readDefinitions(const std::filesystem::path& folder);
    // Throws std::runtime_error naming the first machine, service, discount, ticket, item or campaign of the
    // server that the definitions lack or contradict.
    explicit Catalogue(const GameDef& definitions);

    // The setting file's version: the one the server announces unless a test scripts another.
    std::int32_t settingVersion() const { return version; }

    const std::vector<Machine>& machines() const { return machines_; }
    const std::vector<Service>& services() const { return services_; }
    const std::vector<Discount>& discounts() const { return discounts_; }
    const std::vector<Ticket>& tickets() const { return tickets_; }
    const std::vector<Item>& items() const { return items_; }
    const std::vector<Product>& products() const { return products_; }
    const std::vector<Ranking>& rankings() const { return rankings_; }
    // The campaigns that run, by id; always on in the sample.
    static const std::vector<Campaign>& campaigns();
    // The campaign that offers a product; null for none.
    static const Campaign* campaignOf(std::int32_t productId);
    // Null when there is no such entry.
    const Machine* machine(std::int32_t id) const;
    const Service* service(std::int32_t id) const;
    const Discount* discount(std::int32_t id) const;
    const Ticket* ticket(std::int32_t id) const;
    const Item* item(std::int32_t id) const;
    const Product* product(std::int32_t id) const;
    const Product* productOfStore(std::string_view productId) const;
    const Ranking* ranking(std::int32_t id) const;

    // The price of one credit after the discount, which the caller has found to apply.
    static std::int32_t discountedPrice(const Discount& discount, std::int32_t price);

    // The countries a new account may choose, and the one the choice starts on.
    static const std::vector<Country>& countries();
    static constexpr std::int8_t DEFAULT_COUNTRY = 1;
    static bool hasCountry(int id);
    // The countries as the wire lists them: CountryInfo records, named in the client's language.
    static WireValue countryList(std::string_view language);

    static const std::vector<Category>& categories();
    // The sample's players of a ranking, by points; some of them tie.
    static const std::vector<Rival>& rivals(std::int32_t rankingId);

    // Given to every new account, so that a development run can play at once.
    static constexpr std::int64_t STARTING_FREE_COINS = 1000;
    struct Grant {
        std::int32_t id;
        std::int32_t count;
        // Tickets only: the hours until they expire, 0 for never.
        std::int32_t limitHours = 0;
    };
    static const std::vector<Grant>& startingTickets();
    static const std::vector<Grant>& startingItems();
    // A new account in the tutorial holds this many tutorial tickets (type 2) and item 1, the item that the
    // tutorial has it use; its credits last long enough for the item guide before the item time ends.
    static constexpr int TUTORIAL_TICKETS = 3;
    static constexpr std::int32_t TUTORIAL_ITEM = 1;
    // The first ticket of type 2; null when the setting file has none.
    const Ticket* tutorialTicket() const;
    // A credit of an account wins the roulette when its number, counted over all plays from 1, is a
    // multiple of this, so that a new account wins within a few credits.
    static constexpr std::int32_t ROULETTE_WIN_EVERY = 3;

private:
    std::int32_t version = 0;
    std::vector<Machine> machines_;
    std::vector<Service> services_;
    std::vector<Discount> discounts_;
    std::vector<Ticket> tickets_;
    std::vector<Item> items_;
    std::vector<Product> products_;
    std::vector<Ranking> rankings_;
};

}  // namespace zubrix::devserver
