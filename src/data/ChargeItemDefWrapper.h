#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Object.h"

namespace zubrix {

struct ChargeItemDef;

// A coin product of the purchase list: its definition, the campaign that offers it (0 for none) and the
// price that the store reports for it.
class ChargeItemDefWrapper {
public:
    // The display price starts as the definition's price in decimal.
    ChargeItemDefWrapper(Ref<const ChargeItemDef> def, std::int32_t campaignId);

    const ChargeItemDef& def() const { return *def_; }
    std::int32_t campaignId() const { return campaignId_; }
    std::int32_t priceValue() const;
    std::int32_t id() const;

    // The store's formatted price replaces the display price once its price list arrives.
    const std::string& price() const { return price_; }
    void setPrice(std::string price) { price_ = std::move(price); }

    // Passed on with the purchase receipt; none until the store's price list sets them.
    std::optional<double> priceAmountMicros;
    std::optional<std::string> priceCurrencyCode;

private:
    Ref<const ChargeItemDef> def_;
    std::int32_t campaignId_;
    std::string price_;
};

}  // namespace zubrix
