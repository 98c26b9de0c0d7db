#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Object.h"

namespace zubrix {

class AssetMediator;
class Bitmap;
class DisplayObject;
class Painter;

// The app's services as the toolkit sees them, each a narrow slot that start-up fills. An empty slot means
// the service is missing: callers fall back where they can (the clock) and otherwise do without.
struct ToolkitServices {
    // The game clock in milliseconds: it follows the game's time scale and stops while the app is away.
    std::function<std::uint32_t()> now;

    // The shared asset manager: named objects such as "tween_template"; null when unknown.
    std::function<std::shared_ptr<const Json>(std::string_view name)> getObject;

    // What layouts, skeletons and particles find by name.
    std::shared_ptr<AssetMediator> assets;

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
    // Finishes the running tweens of the object and of all below it, then runs their tweens of that name;
    // `ended`, when given, is called once, after the last of them has ended, and never when none started.
    std::function<bool(DisplayObject& object, std::string_view tween, std::function<void()> ended)>
        startTween;
    // Runs the named template of the tween templates on the object with the variables.
    std::function<void(DisplayObject& object, std::string_view templateName, const Json& variables)>
        startTemplate;

    std::function<void(std::string_view sound)> playEffect;

    // The help balloon of a pressed control: its text, and the control's top edge and height on the stage.
    std::function<void(const std::string& message, double y, double height)> showBalloon;
};

}  // namespace zubrix
