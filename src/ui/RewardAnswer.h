#pragma once

namespace zubrix {

class WireValue;

// The answer to the close of a reward (presents, login bonuses, mission prizes): the user's coins, ticket
// count and crane items as the server now holds them.
class RewardAnswer {
public:
    // Stores the three on the logged-in user when the answer is a list; anything else changes nothing.
    // A list whose elements are of the wrong kind raises ResponseMismatchError before anything is stored.
    static void apply(const WireValue& answer);
};

}  // namespace zubrix
