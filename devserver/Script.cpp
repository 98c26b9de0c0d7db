/*
 * Holds what tests script for the server: queues of faults and purchase verdicts that are used up
 * as they are taken, switches that stay as set, and a clock that can be held and moved on. Every
 * method locks the same mutex for its whole run, so each call is atomic, but two calls in a row
 * are not.
 */
#include "devserver/Script.h"

#include <utility>

namespace zubrix::devserver {

void Script::add(Fault fault) {
    std::lock_guard lock(mutex);
    // A fault with no uses left is dropped here, as take() would otherwise hand it out once before
    // its count is checked.
    if (fault.times > 0) faults.push_back(std::move(fault));
}

std::optional<Fault> Script::take(std::string_view servlet) {
    std::lock_guard lock(mutex);
    for (auto it = faults.begin(); it != faults.end(); ++it) {
        // A fault with an empty servlet name applies to any servlet.
        if (!it->servlet.empty() && it->servlet != servlet) continue;
        // Copied before the entry can be erased. A fault with times 2 is handed out twice and
        // leaves the queue with the second.
        auto fault = *it;
        if (--it->times <= 0) faults.erase(it);
        return fault;
    }
    return std::nullopt;
}

void Script::clear() {
    std::lock_guard lock(mutex);
    faults.clear();
    // The clock and the switches for notices, invitations, tutorials and guides keep their values.
    roulette.reset();
    purchaseVerdicts.clear();
    underMaintenance = false;
}

void Script::addPurchaseVerdict(std::int32_t code) {
    std::lock_guard lock(mutex);
    purchaseVerdicts.push_back(code);
}

std::optional<std::int32_t> Script::takePurchaseVerdict() {
    std::lock_guard lock(mutex);
    if (purchaseVerdicts.empty()) return std::nullopt;
    const auto code = purchaseVerdicts.front();
    purchaseVerdicts.pop_front();
    return code;
}

std::optional<bool> Script::forcedRoulette() {
    std::lock_guard lock(mutex);
    return roulette;
}

void Script::setForcedRoulette(std::optional<bool> win) {
    std::lock_guard lock(mutex);
    roulette = win;
}

std::int64_t Script::nowMs() {
    using namespace std::chrono;
    std::lock_guard lock(mutex);
    // The added time counts on a held clock too: held at 1000000 ms and advanced by 5000, it reads
    // 1005000.
    const auto base = heldAt.value_or(system_clock::now());
    return duration_cast<milliseconds>(base.time_since_epoch() + clockAhead).count();
}

void Script::holdClock() {
    std::lock_guard lock(mutex);
    // A second call keeps the first moment, so the clock does not jump.
    if (!heldAt) heldAt = std::chrono::system_clock::now();
}

void Script::advanceClock(std::chrono::milliseconds time) {
    std::lock_guard lock(mutex);
    clockAhead += time;
}

bool Script::maintenance() {
    std::lock_guard lock(mutex);
    return underMaintenance;
}

void Script::setMaintenance(bool on) {
    std::lock_guard lock(mutex);
    underMaintenance = on;
}

bool Script::notices() {
    std::lock_guard lock(mutex);
    return withNotices;
}

void Script::setNotices(bool on) {
    std::lock_guard lock(mutex);
    withNotices = on;
}

bool Script::canInvite() {
    std::lock_guard lock(mutex);
    return invitations;
}

void Script::setCanInvite(bool on) {
    std::lock_guard lock(mutex);
    invitations = on;
}

bool Script::tutorials() {
    std::lock_guard lock(mutex);
    return withTutorials;
}

void Script::setTutorials(bool on) {
    std::lock_guard lock(mutex);
    withTutorials = on;
}

bool Script::guides() {
    std::lock_guard lock(mutex);
    return withGuides;
}

void Script::setGuides(bool on) {
    std::lock_guard lock(mutex);
    withGuides = on;
}

}  // namespace zubrix::devserver
