/*
 * Plays a store from the settings in LocalScript. A request reads or changes the script at once
 * and queues its answer through later, which calls the matching handler of events. start must come
 * first because it supplies those handlers; one that is missing at delivery is skipped. A purchase
 * adds to the script's inventory, consume takes from it and loadInventory lists it.
 */
#include "native/LocalStoreBilling.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/JugglerEx.h"
#include "native/LocalScript.h"

namespace zubrix {

bool LocalStoreBilling::isSupported() const {
    return LocalScript::get().storeSupported;
}

// Even with no delay the answer goes through the juggler, so a request returns to its caller
// before its answer arrives.
void LocalStoreBilling::later(std::function<void()> answer) {
    Engine::juggler().delayCall(*this, 0, whileAlive([answer = std::move(answer)] { answer(); }));
}

void LocalStoreBilling::start(const std::string&, Events started) {
    events = std::move(started);
    later([this] {
        if (events.ready) events.ready();
    });
}

void LocalStoreBilling::loadItemDetails(const std::vector<std::string>& productIds) {
    const auto& script = LocalScript::get();
    if (script.priceList == LocalScript::Answer::Silence) return;
    if (script.priceList == LocalScript::Answer::Refuse) {
        return later([this] {
            if (events.detailsFailed) events.detailsFailed();
        });
    }
    std::vector<ItemDetail> items;
    // Products without a scripted price are left out: asking for "a" and "b" when only "b" has one
    // lists "b" alone. An empty result still counts as loaded.
    for (const auto& id : productIds)
        if (const auto found = script.prices.find(id); found != script.prices.end())
            items.push_back(found->second);
    later([this, items] {
        if (events.detailsLoaded) events.detailsLoaded(items);
    });
}

bool LocalStoreBilling::purchase(const std::string& productId) {
    auto& script = LocalScript::get();
    if (!script.storeSupported) return false;
    // Counted before the answer is chosen, so refused and unanswered purchases count too. True
    // means only that the purchase has begun.
    ++script.purchases;
    if (script.purchase == LocalScript::Answer::Silence) return true;
    if (script.purchase == LocalScript::Answer::Refuse) {
        later([this, productId] {
            if (events.purchaseFailed) events.purchaseFailed(productId);
        });
        return true;
    }
    // A token of the run's clock and a count, so that every purchase, also of a later run, is another.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // The first purchase at clock value 5000 gets the token "local.5000.1". The count keeps two
    // purchases within one millisecond apart.
    const auto data =
        nlohmann::json{{"productId", productId},
                       {"packageName", PACKAGE_NAME},
                       {"purchaseTime", now},
                       {"purchaseState", 0},
                       {"purchaseToken", "local." + std::to_string(now) + "." + std::to_string(++nextToken)}}
            .dump();
    // Held before success is announced, so an inventory requested from the success handler already
    // contains it.
    script.inventory.emplace(productId, data);
    later([this, productId, data] {
        if (events.purchaseSucceeded) events.purchaseSucceeded(productId, data);
    });
    return true;
}

bool LocalStoreBilling::consume(const std::string& productId) {
    auto& script = LocalScript::get();
    if (!script.storeSupported) return false;
    // Removes a single purchase, even when several of the same product are held. With none held
    // the call still returns true, and the failure arrives through consumeFailed.
    const auto held = script.inventory.find(productId);
    const bool found = held != script.inventory.end();
    if (found) script.inventory.erase(held);
    script.consumed.push_back(productId);
    later([this, productId, found] {
        const auto& answer = found ? events.consumed : events.consumeFailed;
        if (answer) answer(productId);
    });
    return true;
}

void LocalStoreBilling::loadInventory() {
    std::vector<std::string> purchases;
    // Copied at the time of the request, so a purchase made before the answer arrives is not in
    // it.
    for (const auto& [product, data] : LocalScript::get().inventory) purchases.push_back(data);
    later([this, purchases] {
        if (events.inventoryLoaded) events.inventoryLoaded(purchases);
    });
}

}  // namespace zubrix
