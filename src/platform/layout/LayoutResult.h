#pragma once

#include <memory>

#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/layout/LayoutParams.h"

namespace zubrix {

class DisplayObject;

// What one build gives: the root of the tree, the element of each object, and the parsed layout.
struct LayoutResult {
    Ref<DisplayObject> object;
    LayoutParams params;
    std::shared_ptr<const Json> data;
};

}  // namespace zubrix
