#pragma once

#include <cstdint>

namespace zubrix {

// The one random generator of the game's logic: the 32-bit Mersenne Twister, process-wide, seeded with 0 at
// first use. Two generators with the same seed draw the same numbers.
class MersenneTwister {
public:
    static void setSeed(std::uint32_t seed);
    // The next output as a signed value: outputs of 2^31 and above come out negative.
    static std::int32_t getInt32();
    // The next output u as u / 2^32: in [0, 1), never 1.
    static double getFloat();
};

}  // namespace zubrix
