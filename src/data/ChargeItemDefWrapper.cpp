/*
 * Gives access to a coin product's definition, which stays unchanged when the display price is
 * replaced.
 */
#include "data/ChargeItemDefWrapper.h"

#include "data/compati/def/ChargeItemDef.h"

namespace zubrix {

// def_ is declared first, so price_ can read it after the parameter has been moved from.
ChargeItemDefWrapper::ChargeItemDefWrapper(Ref<const ChargeItemDef> def, std::int32_t campaignId)
    : def_(std::move(def)), campaignId_(campaignId), price_(std::to_string(def_->price)) {}

std::int32_t ChargeItemDefWrapper::priceValue() const {
    return def_->price;
}

std::int32_t ChargeItemDefWrapper::id() const {
    return def_->id;
}

}  // namespace zubrix
