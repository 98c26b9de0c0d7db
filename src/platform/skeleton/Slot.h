#pragma once

#include <cstdint>

#include "platform/skeleton/Attachment.h"
#include "platform/skeleton/SlotData.h"

namespace zubrix::skeleton {

// A slot of a posed skeleton. Skeleton::showAttachment() sets the attachment by name through the skins.
struct Slot {
    const SlotData* data = nullptr;
    // 0xRRGGBB.
    std::uint32_t color = 0xFFFFFF;
    double alpha = 1;
    // Null for none. Owned by the skeleton's data or by the skeleton itself.
    const Attachment* attachment = nullptr;
};

}  // namespace zubrix::skeleton
