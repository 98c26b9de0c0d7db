#pragma once

#include <cstdint>

namespace zubrix {

// Whoever starts a play: it is asked for the discount pre-check and told of every refusal. An admitted
// play hands over to the crane game without a word to it, so it stays locked until its screen goes.
class CraneStartListener {
public:
    virtual ~CraneStartListener() = default;

    // The play did not start; the listener takes input again.
    virtual void failStartCrane() = 0;
    // The service's prizes are out of stock.
    virtual void updateSoldout(std::int32_t z2dServiceId) = 0;
    // The discount that the start asked for has ended; `discountNum` is what the server said of it.
    virtual void discountFinish(std::int32_t discountId, std::int32_t discountNum) = 0;
    // Paid coins still to spend before the discount unlocks: 0 when the listener keeps no such amounts,
    // -1 when it has none for this discount.
    virtual std::int32_t getRestConsumeMoney4DiscountStart(std::int32_t discountId) = 0;
};

}  // namespace zubrix
