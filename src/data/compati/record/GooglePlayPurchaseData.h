/*
 * Carries a purchase receipt with its price and currency code to an io object.
 */
#pragma once

#include <cstdint>
#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// One store purchase to be credited.
struct GooglePlayPurchaseData : RecordOf<CompatibleDataIO::ID_GooglePlayPurchaseData> {
    std::string receipt;
    // Millionths of a currency unit: 4.99 is 4990000. A 32-bit integer would overflow above about
    // 2147 units.
    double priceAmountMicros = 0;
    std::string priceCurrencyCode;

    template <class Io> void fields(Io& io) {
        io("receipt", receipt);
        io("priceAmountMicros", priceAmountMicros);
        io("priceCurrencyCode", priceCurrencyCode);
    }
};

}  // namespace zubrix
