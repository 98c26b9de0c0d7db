/*
 * Renders small tunes written as JSON into float samples and checks their length, peak, loudness
 * and ends, then encodes one of them as MP3. TUNE serves both the loop test and the MP3 test,
 * while the effect test brings a short sound of its own. Broken sources must end in an AssetError
 * that names the file passed to render. The results are judged by measured properties, not against
 * stored audio.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "assetc/AssetError.h"
#include "assetc/Loudness.h"
#include "assetc/Mp3.h"
#include "assetc/Synth.h"

namespace zubrix::assetc {
namespace {

// Two bars of melody, bass and drums whose last notes ring past the end.
const char* const TUNE = R"({
  "tempo": 120, "loop": true,
  "instruments": {
    "lead": {"wave": "square", "duty": 0.25, "attack": 0.01, "decay": 0.1, "sustain": 0.6, "release": 0.3},
    "bass": {"wave": "triangle", "release": 0.2},
    "kick": {"wave": "sine", "decay": 0.15, "sustain": 0, "slide": -24},
    "hat": {"wave": "noise", "decay": 0.04, "sustain": 0, "volume": 0.4}
  },
  "tracks": [
    {"instrument": "lead", "notes": "E5 G5 C6:2 | B5:0.5 A5:0.5 G5 F#5 Eb5"},
    {"instrument": "bass", "notes": "C3:2 G2:2 | A2:2 F2:2"},
    {"instrument": "kick", "step": 1, "notes": "C3 - C3 -", "repeat": 2},
    {"instrument": "hat", "step": 0.5, "notes": "- C6", "repeat": 8}
  ]
})";

// The largest distance from zero, so a deep negative swing counts as much as a positive one. No
// samples give 0.
float peak(const std::vector<float>& samples) {
    float most = 0;
    for (float sample : samples) most = std::max(most, std::abs(sample));
    return most;
}

TEST(Synth, ALoopLastsItsBeatsAndJoinsItselfSmoothly) {
    const auto samples = Synth::render("sound/bgm.sound", TUNE);
    // Every track of TUNE fills 8 beats, and a beat at tempo 120 lasts 0.5 seconds, so the loop is
    // 4 seconds long with no time added for releases. The assertion is fatal because front() and
    // back() below need samples.
    ASSERT_EQ(samples.size(), std::size_t(8 * 0.5 * Synth::SAMPLE_RATE));
    EXPECT_LE(peak(samples), Synth::PEAK_CEILING + 1e-6F);
    EXPECT_NEAR(Loudness::loudestWindow(samples, Synth::SAMPLE_RATE), Synth::TARGET_LOUDNESS, 0.01);
    // The jump from the last sample to the first is no larger than the largest jump inside the tune.
    float largestStep = 0;
    // Starts at 1 because each sample is compared with the one before it.
    for (std::size_t i = 1; i < samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
    // The lead's release, cut at the end, sounds at the start: without it the first sample would be silent.
    EXPECT_NE(samples.front(), 0.0F);
}

TEST(Synth, AnEffectFadesToSilenceAndLoudSoundsAreHeldBelowTheCeiling) {
    // B5 takes one beat and E6:3 three. The volumes, 50 on the instrument and 4 on the track, push
    // the sound against the ceiling.
    const auto samples = Synth::render("sound/se.sound", R"({"tempo": 600,
        "instruments": {"blip": {"wave": "square", "volume": 50, "sustain": 1, "release": 0.05, "slide": 12}},
        "tracks": [{"instrument": "blip", "notes": "B5 E6:3", "volume": 4}]})");
    // Four beats at 600 a minute, then the release.
    EXPECT_EQ(samples.size(), std::size_t(std::llround((0.4 + 0.05) * Synth::SAMPLE_RATE)));
    EXPECT_LE(peak(samples), Synth::PEAK_CEILING + 1e-6F);
    // The release has run out by the last sample, so the effect ends without a click.
    EXPECT_LT(std::abs(samples.back()), 1e-3F);
    // Nothing rings over from the end to the start here, unlike in the loop, so the first sample
    // is exactly zero.
    EXPECT_EQ(samples.front(), 0.0F);
}

TEST(Synth, FaultsNameTheFile) {
    // In order: an instrument that is not defined, an unknown wave, a note outside the scale, a
    // note of no length, rests alone, a sustain above 1, a tempo of zero, no tracks, and a loop
    // flag that is a string.
    const char* broken[] = {
        R"({"instruments": {}, "tracks": [{"instrument": "x", "notes": "C4"}]})",
        R"({"instruments": {"x": {"wave": "saw"}}, "tracks": [{"instrument": "x", "notes": "C4"}]})",
        R"({"instruments": {"x": {}}, "tracks": [{"instrument": "x", "notes": "H4"}]})",
        R"({"instruments": {"x": {}}, "tracks": [{"instrument": "x", "notes": "C4:0"}]})",
        R"({"instruments": {"x": {}}, "tracks": [{"instrument": "x", "notes": "- -"}]})",
        R"({"instruments": {"x": {"sustain": 2}}, "tracks": [{"instrument": "x", "notes": "C4"}]})",
        R"({"tempo": 0, "instruments": {"x": {}}, "tracks": [{"instrument": "x", "notes": "C4"}]})",
        R"({"instruments": {"x": {}}, "tracks": []})",
        R"({"loop": "yes", "instruments": {"x": {}}, "tracks": [{"instrument": "x", "notes": "C4"}]})",
    };
    for (const char* source : broken) {
        try {
            Synth::render("sound/bad.sound", source);
            ADD_FAILURE() << source;
        } catch (const AssetError& error) {
            EXPECT_EQ(error.file(), "sound/bad.sound") << source;
        }
    }
}

TEST(Mp3, EncodesWithATagForGaplessPlay) {
    const auto mp3 = encodeMp3(Synth::render("sound/bgm.sound", TUNE), Synth::SAMPLE_RATE);
    // Fatal, since the lines below index the first bytes.
    ASSERT_GT(mp3.size(), 1000U);
    // An MPEG audio frame opens with eleven set bits: this whole byte and the top three of the
    // next. The cast matters where char is signed, as 0xFF would then compare as -1.
    EXPECT_EQ(static_cast<unsigned char>(mp3[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(mp3[1]) & 0xE0, 0xE0);
    // The tag has to stand in the first frame. A missing tag gives npos, which is far above 64 and
    // fails.
    EXPECT_TRUE(mp3.find("Info") < 64 || mp3.find("Xing") < 64);
    // The tune is rendered afresh, so the noise of the hat has to repeat exactly as well.
    EXPECT_EQ(mp3,
              encodeMp3(Synth::render("sound/bgm.sound", TUNE), Synth::SAMPLE_RATE));  // the same every time
}

}  // namespace
}  // namespace zubrix::assetc
