#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Bytes.h"
#include "platform/core/Object.h"

namespace zubrix {

class Texture;

// Where skeletal files come from: the app's resource loader, installed at start-up. Each request is
// answered exactly once, inside the call when the file is at hand (so that a cached skeleton arrives
// inside the load), else in a later frame.
struct SpineSource {
    // The file's bytes, or none when no source has it.
    std::function<void(const std::string& path, std::function<void(std::optional<Bytes>)> answer)> loadBytes;
    // The picture, or null when none can be made of it.
    std::function<void(const std::string& path, std::function<void(Ref<Texture>)> answer)> loadTexture;
    // Whether a skeleton of that name has a version for each language; none: no skeleton has.
    std::function<bool(std::string_view name)> isTranslated;
};

}  // namespace zubrix
