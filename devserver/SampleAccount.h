#pragma once

#include <cstdint>
#include <string>

namespace zubrix::devserver {

class State;

// The account that the server offers to take over, so that a device can move onto an account that it did
// not make. Its mail address and password are settings of the server, never part of a client.
struct SampleAccount {
    static constexpr const char* NICKNAME = "Kuro";

    std::string mail;
    std::string password;

    // Makes the account at the first start with these settings, with what a new account gets and on a
    // device of its own, which the first takeover moves it from; at later starts the account keeps its
    // devices and plays and takes the password given now. Throws std::invalid_argument for a mail address
    // without a password.
    static void offer(State& state, const SampleAccount& sample, std::int64_t nowMs);
};

}  // namespace zubrix::devserver
