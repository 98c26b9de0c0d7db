/*
 * Poses one instance of shared skeleton data and turns it into quads. The constructor pairs each
 * bone and slot with its data, takes the setup pose and works out the world transforms. After
 * that, a change to a bone shows in appendQuads() only once updateWorldTransform() has run.
 * Attachments are looked up by slot and name, in the current skin, then the default one, and last
 * in `swapped`, which holds this instance's replacements.
 */
#include "platform/skeleton/Skeleton.h"

#include <memory>
#include <utility>

#include <fmt/format.h>

#include "platform/core/Trace.h"

namespace zubrix::skeleton {

Skeleton::Skeleton(Ref<const SkeletonData> data) : data_(std::move(data)) {
    // The pointers lead into the data, which `data_` keeps alive. Bones and slots are added in the
    // data's order, so its indices serve for both lists.
    for (const auto& bone : data_->bones) bones_.push_back({&bone});
    for (const auto& slot : data_->slots) slots_.push_back({&slot});
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(std::string_view name) {
    const auto* bone = data_->findBone(name);
    return bone ? &bones_[bone->index] : nullptr;
}

const Bone* Skeleton::findBone(std::string_view name) const {
    const auto* bone = data_->findBone(name);
    return bone ? &bones_[bone->index] : nullptr;
}

Slot* Skeleton::findSlot(std::string_view name) {
    const auto* slot = data_->findSlot(name);
    return slot ? &slots_[slot->index] : nullptr;
}

void Skeleton::setToSetupPose() {
    for (auto& bone : bones_) {
        bone.x = bone.data->x;
        bone.y = bone.data->y;
        bone.rotation = bone.data->rotation;
        bone.scaleX = bone.data->scaleX;
        bone.scaleY = bone.data->scaleY;
    }
    for (auto& slot : slots_) {
        slot.color = slot.data->color;
        slot.alpha = slot.data->alpha;
        // Goes through the current skin and the swapped regions, which is why both survive a
        // reset.
        showAttachment(slot.data->index, slot.data->show);
    }
}

void Skeleton::updateWorldTransform() {
    for (auto& bone : bones_) {
        const int parent = bone.data->parent;
        // Reads the parent's `world` from this same pass, so a parent must come before its
        // children in the list.
        bone.world = parent < 0 ? bone.local() : bones_[parent].world * bone.local();
    }
}

bool Skeleton::setSkin(std::string_view name) {
    const Skin* skin = nullptr;
    if (!name.empty() && name != data_->defaultSkin->name) {
        skin = data_->findSkin(name);
        if (!skin) {
            // Returns before anything is assigned, so an unknown name leaves the skin and the
            // slots as they were.
            trace(fmt::format("no skin \"{}\"", name));
            return false;
        }
    }
    // Must be set before the loop, because attachment() looks in `skin_`. A slot whose attachment
    // is in neither the new skin nor the default one ends up showing none.
    skin_ = skin;
    for (auto& slot : slots_)
        if (slot.attachment) slot.attachment = attachment(slot.data->index, slot.attachment->name);
    return true;
}

const Attachment* Skeleton::unswapped(int slot, std::string_view name) const {
    const Attachment* found = skin_ ? skin_->find(slot, name) : nullptr;
    return found ? found : data_->defaultSkin->find(slot, name);
}

const Attachment* Skeleton::attachment(int slot, std::string_view name) const {
    const auto* found = unswapped(slot, name);
    // `swapped` has no null key, since setRegion() stops when it finds nothing, so a failed lookup
    // stays null.
    const auto swap = swapped.find(found);
    return swap == swapped.end() ? found : swap->second.get();
}

const Attachment* Skeleton::findAttachment(std::string_view slot, std::string_view name) const {
    const auto* slotData = data_->findSlot(slot);
    if (!slotData) {
        trace(fmt::format("no slot \"{}\"", slot));
        return nullptr;
    }
    const auto* found = attachment(slotData->index, name);
    if (!found) trace(fmt::format("no attachment \"{}\" in the slot \"{}\"", name, slot));
    return found;
}

bool Skeleton::showAttachment(int slot, std::optional<std::string_view> name) {
    const auto* shown = name ? attachment(slot, *name) : nullptr;
    slots_[slot].attachment = shown;
    // Asking for no attachment is a success; false means that a name was given and not found.
    return shown || !name;
}

bool Skeleton::setRegion(std::string_view slot, std::string_view name, Region region, bool resize) {
    const auto* current = findAttachment(slot, name);
    if (!current) return false;
    const int index = data_->findSlot(slot)->index;
    // A copy, so the shared data stays as it is. `current` may itself be an earlier replacement,
    // whose place, anchor and opacity then carry over.
    auto replaced = std::make_shared<Attachment>(*current);
    if (resize) {
        // Fixes the size shown until now, including one that came from the old region.
        replaced->width = current->shownWidth();
        replaced->height = current->shownHeight();
    } else {
        // With no size of its own, the attachment takes that of the new region.
        replaced->width = replaced->height = std::nullopt;
    }
    replaced->region = std::move(region);
    // Must come before the move below, which empties `replaced`.
    slots_[index].attachment = replaced.get();
    // Keyed by the data's attachment, not by `current`, so that a second swap takes the place of
    // the first instead of hiding behind it.
    swapped[unswapped(index, name)] = std::move(replaced);
    return true;
}

void Skeleton::appendQuads(std::vector<Quad>& quads) const {
    for (const auto& slot : slots_) {
        const auto* attachment = slot.attachment;
        // Without an attachment the alpha is 0, and the slot is skipped below.
        const double alpha = slot.alpha * (attachment ? attachment->opacity : 0);
        if (!attachment || !attachment->region || alpha <= 0) continue;
        const Region& region = *attachment->region;
        // The untrimmed picture spans the shown size around the anchor; the trimmed pixels lie within it.
        const double width = attachment->shownWidth();
        const double height = attachment->shownHeight();
        // Points for one pixel of the untrimmed picture.
        const double across = width / region.fullWidth;
        const double down = height / region.fullHeight;
        // A picture 100 pixels wide shown at 50 points has `across` 0.5. Anchored at 0.5, with 10
        // pixels trimmed on the left and 60 kept, it runs from -25 + 5 = -20 to -20 + 30 = 10.
        const double left = -attachment->anchor.x * width + region.left * across;
        const double top = -attachment->anchor.y * height + region.top * down;
        const double right = left + region.width * across;
        const double bottom = top + region.height * down;
        // The placement applies first, then the bone's world transform.
        const Matrix toModel = bones_[slot.data->bone].world * attachment->placement();
        // The quad holds a bare pointer to the page, so it must not be used after the page is
        // gone.
        quads.push_back({region.page.get(),
                         region.uv(),
                         {toModel.map({left, top}), toModel.map({right, top}), toModel.map({right, bottom}),
                          toModel.map({left, bottom})},
                         slot.color,
                         alpha,
                         slot.data->blend});
    }
}

void Skeleton::trace(std::string_view problem) const {
    // Without the namespace the call would find this method again and never end.
    zubrix::trace(fmt::format("skeleton {}: {}", data_->name, problem));
}

}  // namespace zubrix::skeleton
