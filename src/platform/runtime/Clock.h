#pragma once

#include <cstdint>

namespace zubrix {

// The only source of time. It follows the system's clocks until useVirtual() is called.
class Clock {
public:
    // Monotonic, from the start of the run; wraps after 49 days.
    static std::uint32_t millis();
    // The same clock with its fractions, never wrapping.
    static double seconds();
    // The device's date in milliseconds since the epoch. The user can set it, so it may jump either way.
    static std::int64_t wallMillis();

    // From here on both clocks stand still unless advanced; the monotonic one restarts at 0.
    static void useVirtual(std::int64_t wallMillis);
    static bool isVirtual();
    // Moves both virtual clocks.
    static void advance(double millis);
    // Sets the virtual date alone.
    static void setWallMillis(std::int64_t wallMillis);
};

}  // namespace zubrix
