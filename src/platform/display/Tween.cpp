/*
 * Drives property values from start to end as time is fed in, and tells the handlers about it. The
 * clock time_ counts from the start of the current run and is negative during a wait, while run_
 * tells which run it is and so its direction. An advance moves the clock, reads the start values
 * once, writes the eased values and then either completes or sets up the next run. Handlers may
 * change the tween while it is advancing, so state is settled before they are called and the
 * generation counter is compared afterwards.
 */
#include "platform/display/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/display/Tweenable.h"

namespace zubrix {
namespace {

constexpr std::uint32_t MAX_COLOR = 0xFFFFFF;
constexpr int CHANNEL_BITS = 8;
constexpr std::uint32_t CHANNEL_MAX = 0xFF;

// "color" and "borderColor" match; "colors" and "bordercolor" do not.
bool isColorName(std::string_view name) {
    return name == "color" || name.ends_with("Color");
}

std::uint32_t toColor(double value) {
    // Rounding and clamping come before the cast, because converting a negative or too large
    // double to an unsigned integer is undefined.
    return static_cast<std::uint32_t>(std::clamp(std::round(value), 0.0, static_cast<double>(MAX_COLOR)));
}

// Mixing the packed numbers directly would carry from one channel into the next. Half way from
// 0xFF0000 to 0x0000FF, red and blue are both 127.5, which rounds to 128, so the result is
// 0x800080.
double mixColor(std::uint32_t start, std::uint32_t end, double progress) {
    std::uint32_t mixed = 0;
    for (int shift = 0; shift < 3 * CHANNEL_BITS; shift += CHANNEL_BITS) {
        const double from = (start >> shift) & CHANNEL_MAX;
        const double to = (end >> shift) & CHANNEL_MAX;
        // Back and Elastic curves give progress below 0 or above 1; without the clamp a channel
        // would spill into its neighbour's bits.
        const double channel =
            std::clamp(std::round(from + (to - from) * progress), 0.0, double(CHANNEL_MAX));
        mixed |= static_cast<std::uint32_t>(channel) << shift;
    }
    return mixed;
}

double numberAt(const Json& properties, const std::string& key) {
    const auto& value = properties.at(key);
    if (!value.is_number())
        throw std::invalid_argument(fmt::format("tween setting \"{}\" is not a number", key));
    return value.get<double>();
}

int countFrom(double value) {
    // 2.6 becomes 3 runs, while 0.4 and negative numbers become 0, which is ENDLESS.
    return static_cast<int>(std::clamp(std::round(value), 0.0, double(std::numeric_limits<int>::max())));
}

}  // namespace

void Tween::init() {
    Object::init();
    bind();
}

// The tweenable pointer is a second view of the object that target_ owns, so this has to run again
// whenever target_ changes.
void Tween::bind() {
    tweenable = dynamic_cast<Tweenable*>(target_.get());
    if (!tweenable) throw std::invalid_argument("a tween needs an object with numeric properties");
    transition = Transitions::get(transitionName_);
}

void Tween::reset(Ref<Object> target, double duration, std::string_view transitionName) {
    // Makes an advance that is waiting on a handler stop when that handler returns, instead of
    // going on with the new settings.
    ++generation;
    target_ = std::move(target);
    duration_ = duration;
    transitionName_ = transitionName;
    bind();
    properties.clear();
    delay_ = 0;
    repeatCount_ = 1;
    repeatDelay_ = 0;
    reverse_ = false;
    onStart = onUpdate = onRepeat = onComplete = nullptr;
    time_ = 0;
    run_ = 0;
    ratio = 0;
    backwards = false;
    started = false;
    complete_ = false;
}

void Tween::animate(std::string_view property, double endValue) {
    setEnd(property, endValue, false);
}

void Tween::animateColor(std::string_view property, std::uint32_t endValue) {
    setEnd(property, std::min(endValue, MAX_COLOR), true);
}

void Tween::setEnd(std::string_view name, double end, bool color) {
    const auto same = std::find_if(properties.begin(), properties.end(),
                                   [name](const Property& property) { return property.name == name; });
    if (same != properties.end()) {
        // The start value stays as it is, so a property already moving heads for the new end along
        // the line from its old start.
        same->end = end;
        same->color = color;
    } else {
        properties.push_back({std::string(name), 0, end, color});
    }
}

void Tween::setProperties(const Json& settings) {
    if (!settings.is_object()) throw std::invalid_argument("tween settings must be an object");
    // Settings take effect as they are reached, so a throw leaves the earlier ones in place.
    for (const auto& [key, value] : settings.items()) {
        if (key == "transition") {
            if (!value.is_string()) throw std::invalid_argument("tween setting \"transition\" is not a name");
            setTransition(value.get<std::string>());
        } else if (key == "reverse") {
            if (!value.is_boolean())
                throw std::invalid_argument("tween setting \"reverse\" is not true or false");
            setReverse(value.get<bool>());
        } else if (key == "delay") {
            setDelay(numberAt(settings, key));
        } else if (key == "repeatCount") {
            setRepeatCount(countFrom(numberAt(settings, key)));
        } else if (key == "repeatDelay") {
            setRepeatDelay(numberAt(settings, key));
        } else if (isColorName(key)) {
            animateColor(key, toColor(numberAt(settings, key)));
        } else {
            animate(key, numberAt(settings, key));
        }
    }
}

void Tween::setDelay(double seconds) {
    seconds = std::max(seconds, 0.0);
    // Shifts the clock by the change in delay, keeping the time already waited. With a delay of 2
    // and 1.5 seconds passed, time_ is -0.5; a new delay of 1 makes it 0.5. The run_ test matters
    // because takePhaseOf() can put a tween that has not begun on a later run, where the first
    // delay no longer counts.
    if (!started && run_ == 0) time_ += delay_ - seconds;
    delay_ = seconds;
}

void Tween::setRepeatCount(int count) {
    repeatCount_ = std::max(count, 0);
}

void Tween::setRepeatDelay(double seconds) {
    repeatDelay_ = std::max(seconds, 0.0);
}

void Tween::setTransition(std::string_view name) {
    // Looked up before the name is stored, so an unknown name leaves both the curve and its name
    // unchanged.
    transition = Transitions::get(name);
    transitionName_ = name;
}

void Tween::setTransition(Transition curve) {
    if (!curve) throw std::invalid_argument("a tween's easing curve must be a function");
    transition = std::move(curve);
    transitionName_.clear();
}

double Tween::progress() const {
    // A backward run retraces the same curve: at ratio 0.25 it asks for the curve's value at 0.75.
    return transition(backwards ? 1 - ratio : ratio);
}

bool Tween::isBackwards(std::int64_t run) const {
    // Runs count from 0, so with reverse on, runs 1, 3 and 5 go back.
    return reverse_ && run % 2 == 1;
}

bool Tween::isExpired() const {
    return complete_ || target_->isDisposed();
}

void Tween::begin() {
    started = true;
    std::erase_if(properties, [this](Property& property) {
        const auto value = tweenable->numberProperty(property.name);
        if (value) property.start = property.color ? toColor(*value) : *value;
        return !value;
    });
}

void Tween::apply(double runRatio, bool runBackwards) {
    ratio = runRatio;
    backwards = runBackwards;
    const double eased = progress();
    for (const auto& property : properties) {
        const double value = property.color ? mixColor(toColor(property.start), toColor(property.end), eased)
                                            : property.start + (property.end - property.start) * eased;
        tweenable->setNumberProperty(property.name, value);
    }
}

bool Tween::notify(const Callback& callback) {
    const auto before = generation;
    call(callback);
    // A changed generation means that the handler called reset() or finish(); the expiry test
    // catches a disposed target.
    return generation == before && !isExpired();
}

void Tween::advanceTime(double seconds) {
    if (isExpired()) return;
    // A handler may drop the last outside reference to the tween or its object; these two keep
    // both alive until the advance returns.
    const auto held = refOf(this);
    const auto heldTarget = target_;
    time_ += seconds;
    if (time_ < 0) return;
    if (!started) {
        begin();
        if (!notify(onStart)) return;
    }
    // A duration of 0 counts as a finished run, which also avoids dividing by zero.
    apply(duration_ > 0 ? std::min(time_ / duration_, 1.0) : 1.0, isBackwards(run_));
    if (!notify(onUpdate) || ratio < 1) return;

    if (repeatCount_ != ENDLESS && run_ + 1 >= repeatCount_) {
        // Set before the handler runs, so that it sees a completed tween and a finish() called
        // from it does nothing.
        complete_ = true;
        call(onComplete);
        return;
    }
    double leftover = time_ - duration_;
    ++run_;
    const double cycle = repeatDelay_ + duration_;
    // With duration 1, repeat delay 0.5 and no end, an advance of 4.2 leaves 3.2 after run 0. Two
    // cycles of 1.5 are skipped, run_ becomes 3 and leftover 0.2, so time_ ends at -0.3: run 3
    // starts in 0.3 seconds.
    if (cycle > 0 && leftover >= cycle) {
        // Whole runs that one long advance jumped over are skipped in one step, direction included.
        double skipped = std::floor(leftover / cycle);
        // Stops the skip at the last run, which then still gets its own update and completion on a
        // later advance.
        if (repeatCount_ != ENDLESS) skipped = std::min(skipped, double(repeatCount_ - 1 - run_));
        run_ += static_cast<std::int64_t>(skipped);
        leftover -= skipped * cycle;
    }
    time_ = leftover - repeatDelay_;
    notify(onRepeat);
}

void Tween::finish() {
    if (complete_) return;
    if (target_->isDisposed()) {
        complete_ = true;
        return;
    }
    const auto held = refOf(this);
    const auto heldTarget = target_;
    // The new number stops an advance that called finish() from a handler. It is also kept here,
    // so that a reset() inside onUpdate prevents onComplete from being called on the restarted
    // tween.
    const auto before = ++generation;
    if (!started) begin();
    if (repeatCount_ != ENDLESS) run_ = repeatCount_ - 1;
    time_ = duration_;
    complete_ = true;
    // With reverse and two runs, the last run goes back, so the start values are written; an
    // endless tween ends forwards.
    apply(1, repeatCount_ != ENDLESS && isBackwards(run_));
    call(onUpdate);
    if (generation == before) call(onComplete);
}

void Tween::takePhaseOf(const Tween& other) {
    if (&other == this) return;
    run_ = other.run_;
    if (repeatCount_ != ENDLESS && run_ >= repeatCount_) {
        // The last run of the same direction, or the first when there is none.
        run_ = repeatCount_ - 1 - ((run_ - (repeatCount_ - 1)) % 2);
        run_ = std::max<std::int64_t>(run_, 0);
    }
    // A negative time is kept, so a tween copied while it waits goes on waiting; the other's time
    // is cut to this one's duration.
    time_ = std::min(other.time_, duration_);
    if (started) apply(duration_ > 0 ? std::clamp(time_ / duration_, 0.0, 1.0) : 1.0, isBackwards(run_));
}

}  // namespace zubrix
