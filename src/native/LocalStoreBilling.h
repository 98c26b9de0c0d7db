#pragma once

#include "native/StoreBilling.h"
#include "platform/core/Object.h"

namespace zubrix {

// The store on a desktop: answers as LocalScript says, on a later frame of game time. A purchase's data is
// the store's JSON form with a token of its own, and stays in the inventory until it is consumed.
class LocalStoreBilling : public Object, public StoreBilling {
public:
    // The application that the receipts name, as the development server expects it.
    static constexpr const char* PACKAGE_NAME = "app.zubrix.crane.dev";

    bool isSupported() const override;
    void start(const std::string& publicKey, Events events) override;
    void loadItemDetails(const std::vector<std::string>& productIds) override;
    bool purchase(const std::string& productId) override;
    bool consume(const std::string& productId) override;
    void loadInventory() override;

private:
    void later(std::function<void()> answer);

    Events events;
    int nextToken = 0;
};

}  // namespace zubrix
