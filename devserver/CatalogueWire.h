#pragma once

#include <cstdint>
#include <string_view>

#include "data/compati/WireValue.h"
#include "devserver/Catalogue.h"

namespace zubrix {
struct ServiceInfo;
}

namespace zubrix::devserver {

class State;

// The catalogue as the wire carries it, with the stock and the account's holdings of the moment.
class CatalogueWire {
public:
    // Names are in the language that the client's entrance named.
    static Ref<ServiceInfo> service(State& state, const Catalogue::Service& service,
                                    std::string_view language);
    // ServiceInfo records of the services of a category, as the prize list's tabs group them; all of them
    // for category 0.
    static WireValue::List services(State& state, const Catalogue& catalogue, std::int32_t category,
                                    std::string_view language);
    // Those offered at the end of a play on `serviceId`.
    static WireValue::List recommendations(State& state, const Catalogue& catalogue, std::int32_t serviceId,
                                           std::string_view language);
    // The account's tickets: a TicketData4Client by ticket id.
    static WireValue tickets(State& state, std::int64_t accountId);
    // The bought coins the account must still spend, by discount id; 0 where the discount applies.
    static WireValue discountsToUnlock(State& state, const Catalogue& catalogue, std::int64_t accountId);
    // Whether the service's discount applies to the account, and the price of one credit for it.
    static bool discountApplies(State& state, const Catalogue& catalogue, const Catalogue::Service& service,
                                std::int64_t accountId);
    static std::int32_t price(State& state, const Catalogue& catalogue, const Catalogue::Service& service,
                              std::int64_t accountId);
    // Prizes of the service that are in stock.
    static int stockOf(State& state, const Catalogue::Service& service);
};

}  // namespace zubrix::devserver
