#pragma once

#include "platform/core/Callback.h"
#include "platform/core/Signal.h"

namespace zubrix {

// The one thread's heartbeat. A frame delivers, in this order and each through guarded(): window and input
// events, finished transfers and sounds, browser openers that ended, posted callbacks, frame(), render().
class FrameLoop {
public:
    static constexpr double DEFAULT_FRAME_RATE = 60;

    // Once a frame, also while the app is in the background.
    static Signal<>& frame();
    // After frame(), even when that threw. Whoever draws here ends with Window::present().
    static Signal<>& render();

    // Runs the callback in the next frame, never inside this call; callbacks keep their order. A frame that
    // ends with callbacks posted is followed at once by the next, as after hurry().
    static void post(Callback callback);
    static bool hasPosted();
    // The next frame of run() starts as soon as this one has ended, without waiting for the frame rate: for
    // work done one piece a frame, such as loading, which need not wait for the screen. Time-driven things
    // see only a shorter frame.
    static void hurry();

    static double frameRate();
    static void setFrameRate(double framesPerSecond);

    // One frame, without waiting. Without `draw`, render() is left out: the next frame drawn shows all that
    // changed since the last, as for a test that looks only at the pictures that it asks for.
    static void step(bool draw = true);
    // Steps at the frame rate and sleeps in between, unless a frame hurried or left callbacks posted, until
    // quit() or until the window is closed. A frame that follows the last one at once emits render() only
    // when a frame period has passed since the last frame that did, so that a burst of hurried frames is
    // drawn no more often than the frame rate; every frame emits frame().
    static void run();
    static void quit();
};

}  // namespace zubrix
