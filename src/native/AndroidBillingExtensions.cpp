/*
 * Turns the store's events into calls of the registered callbacks and keeps the last purchases and
 * the prices. The constructor wires the events and starts the store; the ready event loads the
 * inventory, and a successful consume loads it again. Each loaded inventory replaces the
 * purchases, which a failed purchase is then checked against, so its outcome depends on the last
 * inventory received.
 */
#include "native/AndroidBillingExtensions.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "native/StoreBilling.h"
#include "platform/core/Trace.h"

namespace zubrix {

namespace {

// Parses without exceptions: malformed text gives a value that is no object, and so ends as an
// empty string, just like a missing or non-text productId.
std::string productOf(const std::string& data) {
    const auto json = nlohmann::json::parse(data, nullptr, false);
    const auto id = json.is_object() ? json.find("productId") : json.end();
    return id != json.end() && id->is_string() ? id->get<std::string>() : std::string();
}

// A price text whose own ":" would split the line is kept with the colon replaced.
std::string field(std::string text) {
    for (auto& c : text)
        if (c == ':') c = ' ';
    return text;
}

}  // namespace

AndroidBillingExtensions::AndroidBillingExtensions(std::shared_ptr<StoreBilling> billing)
    : store(std::move(billing)) {
    // The other methods test only this flag before using the store, so true must also mean that
    // the store is not null.
    supported = store && store->isSupported();
    if (!supported) return;
    StoreBilling::Events events;
    events.ready = [this] { store->loadInventory(); };
    events.detailsLoaded = [this](const std::vector<StoreBilling::ItemDetail>& details) {
        std::vector<std::string> lines;
        for (const auto& item : details) {
            // For example, the price "US:5" with 5000000 micros gives "gem:US 5:5000000:USD",
            // while prices keeps "US:5". Entries of earlier lists stay unless their product comes
            // again.
            lines.push_back(fmt::format("{}:{}:{}:{}", item.productId, field(item.price),
                                        static_cast<long long>(item.priceAmountMicros), item.currencyCode));
            prices[item.productId] = item.price;
        }
        if (itemDetailCallback) itemDetailCallback(static_cast<int>(lines.size()), lines);
    };
    events.detailsFailed = [this] {
        // The -1 sets a failed request apart from an empty list, which arrives as 0.
        if (itemDetailCallback) itemDetailCallback(-1, {});
    };
    events.purchaseSucceeded = [this](const std::string&, const std::string& data) {
        if (purchaseCallback) purchaseCallback(SUCCEEDED, data);
    };
    events.purchaseFailed = [this](const std::string& productId) { onPurchaseFailed(productId); };
    events.consumed = [this](const std::string&) { store->loadInventory(); };
    events.inventoryLoaded = [this](const std::optional<std::vector<std::string>>& loaded) {
        purchases = loaded;
        updateInventory();
    };
    store->start(PUBLIC_KEY, std::move(events));
}

// A purchase that the store still holds (bought earlier, never delivered) is delivered now instead of
// being consumed unpaid-for: the store refuses a second purchase of an unconsumed product.
void AndroidBillingExtensions::onPurchaseFailed(const std::string& productId) {
    // None until an inventory has been loaded. The first match is delivered without being
    // consumed, so it stays held until consumeItem is called.
    if (purchases) {
        for (const auto& data : *purchases) {
            if (productOf(data) != productId) continue;
            trace("[AndroidBillingExtensions] delivering the held purchase of " + productId);
            if (purchaseCallback) purchaseCallback(SUCCEEDED, data);
            return;
        }
    }
    store->consume(productId);
    if (purchaseCallback) purchaseCallback(FAILED, "");
}

void AndroidBillingExtensions::setupInventoryCallback(InventoryCallback callback) {
    // Stored before the load is requested, so that the answer finds it.
    inventoryCallback = std::move(callback);
    if (supported) store->loadInventory();
}

bool AndroidBillingExtensions::beginAppPurchase(const std::string& productId) {
    return supported && store->purchase(productId);
}

bool AndroidBillingExtensions::consumeItem(const std::string& productId) {
    return supported && store->consume(productId);
}

void AndroidBillingExtensions::loadItemDetails(const std::vector<std::string>& productIds) {
    if (supported) store->loadItemDetails(productIds);
}

void AndroidBillingExtensions::updateInventory() {
    if (!inventoryCallback) return;
    // None is passed on too, so the callback must tell it from an empty list.
    inventoryCallback(purchases);
}

}  // namespace zubrix
