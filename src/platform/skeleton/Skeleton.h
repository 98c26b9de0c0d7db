#pragma once

#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/skeleton/Bone.h"
#include "platform/skeleton/Quad.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Slot.h"

namespace zubrix::skeleton {

// One posed instance of a skeleton: bones, slots, the current skin and the regions swapped in at run
// time. Made in the setup pose with world transforms up to date. Its data is shared and never changed,
// so a swap concerns this instance only.
//
// The operations that take names trace, and change nothing, for a name that the skeleton lacks.
class Skeleton {
public:
    explicit Skeleton(Ref<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }

    std::span<Bone> bones() { return bones_; }
    std::span<const Bone> bones() const { return bones_; }
    std::span<Slot> slots() { return slots_; }
    std::span<const Slot> slots() const { return slots_; }
    // Null when there is none of that name; no trace.
    Bone* findBone(std::string_view name);
    const Bone* findBone(std::string_view name) const;
    Slot* findSlot(std::string_view name);

    // Bones, colours and attachments as the data has them; the skin and swapped regions stay.
    void setToSetupPose();
    // Works out each bone's `world` from the local places, parents first.
    void updateWorldTransform();

    // Null for the default skin alone.
    const Skin* skin() const { return skin_; }
    // "" and "default" leave the default skin alone. The slots show the new skin's attachments of the
    // names that they showed.
    bool setSkin(std::string_view name);

    // The attachment of that name for the slot: the current skin's, else the default's, as swapped.
    // Null when neither has one.
    const Attachment* attachment(int slot, std::string_view name) const;
    // The same by slot name; traces an unknown slot or attachment.
    const Attachment* findAttachment(std::string_view slot, std::string_view name) const;
    // Shows the attachment of that name on the slot, or none. Returns false, showing none, when the
    // skins have no such attachment.
    bool showAttachment(int slot, std::optional<std::string_view> name);

    // Puts another picture into an attachment, as found by attachment(), and shows it on its slot. The
    // attachment keeps its place, anchor and opacity, and its size only with `resize`; otherwise it takes
    // the picture's untrimmed size.
    bool setRegion(std::string_view slot, std::string_view attachment, Region region, bool resize = false);

    // Appends the attachments to draw, in slot order: those with a picture and an alpha above 0.
    void appendQuads(std::vector<Quad>& quads) const;

private:
    const Attachment* unswapped(int slot, std::string_view name) const;
    void trace(std::string_view problem) const;

    Ref<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
    // The data's attachments that this instance replaced, by their address.
    std::map<const Attachment*, Ref<const Attachment>> swapped;
};

}  // namespace zubrix::skeleton
