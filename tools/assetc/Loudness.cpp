#include "assetc/Loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace zubrix::assetc {
namespace {

// One second-order section in transposed direct form II.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;

    double run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of the K-weighting, designed for any sample rate: a high shelf of about +4 dB above 1.7 kHz
// (the head's effect), then a high pass near 38 Hz.
Biquad presenceShelf(double rate) {
    const double k = std::tan(std::numbers::pi * 1681.974450955533 / rate);
    const double q = 0.7071752369554196;
    const double vh = std::pow(10, 3.999843853973347 / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad bassCut(double rate) {
    const double k = std::tan(std::numbers::pi * 38.13547087602444 / rate);
    const double q = 0.5003270373238773;
    const double a0 = 1 + k / q + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

}  // namespace

double Loudness::loudestWindow(const std::vector<float>& samples, int sampleRate) {
    auto shelf = presenceShelf(sampleRate);
    auto cut = bassCut(sampleRate);
    const auto window = static_cast<std::size_t>(std::llround(WINDOW_SECONDS * sampleRate));
    std::vector<double> energy(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double weighted = cut.run(shelf.run(samples[i]));
        energy[i] = weighted * weighted;
    }
    // A running sum over the window; a sound shorter than it is one window.
    double sum = 0, loudest = 0;
    for (std::size_t i = 0; i < energy.size(); ++i) {
        sum += energy[i];
        if (i >= window) sum -= energy[i - window];
        if (i + 1 >= window || i + 1 == energy.size()) loudest = std::max(loudest, sum);
    }
    if (loudest <= 0) return -std::numeric_limits<double>::infinity();
    return -0.691 + 10 * std::log10(loudest / double(window));
}

}  // namespace zubrix::assetc
