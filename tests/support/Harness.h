#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/Options.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/runtime/Input.h"

namespace zubrix {

class Bitmap;
class Display;
class DisplayObject;

// The real app, in this process: an offscreen window with real drawing, and virtual clocks, so that a
// minute of play takes a moment. Every error that the app reports fails the test. Each harness starts
// from fresh services and leaves none behind.
//
// Tests find display objects by name and touch them through the window's pointer, so that a covered or
// untouchable object fails the touch as it would fail a player. They wait for conditions, never for time.
class Harness {
public:
    static constexpr double FRAME_MILLIS = 1000.0 / 60;
    static constexpr double DEFAULT_LIMIT_MILLIS = 60000;

    // `options.size` is the window's size in pixels; by default `defaultSize()`. Without
    // `options.dataDir` the app keeps its stores and cache in a fresh folder, removed with the harness.
    // The boot ends on the title, which logs in to `options.host`, only `withTitle`; otherwise it ends
    // without a scene, and the stage is the test's.
    explicit Harness(Options options = {}, bool withTitle = false);
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;
    ~Harness();

    // The window of a harness whose options name no size: the design's 640 x 1136, or what
    // ZUBRIX_WINDOW_SIZE says as WIDTHxHEIGHT, so that a whole test program can run on another screen.
    static WindowSize defaultSize();

    Display& display() const { return *display_; }

    // One frame, after the virtual clocks have moved by `millis`.
    void frame(double millis = FRAME_MILLIS);
    // The real time that the last frame's own work took, without the wait for the network before it, and
    // the processor time of this thread in it.
    double lastStepSeconds() const { return lastStepSeconds_; }
    double lastStepCpuSeconds() const { return lastStepCpuSeconds_; }
    // Hears how far each frame moves the virtual clocks, as a server's clock that keeps step must.
    void setTimeFollower(std::function<void(double millis)> follower) { timeFollower = std::move(follower); }
    // Runs frames until the condition holds, and fails the test when it does not within `limitMillis` of
    // virtual time. Returns whether it holds.
    bool waitUntil(const std::function<bool()>& condition, std::string_view what,
                   double limitMillis = DEFAULT_LIMIT_MILLIS);

    // The first object of that name on the stage, depth first, visible or not; null for none.
    Ref<DisplayObject> find(std::string_view name) const;
    // Presses and releases a finger at the centre of the named object, and fails the test when the object
    // is missing, something else would take the touch there, or nothing of it is drawn there.
    void tap(std::string_view name);
    // The same for an object found otherwise, as when several share a name.
    void tap(const Ref<DisplayObject>& target);
    // Presses at `from`, moves in steps to `to` and releases there; points are on the stage.
    void drag(Point from, Point to, int steps = 8);
    void pressBack();
    // Going to the background and coming back.
    void setActive(bool active);

    // What the window shows now.
    Bitmap screenshot();
    // For a program whose every look at the window is a screenshot: frames draw only for one, since
    // drawing the frames between is most of its time on the software rasteriser. A screenshot draws the
    // frame from the last one drawn, with everything that changed since, as the window would.
    static void drawOnlyForScreenshots(bool only = true);

private:
    void step(double millis, bool draw);
    Point toWindow(Point stagePoint) const;
    void pointer(PointerPhase phase, Point stagePoint);

    Ref<Display> display_;
    std::string ownDataDir;
    std::function<void(double millis)> timeFollower;
    double lastStepSeconds_ = 0;
    double lastStepCpuSeconds_ = 0;
};

}  // namespace zubrix
