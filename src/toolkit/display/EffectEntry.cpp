/*
 * Drives one timed object from a per-frame tick. The constructor turns JSON into times, flags and
 * a sorted state list; reset() arms the timeline, and advanceTime() compares the elapsed time with
 * those values to take the entry from none to shown to hidden. Hiding may wait for finish tweens,
 * after which hideStep() either rewinds a looping entry or takes it off the clock and reports.
 * finishNow() cuts through from whatever state the entry is in.
 */
#include "toolkit/display/EffectEntry.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/Services.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Image.h"
#include "platform/display/Juggler.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/display/EffectPlayer.h"
#include "toolkit/display/Particle.h"
#include "toolkit/display/SpineEffect.h"

namespace zubrix {

namespace {

constexpr std::string_view START_TWEEN = "start";
constexpr std::string_view FINISH_TWEEN = "finish";
constexpr std::string_view LOOP_MARK = "loop";

// Takes either one tween object or an array of them; an entry of another shape just does not
// match.
bool namesTween(const Json& tweenData, std::string_view name) {
    const auto names = [&](const Json& entry) {
        return entry.is_object() && entry.contains("twname") && entry["twname"].is_string() &&
               entry["twname"].get<std::string>() == name;
    };
    if (tweenData.is_array()) return std::any_of(tweenData.begin(), tweenData.end(), names);
    return names(tweenData);
}

// The time loses its fraction, so 1.9 switches at 1. The match on the loop mark is case-sensitive:
// a state "run_loop" loops, "run_LOOP" does not.
EffectEntry::StateItem stateItemOf(const Json& item) {
    EffectEntry::StateItem result;
    result.time = static_cast<int>(std::trunc(item.value("time", 0.0)));
    result.state = item.value("name", std::string());
    result.loop = result.state.find(LOOP_MARK) != std::string::npos;
    return result;
}

}  // namespace

EffectEntry::EffectEntry(Ref<DisplayObject> object, const Json& effectData, const Json* tweenData)
    : object_(std::move(object)) {
    if (effectData.is_object()) {
        if (const auto found = effectData.find("appearTime"); found != effectData.end() && found->is_number())
            appearTime = found->get<double>();
        if (const auto found = effectData.find("disappearTime");
            found != effectData.end() && found->is_number())
            disappearTime = found->get<double>();
        const auto loopFound = effectData.find("loop");
        // Only a JSON true counts; 1 or "true" leaves the entry non-looping.
        loop = loopFound != effectData.end() && loopFound->is_boolean() && loopFound->get<bool>();
        const auto custom = effectData.find("customParams");
        if (as<SpineEffect>(object_) && custom != effectData.end() && custom->is_object() &&
            custom->contains("state")) {
            const Json& list = (*custom)["state"];
            if (list.is_array()) {
                for (const auto& item : list)
                    if (item.is_object()) states.push_back(stateItemOf(item));
            } else if (list.is_object()) {
                states.push_back(stateItemOf(list));
            }
            // advanceTime() looks at the front item alone, so the list has to be in time order;
            // the stable sort keeps items of equal time as they were listed.
            std::stable_sort(states.begin(), states.end(),
                             [](const StateItem& a, const StateItem& b) { return a.time < b.time; });
            if (loop) savedStates = states;
        }
    }
    if (tweenData) {
        hasStartTween = namesTween(*tweenData, START_TWEEN);
        hasFinishTween = namesTween(*tweenData, FINISH_TWEEN);
    }
}

// An object of none of these kinds, such as a plain image, has nothing to wait for and counts as
// loaded.
bool EffectEntry::isLoaded() const {
    if (const auto particle = as<Particle>(object_)) return particle->isLoaded();
    if (const auto effect = as<SpineEffect>(object_)) return effect->isLoaded();
    if (const auto player = as<EffectPlayer>(object_)) return player->isLoaded();
    return true;
}

void EffectEntry::reset(Callback onEnded) {
    ended = std::move(onEnded);
    ++timeline;
    state_ = STATE_NONE;
    time = 0;
    if (loop) states = savedStates;
}

void EffectEntry::advanceTime(double seconds) {
    // Time is compared before it is advanced, so the first tick after a reset sees 0. With
    // appearTime 0, disappearTime 1 and ticks of 0.5, the object shows on the first tick and
    // begins to hide on the third.
    if (state_ == STATE_NONE && appearTime && time >= *appearTime) appear();
    if (state_ == STATE_SHOW && disappearTime > 0 && time >= disappearTime) {
        state_ = STATE_HIDE;
        // The object stays as it is until its finish tweens have ended; a reset or a forced end meanwhile
        // makes their end a stale one.
        const unsigned hiding = ++timeline;
        const bool waits = hasFinishTween && runTween(FINISH_TWEEN, whileAlive([this, hiding] {
                                                          if (hiding == timeline && state_ == STATE_HIDE)
                                                              hideStep();
                                                      }));
        if (!waits) hideStep();
        // A looping entry that did not wait is already back in STATE_NONE and goes on, so this
        // tick's seconds count towards its new round.
        if (state_ == STATE_HIDE) return;
    }
    // At most one state is taken per tick: two items of the same time are applied on successive
    // ticks.
    if (!states.empty() && time >= states.front().time) {
        if (const auto effect = as<SpineEffect>(object_))
            effect->changeAnimation(states.front().state, states.front().loop);
        states.erase(states.begin());
    }
    time += seconds;
}

void EffectEntry::appear() {
    state_ = STATE_SHOW;
    if (const auto particle = as<Particle>(object_)) {
        particle->show();
    } else if (const auto image = as<Image>(object_)) {
        image->setVisible(true);
    } else if (const auto effect = as<SpineEffect>(object_)) {
        effect->show();
    }
    if (hasStartTween) runTween(START_TWEEN);
}

void EffectEntry::hideStep() {
    // A looping entry stays on the clock and does not report; its consumed state list is refilled
    // for the next round.
    if (loop) {
        state_ = STATE_NONE;
        time = 0;
        states = savedStates;
        return;
    }
    leaveClock();
    // A running emitter reports from its remove callback; one that is not running falls through
    // and reports at once.
    if (const auto particle = as<Particle>(object_); particle && particle->isRunning()) {
        particle->setRemoveCallback(whileAlive([this] { report(); }));
        particle->hide();
        return;
    }
    if (const auto image = as<Image>(object_)) {
        image->setVisible(false);
    } else if (const auto effect = as<SpineEffect>(object_)) {
        effect->hide();
    }
    report();
}

void EffectEntry::finishNow() {
    ++timeline;
    leaveClock();
    if (const auto particle = as<Particle>(object_)) {
        // The callback left by an earlier hideStep() is dropped first, so that removing the
        // emitter here does not report ahead of the call below.
        particle->setRemoveCallback(nullptr);
        particle->hide();
        particle->onRemove();
    } else if (const auto effect = as<SpineEffect>(object_)) {
        effect->hide();
    }
    report();
}

bool EffectEntry::runTween(std::string_view name, std::function<void()> ended) {
    // Without an installed tween service this returns false, and the hide goes ahead instead of
    // waiting for an end that would not come.
    const auto& start = VeskGlobal::services().startTween;
    return start && start(*object_, name, std::move(ended));
}

void EffectEntry::report() {
    callOnce(ended);
}

void EffectEntry::leaveClock() {
    service<DisplayClock>().juggler().remove(this);
}

}  // namespace zubrix
