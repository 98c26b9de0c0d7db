// The engine's clocks and frame, and what it does when the app goes to the background and comes back.
#include <algorithm>

#include <fmt/core.h>

#include "engine/CheckMergeUserListener.h"
#include "engine/Engine.h"
#include "engine/EngineState.h"
#include "engine/FocusLostListener.h"
#include "engine/IScene.h"
#include "engine/JugglerEx.h"
#include "engine/ReturnBrowserListener.h"
#include "engine/RsrcManager.h"
#include "engine/SequentialCallbacks.h"
#include "engine/SoundManager.h"
#include "platform/core/Services.h"
#include "platform/display/DisplayClock.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/FrameLoop.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {
namespace {

constexpr double BYTES_PER_KB = 1024;

// A listener slot's occupant, unless it is an Object that has been disposed.
template <class Listener> Ref<Listener> take(std::weak_ptr<Listener>& slot) {
    // Emptying the slot is what makes a listener hear of an event once. The weak pointer yields
    // null when the listener is already gone.
    auto listener = std::exchange(slot, {}).lock();
    if (const auto* object = dynamic_cast<const Object*>(listener.get()); object && object->isDisposed())
        return nullptr;
    return listener;
}

}  // namespace

// --- Clocks ---

std::uint32_t Engine::now() {
    return state().now;
}
std::uint32_t Engine::then() {
    return state().then;
}
std::uint32_t Engine::elapsed() {
    return state().elapsed;
}
double Engine::timeScale() {
    return state().timeScale;
}
void Engine::setTimeScale(double scale) {
    state().timeScale = scale;
}
std::uint32_t Engine::currentTime() {
    return state().currentTime;
}
std::uint32_t Engine::lastTime() {
    return state().lastTime;
}
JugglerEx& Engine::juggler() {
    return *state().juggler;
}
JugglerEx& Engine::loadingJuggler() {
    return *state().loading;
}

// Stops or restarts the display clock and notes when and why. The reason decides the return to the
// foreground: finishResume() lifts a suspension caused by lost focus but leaves a requested one in
// place.
void Engine::suspend(bool on, bool focusLost) {
    auto& s = state();
    auto& clock = service<DisplayClock>();
    if (on) {
        s.suspendedSince = Clock::millis();
        s.suspendedByRequest = !focusLost;
        clock.suspend();
    } else {
        s.suspendedSince.reset();
        s.suspendedByRequest = false;
        clock.resume();
    }
}

bool Engine::isSuspended() {
    return state().suspendedSince.has_value();
}

// Queues work that onFrame() runs one callback at a time, spreading it over frames.
void Engine::addSequentialCallback(Callback callback) {
    service<SequentialCallbacks>().add(std::move(callback));
}

void Engine::onFrame() {
    // Finished loads are taken one a frame; the frames that take them need not wait for the screen.
    if (!service<SequentialCallbacks>().empty()) FrameLoop::hurry();
    auto& s = state();
    // The old reading moves to lastTime as the new one is stored, so the difference below is the
    // real length of this frame.
    s.lastTime = std::exchange(s.currentTime, Clock::millis());
    const std::uint32_t real = s.currentTime - s.lastTime;
    std::uint32_t elapsed = 0;
    if (!isSuspended()) {
        // No millisecond has passed since the last frame, so nothing advances and no queued
        // callback is taken.
        if (real == 0) {
            s.elapsed = 0;
            return;
        }
        // The fraction is lost every frame, as the game has always counted it.
        elapsed = static_cast<std::uint32_t>(real * s.timeScale);
    }
    s.elapsed = elapsed;
    s.then = s.now;
    s.now += elapsed;
    // The schedulers stay alive through their advance, even if a member resets the services' state.
    const auto juggler = s.juggler;
    const auto loading = s.loading;
    // The jugglers take seconds, so 16 ms becomes 0.016. The loading juggler gets real time: it
    // runs on through a suspension and ignores the time scale, which continueCatchUp() relies on
    // for its retry.
    if (elapsed > 0) juggler->advanceTime(elapsed / 1000.0);
    if (real > 0) loading->advanceTime(real / 1000.0);
    if (elapsed > 0) SoundManager::advanceTime(elapsed / 1000.0);
    service<SequentialCallbacks>().runNext();
    refreshReadout();
}

void Engine::refreshReadout() {
    auto& s = state();
    if (s.currentTime < s.nextReadout) return;
    // Set before the visibility test, so a hidden readout is also looked at only once per
    // interval.
    s.nextReadout = s.currentTime + READOUT_INTERVAL_MILLIS;
    if (!txtMemory->isVisible()) return;
    txtMemory->setText(fmt::format("free:{}KB\nuse:{}KB", Device::freeMemory() / BYTES_PER_KB,
                                   Device::usedMemory() / BYTES_PER_KB));
}

// --- Background and foreground ---

