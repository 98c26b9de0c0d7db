#include "platform/runtime/Clock.h"

#include <chrono>

#include "platform/core/Services.h"

namespace zubrix {
namespace {

struct ClockState {
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    bool isVirtual = false;
    double virtualMillis = 0;
    // The virtual date is the date last set plus the virtual time since, so that fractions add up.
    std::int64_t wallSet = 0;
    double wallSetAt = 0;

    double monotonicMillis() const {
        if (isVirtual) return virtualMillis;
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

ClockState& state() {
    return service<ClockState>();
}

}  // namespace

std::uint32_t Clock::millis() {
    // Unsigned conversion of the whole count keeps the low 32 bits, which is the wrap.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(state().monotonicMillis()));
}

double Clock::seconds() {
    return state().monotonicMillis() / 1000;
}

std::int64_t Clock::wallMillis() {
    const auto& clock = state();
    if (clock.isVirtual)
        return clock.wallSet + static_cast<std::int64_t>(clock.virtualMillis - clock.wallSetAt);
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::useVirtual(std::int64_t wallMillis) {
    auto& clock = state();
    clock.isVirtual = true;
    clock.virtualMillis = 0;
    clock.wallSet = wallMillis;
    clock.wallSetAt = 0;
}

bool Clock::isVirtual() {
    return state().isVirtual;
}

void Clock::advance(double millis) {
    auto& clock = state();
    if (!clock.isVirtual || !(millis > 0)) return;
    clock.virtualMillis += millis;
}

void Clock::setWallMillis(std::int64_t wallMillis) {
    auto& clock = state();
    clock.wallSet = wallMillis;
    clock.wallSetAt = clock.virtualMillis;
}

}  // namespace zubrix
