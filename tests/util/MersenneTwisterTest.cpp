/*
 * Checks the shared generator against known MT19937 outputs for the seeds 0 and 5489, and that a
 * float is the unsigned draw divided by 2^32.
 */
#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "util/MersenneTwister.h"

namespace zubrix {
namespace {

TEST(MersenneTwister, DrawsTheReferenceSequence) {
    // The next line needs a generator that nothing has seeded yet.
    resetServices();
    EXPECT_EQ(MersenneTwister::getInt32(), -1937831252);  // 2357136044: seeded with 0 at first use
    MersenneTwister::setSeed(5489);
    EXPECT_EQ(static_cast<std::uint32_t>(MersenneTwister::getInt32()), 3499211612u);
    EXPECT_EQ(static_cast<std::uint32_t>(MersenneTwister::getInt32()), 581869302u);
    EXPECT_EQ(static_cast<std::uint32_t>(MersenneTwister::getInt32()), 3890346734u);
    MersenneTwister::setSeed(0);
    EXPECT_DOUBLE_EQ(MersenneTwister::getFloat(), 2357136044.0 / 4294967296.0);
    resetServices();
}

}  // namespace
}  // namespace zubrix
