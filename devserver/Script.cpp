#include "devserver/Script.h"

#include <utility>

namespace zubrix::devserver {

void Script::add(Fault fault) {
    std::lock_guard lock(mutex);
    if (fault.times > 0) faults.push_back(std::move(fault));
}

std::optional<Fault> Script::take(std::string_view servlet) {
    std::lock_guard lock(mutex);
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        if (!it->servlet.empty() && it->servlet != servlet) continue;
        auto fault = *it;
        if (--it->times <= 0) faults.erase(it);
        return fault;
    }
    return std::nullopt;
}

void Script::clear() {
    std::lock_guard lock(mutex);
    faults.clear();
    roulette.reset();
}

std::optional<bool> Script::forcedRoulette() {
    std::lock_guard lock(mutex);
    return roulette;
}

void Script::setForcedRoulette(std::optional<bool> win) {
    std::lock_guard lock(mutex);
    roulette = win;
}

}  // namespace zubrix::devserver
