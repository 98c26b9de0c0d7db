#pragma once

#include <optional>

#include "platform/core/Object.h"

namespace zubrix {

class Juggler;

// The display layer's own real-time clock and the scheduler that it drives: tweens, buttons, skeletal
// models and particles run on it. The app calls frame() once a frame with the real time.
//
// While suspended, frames advance nothing but still note their time, so that resuming does not turn the
// time away into one long frame. advanceTime() moves the clock whether or not it is suspended: it is how a
// caller catches up, in steps of its choosing.
class DisplayClock {
public:
    DisplayClock();
    DisplayClock(const DisplayClock&) = delete;
    DisplayClock& operator=(const DisplayClock&) = delete;
    ~DisplayClock();

    Juggler& juggler() const { return *juggler_; }

    // Seconds that the clock has advanced in all.
    double elapsedTime() const { return elapsedTime_; }

    // `now` is real time in seconds. The first frame only notes the time; a time earlier than the last
    // frame's advances nothing.
    void frame(double now);
    void advanceTime(double seconds);

    void suspend() { suspended = true; }
    void resume() { suspended = false; }
    bool isSuspended() const { return suspended; }

    std::optional<double> lastFrameTime() const { return lastFrameTime_; }
    // The next frame advances by the time since this moment.
    void setLastFrameTime(double now) { lastFrameTime_ = now; }

private:
    Ref<Juggler> juggler_;
    double elapsedTime_ = 0;
    std::optional<double> lastFrameTime_;
    bool suspended = false;
};

}  // namespace zubrix
