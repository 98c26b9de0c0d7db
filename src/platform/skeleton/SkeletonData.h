#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/BoneData.h"
#include "platform/skeleton/Skin.h"
#include "platform/skeleton/SlotData.h"

namespace zubrix::skeleton {

// A skeleton as read: shared by every Skeleton and AnimationState made from it, and never changed.
struct SkeletonData {
    // The file's name, for traces.
    std::string name;
    // Parents before children; the first is the root, at the model's origin.
    std::vector<BoneData> bones;
    // In drawing order, the first lowest.
    std::vector<SlotData> slots;
    Ref<const Skin> defaultSkin = std::make_shared<const Skin>(Skin{"default"});
    // The others, in the order written.
    std::vector<Ref<const Skin>> skins;
    // In the order written.
    std::vector<Ref<const Animation>> animations;

    // Null when there is none of that name. "default" finds the default skin.
    const BoneData* findBone(std::string_view bone) const;
    const SlotData* findSlot(std::string_view slot) const;
    const Skin* findSkin(std::string_view skin) const;
    Ref<const Animation> findAnimation(std::string_view animation) const;
};

// Reads the JSON skeleton format, taking the pictures from the atlas. Throws FormatError, naming
// `fileName` and the key, for anything that it does not know: an unknown or repeated key, a name that
// nothing defines, a value out of range, keys out of order.
Ref<const SkeletonData> readSkeleton(std::string_view text, std::string_view fileName, const Atlas& atlas);

}  // namespace zubrix::skeleton
