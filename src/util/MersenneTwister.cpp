/*
 * Draws from one process-wide std::mt19937, so getInt32 and getFloat each consume one 32-bit
 * output of the same sequence, and mixing them shifts what later calls return.
 */
#include "util/MersenneTwister.h"

#include <random>

#include "platform/core/Services.h"

namespace zubrix {
namespace {

// The standard engine is the reference generator, seeding included.
struct Generator {
    std::mt19937 engine{0};
};

std::mt19937& engine() {
    return service<Generator>().engine;
}

}  // namespace

void MersenneTwister::setSeed(std::uint32_t seed) {
    engine().seed(seed);
}

std::int32_t MersenneTwister::getInt32() {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(engine()()));
}

double MersenneTwister::getFloat() {
    constexpr double TWO_TO_32 = 4294967296.0;
    // A double holds this quotient exactly: the largest output gives 1 - 2^-32.
    return static_cast<std::uint32_t>(engine()()) / TWO_TO_32;
}

}  // namespace zubrix
