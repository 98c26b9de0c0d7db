#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zubrix {

class StoreBilling;

// The app's hold on the store's billing: one callback of each kind (setting one replaces the old), the
// purchases of the last inventory and the prices of the last price list. Without a supported store it
// stays inert and answers false.
class AndroidBillingExtensions {
public:
    static constexpr const char* SUCCEEDED = "iap_purchaseSucceeded";
    static constexpr const char* FAILED = "iap_purchaseFailed";
    // The store's public key of the app, as the store hands it out.
    static constexpr const char* PUBLIC_KEY =
        "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEApe0cG52ZhumTTDtfmdUDi3ta1ADGzZIN82JcqnJyJHKS7/wf8ugAW5Hk"
        "4d54wG/x/SrhLvHDacDwtMRE4eBxVk3cKE+/yk97n42fNCTl1ibDCyZrHuz/niLWv4TsVH6MsKtzgIJdh6fOmKyeduk6L3cZoiCW"
        "qodMjAuO/3bmMm+fEGDQa18JE7PyL9JQITXDtb3Hj3106NgNdZ/T9KJXOlywNSvkTbgUtz0HEuXoKmDtOHQxNwdRrVLEaI5HXL6M"
        "mTCT9lFk1QljCgSNmiziQLCzAx1UFxiOBFCMcfCE2N8twUvXU3QSWoNXZowJmtxMVGWY7olGFcKJsdDu8hpGBQIDAQAB";

    using PurchaseCallback = std::function<void(const std::string& word, const std::string& data)>;
    using DetailCallback = std::function<void(int count, const std::vector<std::string>& lines)>;
    using InventoryCallback = std::function<void(const std::optional<std::vector<std::string>>& purchases)>;

    explicit AndroidBillingExtensions(std::shared_ptr<StoreBilling> store);

    void setupPurchaseCallback(PurchaseCallback callback) { purchaseCallback = std::move(callback); }
    void setupConsumeCallback(std::function<void()> callback) { consumeCallback = std::move(callback); }
    void setupItemDetailCallback(DetailCallback callback) { itemDetailCallback = std::move(callback); }
    // Also loads the inventory.
    void setupInventoryCallback(InventoryCallback callback);

    bool isSupported() const { return supported; }
    bool beginAppPurchase(const std::string& productId);
    bool consumeItem(const std::string& productId);
    void loadItemDetails(const std::vector<std::string>& productIds);
    void updateInventory();

    const std::optional<std::vector<std::string>>& myPurchases() const { return purchases; }
    const std::map<std::string, std::string>& items() const { return prices; }

private:
    void onPurchaseFailed(const std::string& productId);

    std::shared_ptr<StoreBilling> store;
    bool supported = false;
    PurchaseCallback purchaseCallback;
    std::function<void()> consumeCallback;
    DetailCallback itemDetailCallback;
    InventoryCallback inventoryCallback;
    std::optional<std::vector<std::string>> purchases;
    std::map<std::string, std::string> prices;
};

}  // namespace zubrix
