/*
 * Turns catalogue entries and an account's state into the records and maps that go over the wire.
 * The catalogue supplies the fixed part (names, prices, categories), while stock, running plays,
 * tickets and spent coins are read from `State` at each call, so the results are snapshots.
 * Service lists are filtered by category and marked with recommendations before each entry goes
 * through `service`. The discount functions share one rule, so that the amount left to unlock, the
 * check and the price agree.
 */
#include "devserver/CatalogueWire.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "data/compati/ZubrixConstants.h"
#include "data/compati/record/ServiceInfo.h"
#include "data/compati/record/TicketData4Client.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

constexpr std::size_t RECOMMENDED = 3;

// Tests the catalogue's own category ids only. The recommend tab isn't decided here, since it
// depends on stock; `services` handles it.
bool inCategory(const Catalogue::Service& service, std::int32_t category) {
    const auto& ids = service.categories;
    const auto has = [&ids](std::int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    switch (category) {
        case ZubrixConstants::SERVICE_CATEGORY_ALL: return true;
        // The new tab shows the services marked for tutorial and oversea users too; the client picks.
        case ZubrixConstants::SERVICE_CATEGORY_NEW:
            return has(ZubrixConstants::SERVICE_CATEGORY_NEW) ||
                   has(ZubrixConstants::SERVICE_CATEGORY_NEW_FOR_TUTORIAL) ||
                   has(ZubrixConstants::SERVICE_CATEGORY_NEW_FOR_OVERSEA) ||
                   has(ZubrixConstants::SERVICE_CATEGORY_NEW_FOR_OVERSEA_TUTORIAL);
        case ZubrixConstants::SERVICE_CATEGORY_DISCOUNT: return service.discount > 0;
        case ZubrixConstants::SERVICE_CATEGORY_OTHER:
            // Also true for a service with no categories at all, which would otherwise appear
            // under no regular tab.
            return std::none_of(ids.begin(), ids.end(), [](std::int32_t id) { return id > 0; });
        default: return has(category);
    }
}

}  // namespace

Ref<ServiceInfo> CatalogueWire::service(State& state, const Catalogue::Service& service,
                                        std::string_view language) {
    auto info = std::make_shared<ServiceInfo>();
    info->id = service.id;
    info->name = service.name.in(language);
    info->image_filename = service.image;
    info->categoryIds = service.categories;
    // Makes the optional list present, so that a service without prizes sends an empty list and
    // not a missing one.
    info->prizes.emplace();
    for (const auto& prize : service.prizes) {
        auto record = std::make_shared<ServicePrize>();
        record->id = prize.id;
        record->service_id = service.id;
        record->name = prize.name.in(language);
        record->stock_num = state.stock(prize.id);
        record->image_filename = prize.image;
        info->prizes->push_back(std::move(record));
    }
    info->softwareService = std::make_shared<SoftwareService>();
    info->softwareService->z2d_service_id = service.id;
    // The full price goes out together with the discount's id; the account's reduced price comes
    // from `price`.
    info->softwareService->price = service.price;
    info->softwareService->discountId = service.discount;
    info->softwareService->crane_game_def_id = service.machine;
    info->playingNum = static_cast<std::int16_t>(state.runningPlays(service.id).size());
    return info;
}

WireValue::List CatalogueWire::services(State& state, const Catalogue& catalogue, std::int32_t category,
                                        std::string_view language) {
    // The recommended services are the first ones in stock. Each record names the recommend category
    // among its own, so that a list of every service groups them as the recommend tab's list does.
    std::vector<std::int32_t> recommended;
    // Chosen from the whole catalogue before any filtering, so the mark is the same in each tab.
    // While 101, 102 and 103 have stock they are the three; once 101 sells out, 104 moves up.
    for (const auto& entry : catalogue.services())
        if (recommended.size() < RECOMMENDED && stockOf(state, entry) > 0) recommended.push_back(entry.id);
    WireValue::List list;
    for (const auto& entry : catalogue.services()) {
        const bool isRecommended =
            std::find(recommended.begin(), recommended.end(), entry.id) != recommended.end();
        // The recommend tab goes by the list above, every other tab by the service's categories.
        if (category == ZubrixConstants::SERVICE_CATEGORY_RECOMMEND ? !isRecommended
                                                                    : !inCategory(entry, category))
            continue;
        auto info = service(state, entry, language);
        // `categoryIds` is the record's own copy, so the catalogue's entry stays unchanged.
        if (isRecommended) info->categoryIds->push_back(ZubrixConstants::SERVICE_CATEGORY_RECOMMEND);
        list.emplace_back(std::move(info));
    }
    return list;
}

// The same pick as above but without the service being viewed: for 101 it gives 102, 103 and 104
// while they have stock. The list is shorter when too few others are in stock.
WireValue::List CatalogueWire::recommendations(State& state, const Catalogue& catalogue,
                                               std::int32_t serviceId, std::string_view language) {
    WireValue::List list;
    for (const auto& entry : catalogue.services()) {
        if (list.size() == RECOMMENDED) break;
        if (entry.id != serviceId && stockOf(state, entry) > 0)
            list.emplace_back(service(state, entry, language));
    }
    return list;
}

WireValue CatalogueWire::tickets(State& state, std::int64_t accountId) {
    WireValue::IntMap map;
    for (const auto& [id, count] : state.tickets(accountId)) {
        // A new record for each ticket id, because the map shares it by pointer and a reused one
        // would show the last count everywhere.
        auto held = std::make_shared<TicketData4Client>();
        held->num = count;
        map.emplace(id, WireValue(std::move(held)));
    }
    return map;
}

WireValue CatalogueWire::discountsToUnlock(State& state, const Catalogue& catalogue, std::int64_t accountId) {
    // An account that the state doesn't know is treated as a default `Account`.
    const auto spent = state.account(accountId).value_or(Account{}).spentPaidCoins;
    WireValue::IntMap map;
    // The difference is held at 0 or above before it is narrowed to 32 bits. With a threshold of
    // 500, 120 coins spent leaves 380, and 620 leaves 0, not -120.
    for (const auto& discount : catalogue.discounts())
        map.emplace(discount.id,
                    static_cast<std::int32_t>(std::max<std::int64_t>(0, discount.unlockSpend - spent)));
    return map;
}

bool CatalogueWire::discountApplies(State& state, const Catalogue& catalogue,
                                    const Catalogue::Service& service, std::int64_t accountId) {
    // A service without a discount has id 0, which no discount rule uses, so the lookup gives null
    // and the result is false. Spending exactly the threshold is enough, matching the 0 that
    // `discountsToUnlock` then reports.
    const auto* discount = catalogue.discount(service.discount);
    return discount && state.account(accountId).value_or(Account{}).spentPaidCoins >= discount->unlockSpend;
}

std::int32_t CatalogueWire::price(State& state, const Catalogue& catalogue, const Catalogue::Service& service,
                                  std::int64_t accountId) {
    // The lookup can be dereferenced because `discountApplies` is true only when the same lookup
    // found a discount.
    return discountApplies(state, catalogue, service, accountId)
               ? Catalogue::discountedPrice(*catalogue.discount(service.discount), service.price)
               : service.price;
}

int CatalogueWire::stockOf(State& state, const Catalogue::Service& service) {
    int sum = 0;
    // A negative count is taken as 0, so it can't hide other prizes: 3 and -1 make 3, not 2.
    for (const auto& prize : service.prizes) sum += std::max(0, state.stock(prize.id));
    return sum;
}

}  // namespace zubrix::devserver
