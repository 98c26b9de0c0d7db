#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/compati/WireValue.h"

namespace zubrix::devserver {

class Catalogue;
class PacketRouter;
class Script;
class State;

// The store purchases: a receipt alone (22) or with its price (43). The server reads the receipt's product
// and one-time token, credits the product's coins once per token and answers [code, bought coins, given
// coins, campaign results: one for a credited campaign product, else null]. A test may script the next
// verdicts (Script::addPurchaseVerdict); a scripted 21005 or -5 credits nothing, so the receipt can be sent
// again.
class StorePackets {
public:
    static constexpr std::int32_t ACCEPTED = 0;
    static constexpr std::int32_t TRY_LATER = 21005;
    static constexpr std::int32_t DATABASE_ERROR = -5;
    static constexpr std::int32_t DUPLICATE = -3;
    static constexpr std::int32_t REFUSED = -1;
    // What the development build's test receipts carry as their application.
    static constexpr const char* PACKAGE_NAME = "app.zubrix.crane.dev";

    static void install(PacketRouter& router, State& state, const Catalogue& catalogue, Script& script);
};

}  // namespace zubrix::devserver
