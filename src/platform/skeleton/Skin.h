#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/skeleton/Attachment.h"

namespace zubrix::skeleton {

// Attachments by slot and name. The skin "default" holds those written on the slots, and serves wherever
// the current skin has none.
struct Skin {
    std::string name;
    // One list a slot, by the slot's index, in the order written.
    std::vector<std::vector<Ref<const Attachment>>> slots;

    // Null when the skin has no such attachment, or no such slot.
    const Attachment* find(int slot, std::string_view attachment) const;
};

}  // namespace zubrix::skeleton
