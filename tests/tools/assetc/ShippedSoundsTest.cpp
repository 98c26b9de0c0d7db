#include <algorithm>
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>
#include <lame/lame.h>

#include "assetc/FileIo.h"
#include "assetc/Loudness.h"
#include "assetc/Mp3.h"
#include "assetc/Synth.h"

namespace zubrix::assetc {
namespace {

namespace fs = std::filesystem;

// What a player's decoder makes of an MP3 of ours.
std::vector<float> decode(const std::string& mp3) {
    hip_t decoder = hip_decode_init();
    std::vector<float> samples;
    std::vector<short> left(std::size_t{1152} * 64), right(left.size());
    constexpr std::size_t CHUNK = 512;  // few enough bytes that one call decodes at most one frame
    for (std::size_t at = 0; at < mp3.size(); at += CHUNK) {
        auto* bytes = reinterpret_cast<unsigned char*>(const_cast<char*>(mp3.data() + at));
        int got = hip_decode1(decoder, bytes, std::min(CHUNK, mp3.size() - at), left.data(), right.data());
        while (got > 0) {
            for (int i = 0; i < got; ++i) samples.push_back(float(left[std::size_t(i)]) / 32768);
            got = hip_decode1(decoder, nullptr, 0, left.data(), right.data());
        }
    }
    hip_decode_exit(decoder);
    return samples;
}

// Every sound that the game ships, made as the build makes it and decoded again: none clips, and all are
// about equally loud where they are loudest, tunes beside effects.
TEST(ShippedSounds, AreUnclippedAndEvenInLoudness) {
    std::size_t sounds = 0;
    for (const auto& entry : fs::recursive_directory_iterator(ASSETS_DIR)) {
        if (entry.path().extension() != ".sound") continue;
        const auto name = fs::relative(entry.path(), ASSETS_DIR).string();
        SCOPED_TRACE(name);
        const auto made = Synth::render(name, readFile(entry.path()));
        const auto heard = decode(encodeMp3(made, Synth::SAMPLE_RATE));
        ASSERT_GT(heard.size(), made.size() / 2);
        float peak = 0;
        for (float sample : heard) peak = std::max(peak, std::abs(sample));
        EXPECT_LT(20 * std::log10(peak), -0.3) << "dB below full scale";
        EXPECT_NEAR(Loudness::loudestWindow(heard, Synth::SAMPLE_RATE), Synth::TARGET_LOUDNESS, 2) << "LUFS";
        ++sounds;
    }
    EXPECT_GT(sounds, 30U);
}

}  // namespace
}  // namespace zubrix::assetc
