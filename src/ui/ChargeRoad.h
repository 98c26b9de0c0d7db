#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/EngineHooks.h"
#include "platform/core/Object.h"

namespace zubrix {

class ChargeDialogInterface;
class WireValue;
struct FirstChargeDataInApp;

// Coin purchase, as start-up hands it to the engine's showChargeItem hook. The Android store edition buys
// through the store road, which start-up installs with the store's billing, once the server has named the
// list's offers (its first-purchase bonuses, unless the caller brings its own, and its running campaigns);
// every other edition, and the store edition while no store road is installed, opens the web charge page.
//
// What a caller can rely on: once the screen closes the balances are read back from the server and set;
// a gain is announced with "purchase.success" and then the success callback hears the purchase
// campaigns' results, which may be null; without a gain the callback runs only when there are results.
class ChargeRoad {
public:
    // Product ids by the campaign that offers them.
    using Campaigns = std::map<std::int32_t, std::vector<std::int32_t>>;
    using StoreRoad = std::function<Ref<ChargeDialogInterface>(EngineHooks::ChargeSuccess success,
                                                               const std::vector<FirstChargeDataInApp>& infos,
                                                               const Campaigns* campaigns)>;

    ChargeRoad() = delete;

    static Ref<ChargeDialogInterface> showChargeItem(EngineHooks::ChargeSuccess success,
                                                     const std::vector<FirstChargeDataInApp>& infos);
    static void setStoreRoad(StoreRoad road);
    // The store road with the server's offers: [first-purchase bonuses or null, campaigns or null].
    static Ref<ChargeDialogInterface> openStore(const WireValue& offers, EngineHooks::ChargeSuccess success,
                                                const std::vector<FirstChargeDataInApp>& infos);

    // The web road's end: asks the server for the balances and acts on them as above.
    static void readBackMoney(EngineHooks::ChargeSuccess success);
    static void onMoney(const WireValue& answer, const EngineHooks::ChargeSuccess& success);
};

}  // namespace zubrix
