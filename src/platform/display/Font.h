#pragma once

#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/Owned.h"
#include "platform/display/TextFormat.h"
#include "platform/display/TextOptions.h"

namespace zubrix {

class MeshBatch;

// What a text field draws its text with. A font fills a mesh batch with the glyphs of a text laid out in
// an area; a font that renders glyphs on demand may make them, and change the batch's texture, inside
// fillMeshBatch.
class Font : public Object {
    // Only its owner frees it (Owned, disposeAsOwner); see platform/core/Owned.h.
    using Object::dispose;

public:
    // Replaces what the batch holds. `width` and `height` are the area in points.
    virtual void fillMeshBatch(MeshBatch& batch, double width, double height, std::string_view text,
                               const TextFormat& format, const TextOptions& options) = 0;
    // The size of the glyphs as made, in points: a format of this size draws them unscaled.
    virtual double size() const = 0;
};

}  // namespace zubrix
