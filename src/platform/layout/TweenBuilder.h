#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace zubrix {

class DisplayObject;
class LayoutParams;

// Starts and stops the tweens that a built layout defines; the app implements it. The layout builder
// only hands it on and never starts a tween itself.
class TweenBuilder {
public:
    using Names = std::optional<std::vector<std::string>>;

    virtual ~TweenBuilder() = default;

    // Without names, every tween of the tree.
    virtual void start(const Ref<DisplayObject>& root, const LayoutParams& params,
                       const Names& names = {}) = 0;
    // Without params, the tweens running on the tree; without names, all of them.
    virtual void stop(const Ref<DisplayObject>& root, const LayoutParams* params = nullptr,
                      const Names& names = {}) = 0;
};

}  // namespace zubrix
