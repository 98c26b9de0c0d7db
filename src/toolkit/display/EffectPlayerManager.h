#pragma once

#include <functional>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/Object.h"

namespace zubrix {

class DisplayObject;
class EffectPlayer;

// Effect players by effect name, built from their effect layouts and kept for reuse. A player built from
// a layout whose player element enables caching goes back to the pool when it ends.
class EffectPlayerManager {
public:
    EffectPlayerManager() = delete;

    // Builds the layout of that name; answers once with the root and its element, or with nulls when the
    // layout cannot be built. The app installs it.
    using LayoutSource =
        std::function<void(const std::string& name,
                           std::function<void(Ref<DisplayObject> root, std::shared_ptr<const Json> layout)>)>;
    static void setLayoutSource(LayoutSource source);

    using Loaded = std::function<void(const Ref<EffectPlayer>& player)>;
    // A pooled player of that name at once, else one built from its layout: at once when the layout is at
    // hand, else a wrapper that takes the player when it arrives. `loaded` is called with what was
    // returned, once the player is there.
    static Ref<EffectPlayer> acquireEffectPlayer(const std::string& effectName, bool enableCache,
                                                 Loaded loaded = nullptr);
    static void releaseEffectPlayer(const Ref<EffectPlayer>& player);
    static void disposeCache();
    static std::size_t pooled(const std::string& effectName);
};

}  // namespace zubrix
