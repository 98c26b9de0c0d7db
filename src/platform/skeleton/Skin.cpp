/*
 * Searches one slot's list by name; turning to the default skin is left to the caller.
 */
#include "platform/skeleton/Skin.h"

namespace zubrix::skeleton {

const Attachment* Skin::find(int slot, std::string_view attachment) const {
    if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
    for (const auto& each : slots[slot])
        if (each->name == attachment) return each.get();
    return nullptr;
}

}  // namespace zubrix::skeleton
