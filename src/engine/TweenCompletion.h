#pragma once

#include <functional>

namespace zubrix {

class DisplayObject;

// Called with the object whose tweens ended.
using TweenCompletion = std::function<void(DisplayObject& object)>;

// How a stop ends a tween: FINISH brings it at once to its end values; CANCEL and STOP leave the object where
// the tween stands. Each calls the completions all the same.
enum class TweenEnd { FINISH = 0, CANCEL = 1, STOP = 2 };

}  // namespace zubrix
