/*
 * Runs the app on process-wide services, which are reset before the app starts and again after its
 * display is disposed of. Frames all pass through one private step: it lets a busy network answer,
 * moves the virtual clock, tells the follower and then runs the frame loop. Touches become pointer
 * events in window coordinates, with a frame after each so that the app can react. A failed wait
 * or touch is recorded in the test without stopping it, so a caller that must not go on has to
 * check for itself.
 */
#include "Harness.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "PaintProbe.h"
#include "app/ZubrixMain.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Window.h"
#include "scene/initial/InitialScene.h"

namespace zubrix {
namespace {

// A fixed date, so that runs are alike: 2026-01-15 12:00 UTC.
constexpr std::int64_t START_WALL_MILLIS = 1768478400000;
// Real time granted to the loopback server to answer before virtual time moves on.
constexpr int NETWORK_WAIT_MILLIS = 200;

// Belongs to the process, not to one harness: it keeps its value from one harness to the next.
bool drawsOnlyForScreenshots = false;

// Children are searched from index 0 up, each branch to its end, so a deep match in an earlier
// branch wins over a shallow one in a later branch.
Ref<DisplayObject> findDepthFirst(const Ref<DisplayObject>& object, std::string_view name) {
    if (object->name() == name) return object;
    if (const auto container = as<DisplayObjectContainer>(object)) {
        for (int i = 0; i < container->numChildren(); ++i)
            if (auto found = findDepthFirst(container->childAt(i), name)) return found;
    }
    return nullptr;
}

// The texts that a player could read now, for a failed wait to say where the journey stood.
void collectShownTexts(const Ref<DisplayObject>& object, std::string& out) {
    // The length is tested on entry only, so the text can pass 600 by one field's content, but no
    // further.
    if (!object->isVisible() || object->alpha() <= 0 || out.size() > 600) return;
    if (const auto field = as<TextField>(object); field && !field->text().empty())
        out += " \"" + field->text() + "\"";
    if (const auto container = as<DisplayObjectContainer>(object))
        for (int i = 0; i < container->numChildren(); ++i) collectShownTexts(container->childAt(i), out);
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

WindowSize Harness::defaultSize() {
    // Read once per process: changing the variable after the first successful call has no effect.
    static const WindowSize size = [] {
        WindowSize design{640, 1136};
        const char* setting = std::getenv("ZUBRIX_WINDOW_SIZE");
        if (!setting || !*setting) return design;
        WindowSize chosen;
        char by = 0, rest = 0;
        // The fourth conversion is there to catch trailing text: "800x600" fills three fields and
        // passes, "800x600p" fills four and "800" only one, so both are refused.
        if (std::sscanf(setting, "%d%c%d%c", &chosen.width, &by, &chosen.height, &rest) != 3 || by != 'x' ||
            chosen.width <= 0 || chosen.height <= 0)
            throw std::invalid_argument(std::string("ZUBRIX_WINDOW_SIZE is not WIDTHxHEIGHT: ") + setting);
        return chosen;
    }();
    return size;
}

Harness::Harness(Options options, bool withTitle) {
    resetServices();
    // The clock and the reporter come before the start, so that the boot already runs on virtual
    // time and its errors fail the test.
    Clock::useVirtual(START_WALL_MILLIS);
    addErrorReporter(
        [](const std::exception& error) { ADD_FAILURE() << "the app reported: " << error.what(); });
    if (!options.size) options.size = defaultSize();
    // mkdtemp writes the folder's real name into the pattern. ownDataDir is set on this path
    // alone, which keeps the destructor from deleting a folder that the caller named.
    if (options.dataDir.empty()) {
        std::string pattern = testing::TempDir() + "zubrix-harness-XXXXXX";
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no data folder could be made for the app";
        ownDataDir = options.dataDir = pattern;
    }
    display_ = ZubrixMain::start(options, true);
    if (!withTitle) InitialScene::setNextScene({});
}

Harness::~Harness() {
    display_->dispose();
    resetServices();
    if (!ownDataDir.empty()) std::filesystem::remove_all(ownDataDir);
}

void Harness::frame(double millis) {
    step(millis, !drawsOnlyForScreenshots);
}

void Harness::step(double millis, bool draw) {
    // Virtual time must not run ahead of a transfer in flight, or it would time out unanswered.
    if (Http::isBusy()) Http::waitForActivity(NETWORK_WAIT_MILLIS);
    Clock::advance(millis);
    // Called before the frame's work, so that a clock which follows has moved too when the app
    // runs.
    if (timeFollower) timeFollower(millis);
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadCpuSeconds();
    FrameLoop::step(draw);
    lastStepCpuSeconds_ = threadCpuSeconds() - cpuStart;
    lastStepSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool Harness::waitUntil(const std::function<bool()>& condition, std::string_view what, double limitMillis) {
    // The condition is tested before the first frame, so it can hold without any time passing. The
    // default 60000 ms come to about 3600 frames.
    for (double waited = 0; waited <= limitMillis; waited += FRAME_MILLIS) {
        if (condition()) return true;
        frame();
    }
    std::string shown;
    collectShownTexts(display_->stage(), shown);
    ADD_FAILURE() << "waited " << limitMillis << " ms of game time for: " << what << "\non screen:" << shown;
    return false;
}

Ref<DisplayObject> Harness::find(std::string_view name) const {
    return findDepthFirst(display_->stage(), name);
}

void Harness::tap(std::string_view name) {
    // Takes the first match even if it is hidden; where a name recurs, pass the object itself.
    const auto target = find(name);
    if (!target) {
        ADD_FAILURE() << "nothing is named " << name;
        return;
    }
    tap(target);
}

void Harness::tap(const Ref<DisplayObject>& target) {
    const std::string& name = target->name();
    const Point centre = target->boundsIn(nullptr).center();
    const auto hit = display_->stage()->hitTest(centre);
    bool reaches = false;
    // A hit on a descendant counts, as when a label inside a key takes the touch.
    for (auto* object = hit.get(); object && !reaches; object = object->parent())
        reaches = object == target.get();
    if (!reaches) {
        ADD_FAILURE() << name << " cannot be touched: " << (hit ? "'" + hit->name() + "'" : "nothing")
                      << " is in the way";
        return;
    }
    // A player taps what is drawn; a key that answers where nothing shows is a fault of the screen.
    if (const auto blank = whyNothingIsDrawnAt(*target, centre)) {
        ADD_FAILURE() << target->path() << " takes the touch but nothing of it is drawn there: " << *blank;
        return;
    }
    pointer(PointerPhase::Down, centre);
    frame();
    pointer(PointerPhase::Up, centre);
    frame();
}

void Harness::drag(Point from, Point to, int steps) {
    pointer(PointerPhase::Down, from);
    frame();
    // With four steps from x 0 to 100 the moves go to 25, 50, 75 and 100. Equal end points hold
    // the finger still for steps + 2 frames.
    for (int step = 1; step <= steps; ++step) {
        pointer(PointerPhase::Move, from + (to - from) * (static_cast<double>(step) / steps));
        frame();
    }
    pointer(PointerPhase::Up, to);
    frame();
}

void Harness::pressBack() {
    Input::send(KeyEvent{Key::Back, 0, true});
    Input::send(KeyEvent{Key::Back, 0, false});
    frame();
}

void Harness::setActive(bool active) {
    Window::setActive(active);
    frame();
}

Bitmap Harness::screenshot() {
    // Draws whatever the setting says, and moves the game on by one frame.
    step(FRAME_MILLIS, true);
    return display_->shownPicture();
}

void Harness::drawOnlyForScreenshots(bool only) {
    drawsOnlyForScreenshots = only;
}

// Scales from stage to viewport, then adds its offset: with a viewport 640 wide at x 80 and a
// stage 320 wide, x 100 becomes 280.
Point Harness::toWindow(Point stagePoint) const {
    const auto& viewport = display_->viewport();
    const auto& stage = *display_->stage();
    return {viewport.x + stagePoint.x * viewport.width / stage.stageWidth(),
            viewport.y + stagePoint.y * viewport.height / stage.stageHeight()};
}

void Harness::pointer(PointerPhase phase, Point stagePoint) {
    Input::send(PointerEvent{phase, toWindow(stagePoint), 1});
}

}  // namespace zubrix
