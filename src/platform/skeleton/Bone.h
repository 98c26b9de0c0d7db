#pragma once

#include "platform/core/Geometry.h"
#include "platform/skeleton/BoneData.h"

namespace zubrix::skeleton {

// A bone of a posed skeleton: its place relative to its parent, which animations change, and where that
// puts it in the model.
struct Bone {
    const BoneData* data = nullptr;
    double x = 0;
    double y = 0;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
    // From the bone's space to the model's; as of the last Skeleton::updateWorldTransform().
    Matrix world;

    Point worldPosition() const { return {world.tx, world.ty}; }
    // The bone's own part of `world`.
    Matrix local() const;
};

}  // namespace zubrix::skeleton
