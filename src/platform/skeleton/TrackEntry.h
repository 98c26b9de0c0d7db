#pragma once

#include <optional>

#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/skeleton/Animation.h"

namespace zubrix::skeleton {

// One animation played on a track of an AnimationState, from being set or queued until it is replaced
// or cleared; from then on it reports nothing, though it may still be faded out.
//
// Both signals are emitted at the end of AnimationState::update(), in order of time, after the state has
// moved on: a listener may set, queue or clear animations, or destroy the state.
class TrackEntry {
public:
    // The keyed events that the animation's time passes, pass by pass; those at time 0 as it starts.
    Signal<const Event&> keyed;
    // The end of each pass, with the number of passes ended so far: every pass of a loop, else once.
    Signal<int> completed;

    // Made by AnimationState::set() and add().
    TrackEntry(Ref<const Animation> animation, int track, bool loop, double delay);

    const Animation& animation() const { return *animation_; }
    int track() const { return track_; }
    bool loop() const { return loop_; }
    double delay() const { return delay_; }
    // How long it takes to fade in over what the track played before. Set by the state from its mixes;
    // a change counts until the fade is over.
    double mixDuration() const { return mixDuration_; }
    void setMixDuration(double seconds);
    // Seconds played; below 0 while it waits on an empty track for its delay.
    double time() const { return time_; }
    // The animation's time that it shows: within the pass for a loop, at most the duration otherwise.
    double animationTime() const;
    int passes() const { return passes_; }
    // Replaced or cleared.
    bool hasEnded() const { return ended; }

private:
    friend class AnimationState;

    Ref<const Animation> animation_;
    int track_;
    bool loop_;
    double delay_;
    double mixDuration_ = 0;
    double time_ = 0;
    int passes_ = 0;
    bool ended = false;
    // Events of the current pass up to this time are reported; below 0 for none.
    double reportedTo = -1;
    // When it starts, in the time of the entry before it on the track; none until it is next.
    std::optional<double> startsAt;
    // What it fades in over, and how long it has faded.
    Ref<TrackEntry> from;
    double mixTime = 0;
};

}  // namespace zubrix::skeleton
