#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/Advancing.h"
#include "platform/display/DisplayObject.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Quad.h"
#include "platform/skeleton/Skeleton.h"
#include "toolkit/util/SpineResource.h"

namespace zubrix {

class MeshBatch;
class Texture;

// One posed skeleton on the display: each advance moves its animations on, poses it and refills its
// batches, one a run of quads of one page and blend mode, so a skeleton of one atlas page draws in one
// call and many such skeletons batch together.
//
// It holds the page textures of its resource and the textures swapped into it, and lets them go when
// disposed; the loader's cache may share them. Listeners of its entries may dispose it; the advance then
// stops.
class SkeletonAnimation : public DisplayObject, public Advancing {
public:
    explicit SkeletonAnimation(SpineResource resource);

    skeleton::Skeleton& skeleton() { return skeleton_; }
    skeleton::AnimationState& state() { return *state_; }
    const SpineResource& resource() const { return resource_; }

    // Puts the texture into an attachment (the slot's own name when none is given) of a skin ("default"
    // when none), keeping its place, and shows it. False, with nothing changed and a trace, for an unknown
    // skin, slot or attachment.
    bool swapTexture(const Ref<Texture>& texture, std::string_view slot, std::string_view attachment = {},
                     std::string_view skin = {}, bool resize = false);

    // Poses the skeleton as its tracks have it now, without moving time on.
    void refresh();

    void advanceTime(double seconds) override;
    Rectangle boundsIn(const DisplayObject* space) const override;
    void render(Painter& painter) override;

protected:
    void init() override;
    void onDispose() override;

private:
    void rebuild();

    SpineResource resource_;
    skeleton::Skeleton skeleton_;
    std::unique_ptr<skeleton::AnimationState> state_;
    std::map<const skeleton::Page*, Ref<Texture>> textures;
    std::vector<Ref<const skeleton::Page>> swappedPages;
    std::vector<skeleton::Quad> quads;
    std::vector<Ref<MeshBatch>> batches;
    std::size_t usedBatches = 0;
};

}  // namespace zubrix
