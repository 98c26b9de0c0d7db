#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/display/Advancing.h"
#include "platform/display/Expiring.h"
#include "platform/display/Transitions.h"

namespace zubrix {

class Tweenable;

// Moves numeric properties of a Tweenable object to end values over time, in one or more runs.
//
// What a caller can rely on:
// - Start values are read when the first run begins, at the first advance that gets past the delay, so a
//   tween may be set up before its object reaches the values that it starts from. Later runs reuse them.
// - A run with "reverse" on goes back from the end values to the start values: with reverse, every second
//   run does.
// - An advance ends at most one run; the time beyond it carries over into the next run.
// - A duration of 0 ends at the next advance, never inside the call that set it up.
// - finish() brings the tween to where its last run would leave it (the end values for an endless one),
//   in one step whatever the repeat count, and calls onComplete once.
// - Once complete, or once its object is disposed, the tween is expired and does nothing more; a disposed
//   object's tween calls no handler.
// - Handlers may finish, reset or drop the tween, or dispose its object.
class Tween : public Object, public Advancing, public Expiring {
public:
    static constexpr int ENDLESS = 0;

    // `target` must be Tweenable, and `transition` a name of Transitions; init() throws otherwise.
    Tween(Ref<Object> target, double duration, std::string_view transition = Transitions::LINEAR)
        : target_(std::move(target)), duration_(duration), transitionName_(transition) {}

    // Starts afresh on another object, as if newly made: end values, handlers and settings are dropped.
    void reset(Ref<Object> target, double duration, std::string_view transition = Transitions::LINEAR);

    const Ref<Object>& target() const { return target_; }

    // A property that the object lacks is left out when the run begins. Setting one twice keeps the last.
    void animate(std::string_view property, double endValue);
    // A packed 0xRRGGBB value whose channels move separately.
    void animateColor(std::string_view property, std::uint32_t endValue);
    // Settings and end values from one object: "transition", "delay", "repeatCount", "repeatDelay",
    // "reverse", and every other key an end value. "color" and keys ending in "Color" are colours. Throws
    // std::invalid_argument on a value of the wrong type.
    void setProperties(const Json& properties);

    double duration() const { return duration_; }
    double delay() const { return delay_; }
    void setDelay(double seconds);
    // The number of runs; ENDLESS repeats until finished or dropped.
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int count);
    double repeatDelay() const { return repeatDelay_; }
    void setRepeatDelay(double seconds);
    bool reverse() const { return reverse_; }
    void setReverse(bool reverse) { reverse_ = reverse; }

    const std::string& transitionName() const { return transitionName_; }
    // Throws std::invalid_argument for a name that Transitions lacks.
    void setTransition(std::string_view name);
    // A curve of no name; transitionName() becomes empty.
    void setTransition(Transition transition);

    // The time since the current run began; negative while waiting for it.
    double currentTime() const { return time_; }
    // The eased progress of the current run, from 0 to 1 (the Back and Elastic curves go beyond).
    double progress() const;
    // Runs begun before the current one.
    std::int64_t completedRuns() const { return run_; }
    bool isComplete() const { return complete_; }

    // Each is called with nothing; bind them to their owners with whileAlive().
    void setOnStart(Callback callback) { onStart = std::move(callback); }
    void setOnUpdate(Callback callback) { onUpdate = std::move(callback); }
    void setOnRepeat(Callback callback) { onRepeat = std::move(callback); }
    void setOnComplete(Callback callback) { onComplete = std::move(callback); }

    void finish();
    // Moves to the other tween's point within its run and its direction, so that looping tweens of the
    // same rhythm move in step. A tween that has not begun yet still reads its start values when it next
    // advances, and takes them as the values of its run's start.
    void takePhaseOf(const Tween& other);

    void advanceTime(double seconds) override;
    bool isExpired() const override;

protected:
    void init() override;

private:
    struct Property {
        std::string name;
        double start = 0;
        double end = 0;
        bool color = false;
    };

    void setEnd(std::string_view name, double end, bool color);
    void begin();
    void apply(double ratio, bool backwards);
    bool isBackwards(std::int64_t run) const;
    void bind();
    // Runs a handler; false when the tween was finished or reset meanwhile and must stop where it is.
    bool notify(const Callback& callback);

    Ref<Object> target_;
    Tweenable* tweenable = nullptr;
    double duration_;
    std::string transitionName_;
    Transition transition;
    std::vector<Property> properties;
    double delay_ = 0;
    int repeatCount_ = 1;
    double repeatDelay_ = 0;
    bool reverse_ = false;
    Callback onStart;
    Callback onUpdate;
    Callback onRepeat;
    Callback onComplete;

    double time_ = 0;
    std::int64_t run_ = 0;
    double ratio = 0;
    bool backwards = false;
    bool started = false;
    bool complete_ = false;
    // Grows with every reset and finish, so that an advance notices them inside its handlers.
    std::uint64_t generation = 0;
};

}  // namespace zubrix
