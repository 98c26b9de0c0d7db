#pragma once

#include <map>

#include "platform/core/Object.h"
#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/SkeletonData.h"

namespace zubrix {

class Texture;

// One loaded skeleton: its data, its atlas and a texture for each page of the atlas. A model that takes
// it owns the textures and disposes them when it lets the skeleton go.
struct SpineResource {
    Ref<const skeleton::SkeletonData> data;
    Ref<const skeleton::Atlas> atlas;
    std::map<const skeleton::Page*, Ref<Texture>> pages;
};

}  // namespace zubrix
