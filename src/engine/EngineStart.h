#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Object.h"

namespace zubrix {

class AssetMediator;
class DisplayObject;
class TweenBuilder;

// What start-up hands to Engine::init().
struct EngineStart {
    // Makes the boot scene once the packaged assets are loaded. When it is an IScene, it is shown when its
    // set-up reports 1; the loading pop-up stays up until then.
    std::function<Ref<DisplayObject>()> initialScene;
    // Where layouts find their assets; with it the engine makes the app's layout builder.
    std::shared_ptr<AssetMediator> assets;
    std::shared_ptr<TweenBuilder> tweens;
    // A platform code that overrides detection, as the command line may give it.
    std::optional<int> platform;
};

}  // namespace zubrix
