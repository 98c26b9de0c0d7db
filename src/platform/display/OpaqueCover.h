#pragma once

#include "platform/core/Geometry.h"

namespace zubrix {

class DisplayObject;

// The last object drawn, in the tree from `root`, that paints the whole of `area` (in the root's space)
// opaque: drawn at full alpha, with no blend mode that lets the picture under it through, no mask or filter,
// upright, and opaque by its own account (DisplayObject::opaqueArea). Nothing drawn before it shows. Null
// when there is none.
const DisplayObject* findOpaqueCover(const DisplayObject& root, const Rectangle& area);

}  // namespace zubrix
