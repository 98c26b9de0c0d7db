#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Callback.h"
#include "platform/core/Object.h"

namespace zubrix {

class DisplayObject;

// A non-modal panel's sprite: its visibility, moving in and out with the sprite's own layout tweens "moveIn"
// and "moveOut" (or a fade when it has none), and tween operations that a lock switches off. moveIn() and
// moveOut() ignore the lock. Their callback is called once: at once when there is nothing to do, else when
// the animation ends.
class UIBase : public Object {
public:
    static constexpr std::string_view MOVE_IN = "moveIn";
    static constexpr std::string_view MOVE_OUT = "moveOut";
    static constexpr const char* FADE_IN = "FADEIN_ALPHA";
    static constexpr const char* FADE_OUT = "FADEOUT_ALPHA";

    explicit UIBase(Ref<DisplayObject> sprite) : displaySprite(std::move(sprite)) {}

    const Ref<DisplayObject>& getDisplaySprite() const { return displaySprite; }
    void setVisible(bool visible);
    bool isVisible() const;
    void setAlpha(double alpha);

    void moveIn(Callback callback = {});
    // Hides the sprite when the animation ends, then calls back.
    void moveOut(Callback callback = {});

    // The sprite's layout tweens of that name; `once` leaves those below it alone.
    void startTweenWithoutFinish(std::string_view tweenName, bool once = false, Callback callback = {});
    // The same, after finishing what runs.
    void startTween(std::string_view tweenName, bool once = false, Callback callback = {});
    void finishTween();
    void cancelTween();
    void setTweenLocked(bool locked) { tweenLocked = locked; }

protected:
    Ref<DisplayObject> displaySprite;
    bool tweenLocked = false;
};

}  // namespace zubrix
