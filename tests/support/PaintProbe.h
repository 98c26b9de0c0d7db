#pragma once

#include <optional>
#include <string>

#include "platform/core/Geometry.h"

namespace zubrix {

class DisplayObject;

// What a finger at a point of the stage would see of an object, told by a painter's walk of the tree,
// without rasterising: nullopt when some part of the object draws there, else why nothing of it does (off
// the stage, invisible, inside a transparent parent, a dead texture, or nothing of it at that point, which
// includes content that a clip or mask takes away). A transparent object is a touch area: it needs
// something drawn at the point, whatever draws it.
std::optional<std::string> whyNothingIsDrawnAt(const DisplayObject& target, Point stagePoint);

}  // namespace zubrix
