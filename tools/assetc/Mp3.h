#pragma once

#include <string>
#include <vector>

namespace zubrix::assetc {

// Mono samples in [-1, 1] to an MP3 file with a tag that tells decoders the encoder's delay and padding.
// Throws std::runtime_error when the encoder fails.
std::string encodeMp3(const std::vector<float>& samples, int sampleRate);

}  // namespace zubrix::assetc
