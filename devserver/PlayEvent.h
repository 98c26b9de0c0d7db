#pragma once

#include <cstdint>
#include <functional>

namespace zubrix::devserver {

// What a crane play did for its account, as the missions count it.
enum class PlayEvent {
    CREDIT,        // a credit started
    TICKET_USED,   // a credit was paid by a ticket
    COINS_SPENT,   // coins were charged, by the amount
    ROULETTE_WON,  // a credit's roulette won
    ITEM_USED,     // an in-crane item was used
    PRIZE_WON,     // prizes entered the goal, by the count
    OBSTACLE_WON,  // obstacles entered the goal, by the count
};

using PlayListener = std::function<void(std::int64_t accountId, PlayEvent event, int amount)>;

}  // namespace zubrix::devserver
