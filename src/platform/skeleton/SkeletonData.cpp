/*
 * Looks up parts of a skeleton by name with linear searches that return the first match. Bones,
 * slots and skins come back as borrowed pointers, which hold only while the data lives, whereas
 * findAnimation() shares ownership.
 */
#include "platform/skeleton/SkeletonData.h"

namespace zubrix::skeleton {

const BoneData* SkeletonData::findBone(std::string_view bone) const {
    for (const auto& each : bones)
        if (each.name == bone) return &each;
    return nullptr;
}

const SlotData* SkeletonData::findSlot(std::string_view slot) const {
    for (const auto& each : slots)
        if (each.name == slot) return &each;
    return nullptr;
}

const Skin* SkeletonData::findSkin(std::string_view skin) const {
    // Dereferenced without a test, so `defaultSkin` must not be null.
    if (skin == defaultSkin->name) return defaultSkin.get();
    for (const auto& each : skins)
        if (each->name == skin) return each.get();
    return nullptr;
}

Ref<const Animation> SkeletonData::findAnimation(std::string_view animation) const {
    for (const auto& each : animations)
        if (each->name == animation) return each;
    return nullptr;
}

}  // namespace zubrix::skeleton
