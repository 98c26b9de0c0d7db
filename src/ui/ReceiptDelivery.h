#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/EngineHooks.h"

namespace zubrix {

class WireValue;

// Hands store receipts to the game server, so that no paid purchase is lost or credited twice.
//
// The store edition sends each receipt at once (packet 43) and consumes the product once the server has
// decided, never on "try later" (21005) or a database error (-5), which offer to send again. Every other
// edition first queues the receipt in the local data, saved before anything is sent, and sends the queue
// oldest first (packet 22); a receipt leaves the queue only on a decided answer, so a kill or a restart
// resends it, and the server answers a receipt it has credited with -3.
class ReceiptDelivery {
public:
    static constexpr std::int32_t ACCEPTED = 0;
    static constexpr std::int32_t TRY_LATER = 21005;
    static constexpr std::int32_t DATABASE_ERROR = -5;
    static constexpr std::int32_t DUPLICATE = -3;

    // The first callback of sendReceipt: the code, and for 0 the campaign results (null otherwise).
    using Sent = std::function<void(std::int32_t code, const WireValue& campaigns)>;

    ReceiptDelivery() = delete;

    static void procSendReceipt(const std::string& receipt, const std::string& productId, double amountMicros,
                                const std::string& currency, EngineHooks::ChargeSuccess success);
    static void sendReceiptDirect(const std::string& receipt, const std::string& productId,
                                  double amountMicros, const std::string& currency,
                                  EngineHooks::ChargeSuccess success);
    // Sends the current user's queue, oldest first, until a receipt must wait.
    static void sendReceipt(Sent sent = {}, std::function<void()> noReceipt = {});
    // The store's inventory is not consulted here: it calls neither callback.
    static void checkAndroidInventory(Sent, std::function<void()>) {}
};

}  // namespace zubrix
