#pragma once

#include <string>
#include <vector>

namespace zubrix::assetc {

// Renders a sound recipe (NAME.sound, described in assets/README.md) to mono samples at SAMPLE_RATE.
// A looping recipe lasts exactly its beats, and the tails of its last notes sound at its start, so that
// it joins itself without a click. Every sound is brought to TARGET_LOUDNESS where it is loudest (see
// Loudness), unless that would lift its peak above PEAK_CEILING. Throws AssetError naming the file for a
// bad recipe or one that makes no sound.
class Synth {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr double TARGET_LOUDNESS = -15;  // LUFS
    static constexpr float PEAK_CEILING = 0.89F;    // -1 dB, room for the encoder's overshoot

    static std::vector<float> render(const std::string& file, const std::string& recipe);
};

}  // namespace zubrix::assetc
