#include "platform/runtime/FrameLoop.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Browser.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/SdlEvents.h"

namespace zubrix {
namespace {

struct FrameLoopState {
    Signal<> frame;
    Signal<> render;
    std::vector<Callback> posted;
    double frameRate = FrameLoop::DEFAULT_FRAME_RATE;
    bool quitting = false;
    bool hurried = false;
};

FrameLoopState& state() {
    return service<FrameLoopState>();
}

}  // namespace

Signal<>& FrameLoop::frame() {
    return state().frame;
}

Signal<>& FrameLoop::render() {
    return state().render;
}

void FrameLoop::post(Callback callback) {
    if (callback) state().posted.push_back(std::move(callback));
}

bool FrameLoop::hasPosted() {
    return !state().posted.empty();
}

void FrameLoop::hurry() {
    state().hurried = true;
}

double FrameLoop::frameRate() {
    return state().frameRate;
}

void FrameLoop::setFrameRate(double framesPerSecond) {
    if (!(framesPerSecond > 0)) throw std::invalid_argument("the frame rate must be above 0");
    state().frameRate = framesPerSecond;
}

void FrameLoop::step(bool draw) {
    if (!detail::deliverSdlEvents()) quit();
    guarded(Http::poll);
    guarded(Audio::poll);
    guarded(Browser::poll);
    // What is posted from here on waits for the next frame.
    for (const auto& callback : std::exchange(state().posted, {})) guarded(callback);
    guarded([] { state().frame.emit(); });
    if (draw) guarded([] { state().render.emit(); });
}

void FrameLoop::run() {
    // Real time, whatever the Clock says: a virtual Clock moves only when a test advances it.
    using RealClock = std::chrono::steady_clock;
    auto next = RealClock::now();
    std::optional<RealClock::time_point> lastDrawn;
    bool followsAtOnce = false;
    while (!state().quitting) {
        const auto period =
            std::chrono::duration_cast<RealClock::duration>(std::chrono::duration<double>(1 / frameRate()));
        const auto start = RealClock::now();
        // A frame that follows the last one at once, sooner than the frame rate after the last drawn one,
        // only works: a screen shows no more pictures a second than the frame rate, and the next frame that
        // draws shows what this one would have.
        const bool draws = !followsAtOnce || !lastDrawn || start - *lastDrawn >= period;
        if (draws) lastDrawn = start;
        step(draws);
        // A quit ends the run at once, not a frame's wait later.
        if (state().quitting) break;
        const auto now = RealClock::now();
        followsAtOnce = std::exchange(state().hurried, false) || hasPosted();
        if (followsAtOnce) {
            next = now;
            continue;
        }
        next += period;
        // A frame that ran long is not made up for by a burst of frames.
        if (next < now - period) next = now;
        std::this_thread::sleep_until(next);
    }
    state().quitting = false;
}

void FrameLoop::quit() {
    state().quitting = true;
}

}  // namespace zubrix
