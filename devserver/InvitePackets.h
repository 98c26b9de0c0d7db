#pragma once

#include <cstdint>

namespace zubrix::devserver {

class PacketRouter;
class State;

// The invitations: an account's own code (45), made at the first asking and kept, and the entry of a
// friend's code (46). A code is compared exactly as it arrives, blanks included. An accepted code is
// answered 1 and leaves a present of free coins for both accounts, which their next login hands out; an
// unknown code answers 2, the account's own 3, and a second code 4.
class InvitePackets {
public:
    static constexpr std::int32_t ACCEPTED = 1;
    static constexpr std::int32_t UNKNOWN_CODE = 2;
    static constexpr std::int32_t OWN_CODE = 3;
    static constexpr std::int32_t ALREADY_INVITED = 4;
    static constexpr std::int32_t REWARD_FREE_COINS = 100;

    static void install(PacketRouter& router, State& state);
};

}  // namespace zubrix::devserver