std::vector<Ref<DisplayObject>> Engine::childScenes() const {
    // Returns a list of its own, with references, so that callers can loop over it while a scene's
    // handler adds or removes children.
    std::vector<Ref<DisplayObject>> scenes;
    for (const auto& child : children())
        if (dynamic_cast<IScene*>(child.get())) scenes.push_back(child);
    return scenes;
}

void Engine::onDeactivate() {
    auto& s = state();
    s.active = false;
    if (const auto listener = take(s.focusLost)) listener->focusLost();
    // A suspension already in force keeps its start time, from which the catch-up will later
    // count.
    if (!isSuspended()) {
        // Read again in onActivate() to notice a device clock that was set back.
        s.wallAtLoss = Clock::wallMillis();
        suspend(true, true);
    }
    SoundManager::pause();
}

void Engine::onActivate() {
    auto& s = state();
    s.active = true;
    // Still set when the app left again during a catch-up. Position holds the time already played,
    // so only the rest is added, and the scenes get no second start call.
    if (s.resuming) {
        // The catch-up runs on to the present; one that was held back in the background finishes now.
        s.remaining = static_cast<std::uint32_t>(Clock::millis() - s.position);
        if (!s.catchUpWaiting) continueCatchUp();
        return;
    }
    s.resuming = true;
    for (const auto& scene : childScenes()) dynamic_cast<IScene&>(*scene).onFocusGainedStart();
    // Leaving at 12:00 and returning at 11:55 by the wall clock triggers this. The kind test also
    // proves that the scene is an IScene, so the cast cannot throw.
    if (s.wallAtLoss && Clock::wallMillis() < *s.wallAtLoss &&
        kindOf(s.currentScene) == IScene::Kind::CraneGame)
        dynamic_cast<IScene&>(*s.currentScene).timeBacked();
    // The suspension was lifted while the app was away, so there is no gap to play.
    if (!isSuspended()) {
        finishResume();
        return;
    }
    // The 32-bit result stays right when the counter wraps: from 4294967000 to 704 gives 1000 ms.
    s.remaining = static_cast<std::uint32_t>(Clock::millis() - *s.suspendedSince);
    s.position = *s.suspendedSince;
    continueCatchUp();
}

// Plays the missed time in limited steps. With steps of 10000 ms, 25000 ms away gives 10000, 10000
// and 5000; remaining then drops to -5000, which is why it is signed and the loop tests for more
// than zero.
void Engine::continueCatchUp() {
    auto& s = state();
    s.catchUpWaiting = false;
    while (s.remaining > 0) {
        if (!RsrcManager::getInstance().isLoaded()) {
            s.catchUpWaiting = true;
            // Loads are still running, so the rest waits. The ordinary juggler stands still during
            // a suspension and would never make this call.
            loadingJuggler().delayCall(*this, CATCH_UP_RETRY_SECONDS, [this] { continueCatchUp(); });
            return;
        }
        const auto step =
            static_cast<std::uint32_t>(std::min<std::int64_t>(s.remaining, CATCH_UP_STEP_MILLIS));
        s.position += step;
        // The scenes are fetched anew for each step, since a step may change the children. They
        // receive real time, while the jugglers below get it scaled.
        for (const auto& scene : childScenes())
            dynamic_cast<IScene&>(*scene).advanceTimeOnFocusGained(s.position, step);
        const double seconds = static_cast<std::uint32_t>(step * s.timeScale) / 1000.0;
        juggler().advanceTime(seconds);
        service<DisplayClock>().advanceTime(seconds);
        s.remaining -= CATCH_UP_STEP_MILLIS;
    }
    // Gone to the background again meanwhile: clock and music stay held until the next return.
    if (!s.active) return;
    finishResume();
}

void Engine::finishResume() {
    auto& s = state();
    SoundManager::resume();
    if (!s.suspendedByRequest) suspend(false);
    // Without this the next frame would measure the whole absence as its own length and play it a
    // second time.
    s.currentTime = Clock::millis();
    service<DisplayClock>().setLastFrameTime(Clock::seconds());
    for (const auto& scene : childScenes()) dynamic_cast<IScene&>(*scene).onFocusGainedFinish();
    if (const auto listener = take(s.checkMergeUser)) call(s.hooks.checkMergeUser, listener);
    if (const auto listener = take(s.returnBrowser)) listener->returnBrowser();
    s.resuming = false;
}

// Each of these slots holds one listener, weakly: a new one replaces the last, and the next
// matching event uses it up.
void Engine::setFocusLostListener(std::weak_ptr<FocusLostListener> listener) {
    state().focusLost = std::move(listener);
}
void Engine::setReturnBrowserListener(std::weak_ptr<ReturnBrowserListener> listener) {
    state().returnBrowser = std::move(listener);
}
void Engine::setCheckMergeUserListener(std::weak_ptr<CheckMergeUserListener> listener) {
    state().checkMergeUser = std::move(listener);
}

}  // namespace zubrix
