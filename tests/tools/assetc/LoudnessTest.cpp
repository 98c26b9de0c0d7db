#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "assetc/Loudness.h"

namespace zubrix::assetc {
namespace {

constexpr int RATE = 48000;

// A full-scale tone after some silence.
std::vector<float> tone(double frequency, double seconds, double silence = 0) {
    std::vector<float> samples(std::size_t((silence + seconds) * RATE));
    for (auto i = std::size_t(silence * RATE); i < samples.size(); ++i)
        samples[i] = float(std::sin(2 * std::numbers::pi * frequency * double(i) / RATE));
    return samples;
}

TEST(Loudness, ReadsTheLoudestWindowAndCountsAShortSoundAsPaddedWithSilence) {
    // Near 1 kHz the weighting is flat.
    const struct {
        double silence, seconds, lufs;
    } cases[] = {
        {0, 1, -3.01},                                 // the meters' reference: a full-scale sine
        {2, 0.5, -3.01},                               // silence before a tone does not dilute it
        {0, 0.1, -3.01 + 10 * std::log10(0.1 / 0.4)},  // a quarter of the window, a quarter of the energy
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Loudness::loudestWindow(tone(997, c.seconds, c.silence), RATE), c.lufs, 0.05)
            << c.silence << " s, then " << c.seconds << " s";
    EXPECT_EQ(Loudness::loudestWindow(std::vector<float>(RATE), RATE), -INFINITY);
}

TEST(Loudness, HearsTheBassLessThanThePresenceRange) {
    const auto at = [](double frequency) { return Loudness::loudestWindow(tone(frequency, 1), RATE); };
    EXPECT_LT(at(30), at(997) - 3);
    EXPECT_GT(at(3000), at(997) + 2);
}

}  // namespace
}  // namespace zubrix::assetc
