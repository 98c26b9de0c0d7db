#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Bytes.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"

namespace zubrix {

class Bitmap;
class DisplayObject;
class Painter;
class Texture;

// The app's services as the toolkit sees them, each a narrow slot that start-up fills. An empty slot means
// the service is missing: callers fall back where they can (the clock) and otherwise do without.
struct ToolkitServices {
    // The game clock in milliseconds: it follows the game's time scale and stops while the app is away.
    std::function<std::uint32_t()> now;

    // The shared asset manager: named objects such as "tween_template"; null when unknown.
    std::function<std::shared_ptr<const Json>(std::string_view name)> getObject;

    // What layouts, skeletons and particles load by name. Each throws when the name is unknown.
    struct Assets {
        std::function<Ref<Texture>(std::string_view name)> getTexture;
        std::function<std::string(std::string_view name)> getXml;
        std::function<std::shared_ptr<const Json>(std::string_view name)> getObject;
        std::function<Bytes(std::string_view name)> getByteArray;
    } assets;

    // Snapshots of display objects, for buttons that draw a cached picture of their contents. `dynamics`
    // are left out of the picture and drawn live over it.
    std::function<Bitmap(DisplayObject& object, int width, int height,
                         const std::vector<DisplayObject*>& dynamics)>
        convertToBitmap;
    std::function<void(Painter& painter, double alpha, DisplayObject& image,
                       const std::vector<DisplayObject*>& dynamics)>
        renderDrawCache;

    // Named tweens on display objects: whether one started, and ending an object's tween at its end state.
    std::function<bool(DisplayObject& object, std::string_view tween)> startTweenWithoutFinish;
    std::function<void(DisplayObject& object)> finishTween;

    std::function<void(std::string_view sound)> playEffect;
};

}  // namespace zubrix
