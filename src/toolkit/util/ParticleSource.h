#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Object.h"

namespace zubrix {

class Texture;

// Where particle emitters come from when the asset mediator lacks them: the app's resource loader, which
// answers once with the emitter's XML and its texture, either of them missing when no source has it.
struct ParticleSource {
    std::function<void(const std::string& path,
                       std::function<void(std::optional<std::string> config, Ref<Texture> texture)> answer)>
        loadParticle;
    // Where each emitter's random numbers start, so that a picture can be drawn the same every time. Empty:
    // from the system's random source.
    std::function<std::uint32_t()> seed;
};

}  // namespace zubrix
