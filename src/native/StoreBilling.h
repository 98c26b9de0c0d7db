#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zubrix {

// The store's in-app billing as the device offers it. Each request is answered by one event, on a later
// frame; a purchase that succeeds carries the store's JSON purchase data, which stays in the inventory until
// it is consumed.
class StoreBilling {
public:
    struct ItemDetail {
        std::string productId;
        std::string price;
        double priceAmountMicros = 0;
        std::string currencyCode;
    };
    struct Events {
        std::function<void()> ready;
        std::function<void(const std::vector<ItemDetail>& items)> detailsLoaded;
        std::function<void()> detailsFailed;
        std::function<void(const std::string& productId, const std::string& data)> purchaseSucceeded;
        std::function<void(const std::string& productId)> purchaseFailed;
        std::function<void(const std::string& productId)> consumed;
        std::function<void(const std::string& productId)> consumeFailed;
        // The purchase data of what is bought and not consumed; none when the inventory could not be read.
        std::function<void(const std::optional<std::vector<std::string>>& purchases)> inventoryLoaded;
    };

    virtual ~StoreBilling() = default;
    virtual bool isSupported() const = 0;
    virtual void start(const std::string& publicKey, Events events) = 0;
    virtual void loadItemDetails(const std::vector<std::string>& productIds) = 0;
    // False when the purchase cannot start.
    virtual bool purchase(const std::string& productId) = 0;
    virtual bool consume(const std::string& productId) = 0;
    virtual void loadInventory() = 0;
};

}  // namespace zubrix
