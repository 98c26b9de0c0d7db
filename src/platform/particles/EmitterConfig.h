#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zubrix {

// A value that each particle draws anew, evenly within `spread` either side.
struct Spread {
    double value = 0;
    double spread = 0;

    friend bool operator==(const Spread&, const Spread&) = default;
};

// How a particle emitter behaves: what its particles are born with and how they change over their life.
// Lengths are points with y growing downward, angles degrees clockwise, times seconds, colours 0xRRGGBB.
struct EmitterConfig {
    enum class Blend { NORMAL, ADD };

    std::string texture;
    Blend blend = Blend::NORMAL;

    // Particles a second, particles born at the start, and particles alive at once.
    double rate = 30;
    int burst = 0;
    int max = 500;

    // The area of birth, centred on the emitter.
    double areaWidth = 0;
    double areaHeight = 0;

    Spread life{1, 0};
    Spread speed{100, 0};
    // 0 is right, -90 up.
    Spread direction{-90, 0};
    double gravityX = 0;
    double gravityY = 0;
    // At birth, and degrees a second.
    Spread rotation;
    Spread spin;

    // Width in points, at birth and at death; one drawn spread offsets both.
    double startSize = 32;
    double endSize = 32;
    double sizeSpread = 0;

    std::uint32_t startColor = 0xFFFFFF;
    std::uint32_t endColor = 0xFFFFFF;
    double startAlpha = 1;
    double endAlpha = 0;

    friend bool operator==(const EmitterConfig&, const EmitterConfig&) = default;
};

// Reads the XML emitter format. Throws std::runtime_error, naming `fileName`, on malformed XML, an element
// or attribute that the format does not have, a value out of its range, or a missing texture.
EmitterConfig readEmitterConfig(std::string_view text, std::string_view fileName);

}  // namespace zubrix
