#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <string_view>

#include "devserver/Fault.h"

namespace zubrix::devserver {

// The faults and forced outcomes that tests script. Faults apply in the order added, each to as many
// requests of its servlet as it says. Safe to use from any thread.
class Script {
public:
    void add(Fault fault);
    // The fault for the next request of this servlet, used up by the call; nothing when none applies.
    std::optional<Fault> take(std::string_view servlet);
    void clear();

    // The roulette outcome of the plays that follow: true wins, false loses, nothing leaves it to chance.
    std::optional<bool> forcedRoulette();
    void setForcedRoulette(std::optional<bool> win);

private:
    std::mutex mutex;
    std::deque<Fault> faults;
    std::optional<bool> roulette;
};

}  // namespace zubrix::devserver
