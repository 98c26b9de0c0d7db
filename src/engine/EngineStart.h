#pragma once

#include <functional>
#include <optional>

#include "platform/core/Object.h"

namespace zubrix {

class DisplayObject;

// What start-up hands to Engine::init().
struct EngineStart {
    // Makes the boot scene once the packaged assets are loaded. When it is an IScene, it is shown when its
    // set-up reports 1; the loading pop-up stays up until then.
    std::function<Ref<DisplayObject>()> initialScene;
    // A platform code that overrides detection, as the command line may give it.
    std::optional<int> platform;
};

}  // namespace zubrix
