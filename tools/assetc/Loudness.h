#pragma once

#include <vector>

namespace zubrix::assetc {

// How loud a sound is to a listener: the level, in LUFS, of its loudest 400 ms after the K-weighting of
// loudness meters, which discounts the bass and lifts the presence range as the ear does. A sound shorter
// than the window counts as padded with silence, so that a click reads quieter than a held note of its
// level. Effects and tunes brought to one such level sound alike in loudness where they are loudest.
class Loudness {
public:
    static constexpr double WINDOW_SECONDS = 0.4;

    static double loudestWindow(const std::vector<float>& samples, int sampleRate);
};

}  // namespace zubrix::assetc
