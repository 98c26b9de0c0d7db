#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/skeleton/BlendMode.h"

namespace zubrix::skeleton {

// A place in the drawing order that shows at most one attachment and moves with a bone.
struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    // 0xRRGGBB.
    std::uint32_t color = 0xFFFFFF;
    double alpha = 1;
    BlendMode blend = BlendMode::Normal;
    // The attachment of the setup pose, if any.
    std::optional<std::string> show;
};

}  // namespace zubrix::skeleton
