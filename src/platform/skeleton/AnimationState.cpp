/*
 * Moves the entries of numbered tracks through time and gathers events and completions as notices,
 * which go to listeners only once every track has moved. An entry that is replaced while playing
 * lives on in the `from` of its successor, a chain that is cut as fades finish. apply() reads
 * those times and chains to pose a skeleton and changes no entry. The `ended` flag, set on entries
 * that are replaced or cleared, is how a running dispatch learns to keep silent about them.
 */
#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "platform/skeleton/Skeleton.h"

namespace zubrix::skeleton {
namespace {

// A long step over a short loop reports the events and completions of this many passes only, the last.
constexpr double MAX_PASSES_REPORTED = 64;

// Infinity and NaN become 0 as well, so one bad step cannot spoil the times that are added up from
// it.
double seconds(double value) {
    return std::isfinite(value) ? std::max(value, 0.0) : 0;
}

}  // namespace

AnimationState::AnimationState(Ref<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::~AnimationState() {
    clearTracks();
}

bool AnimationState::setMix(std::string_view from, std::string_view to, double duration) {
    const auto first = data_->findAnimation(from);
    const auto second = data_->findAnimation(to);
    if (!first || !second) return false;
    // The pair is ordered: a mix from walk to run says nothing of run to walk.
    mixes[{first.get(), second.get()}] = seconds(duration);
    return true;
}

void AnimationState::setDefaultMix(double duration) {
    defaultMix = seconds(duration);
}

double AnimationState::mix(const Animation& from, const Animation& to) const {
    const auto found = mixes.find({&from, &to});
    return found == mixes.end() ? defaultMix : found->second;
}

Ref<TrackEntry> AnimationState::entryFor(int track, std::string_view animation, bool loop,
                                         double delay) const {
    if (track < 0) return nullptr;
    auto found = data_->findAnimation(animation);
    if (!found) return nullptr;
    // A delay keeps its sign, unlike the other durations, because a negative one means an early
    // start.
    return std::make_shared<TrackEntry>(std::move(found), track, loop, std::isfinite(delay) ? delay : 0);
}

Ref<TrackEntry> AnimationState::set(int track, std::string_view animation, bool loop) {
    auto entry = entryFor(track, animation, loop, 0);
    if (!entry) return nullptr;
    // Indexing creates the track, so this comes after the lookup: an unknown animation leaves no
    // empty track behind.
    auto& playing = tracks[track];
    if (const auto& previous = playing.current) {
        entry->mixDuration_ = mix(*previous->animation_, *entry->animation_);
        // An entry still waiting for its delay has a negative time and was never posed, so there
        // is nothing to fade from and the new one shows in full at once.
        if (previous->time_ >= 0) entry->from = previous;
    }
    // This must come before the new entry is put in, or it would be marked as ended itself.
    end(playing);
    playing.current = entry;
    return entry;
}

Ref<TrackEntry> AnimationState::add(int track, std::string_view animation, bool loop, double delay) {
    auto entry = entryFor(track, animation, loop, delay);
    if (!entry) return nullptr;
    auto& playing = tracks[track];
    if (!playing.current) {
        // Negative time is the countdown: a delay of 2 starts at -2, and the entry neither reports
        // nor poses until it reaches 0.
        entry->time_ = -std::max(entry->delay_, 0.0);
        playing.current = entry;
        return entry;
    }
    const auto& last = playing.queued.empty() ? playing.current : playing.queued.back();
    entry->mixDuration_ = mix(*last->animation_, *entry->animation_);
    playing.queued.push_back(entry);
    return entry;
}

Ref<TrackEntry> AnimationState::current(int track) const {
    const auto found = tracks.find(track);
    return found == tracks.end() ? nullptr : found->second.current;
}

void AnimationState::end(Track& track) {
    if (track.current) track.current->ended = true;
    for (const auto& queued : track.queued) queued->ended = true;
    track.queued.clear();
}

void AnimationState::clearTrack(int track) {
    const auto found = tracks.find(track);
    if (found == tracks.end()) return;
    end(found->second);
    tracks.erase(found);
}

void AnimationState::clearTracks() {
    for (auto& [index, track] : tracks) end(track);
    tracks.clear();
}

void AnimationState::setTimeScale(double scale) {
    timeScale_ = seconds(scale);
}

// Times, queues and fades are settled on all tracks before a listener runs, so listeners may call
// back into this state. The notices hold references that keep their entries alive.
void AnimationState::update(double elapsed) {
    const double step = seconds(elapsed) * timeScale_;
    std::vector<Notice> notices;
    for (auto& [index, track] : tracks) advanceTrack(track, step, notices);
    // Nothing of this state is touched from here on: a listener may destroy it.
    dispatch(std::move(notices));
}

void AnimationState::advanceTrack(Track& track, double elapsed, std::vector<Notice>& notices) {
    double left = elapsed;
    // Each turn hands over to the next queued entry and carries on with the time left, so one long
    // step can pass through several short entries.
    while (track.current) {
        if (!track.queued.empty()) {
            auto& current = track.current;
            auto& next = track.queued.front();
            // Fixed once, when the entry is first in line. Worked out again at each step, the end
            // of a loop would move on a pass whenever it was reached, and the next entry would
            // never start.
            if (!next->startsAt) next->startsAt = startOf(*current, next->delay_);
            const double until = std::max(*next->startsAt - current->time_, 0.0);
            if (until <= left) {
                // The outgoing entry is moved up to the handover before it is marked as ended,
                // since an ended one no longer reports.
                advance(current, until, notices);
                left -= until;
                current->ended = true;
                if (current->time_ >= 0) next->from = current;
                track.current = next;
                track.queued.pop_front();
                continue;
            }
        }
        advance(track.current, left, notices);
        return;
    }
}

// A loop of 2 seconds at 5 ends its pass at (2 + 1) * 2 = 6, and a delay of -0.5 makes that 5.5.
// At exactly 4 the pass just begun counts, which also gives 6. The last line keeps the start from
// lying in the past.
double AnimationState::startOf(const TrackEntry& previous, double delay) {
    const double duration = previous.animation_->duration;
    const double played = std::max(previous.time_, 0.0);
    const double end = previous.loop_ && duration > 0 ? (std::floor(played / duration) + 1) * duration
                                                      : std::max(duration, played);
    return std::max(end + delay, previous.time_);
}

void AnimationState::advance(const Ref<TrackEntry>& entry, double elapsed, std::vector<Notice>& notices) {
    // What it fades in over keeps moving, and reports nothing.
    for (TrackEntry* each = entry.get(); each; each = each->from.get()) {
        if (each != entry.get()) each->time_ += elapsed;
        if (!each->from) break;
        each->mixTime += elapsed;
        // Dropping this link releases all older entries behind it, since the newer one now covers
        // them fully. A mix of 0 seconds drops it at the first step.
        if (each->mixTime >= each->mixDuration_) each->from = nullptr;
    }
    if (entry->ended) {
        entry->time_ += elapsed;
        return;
    }
    report(entry, entry->time_ + elapsed, notices);
}

void AnimationState::report(const Ref<TrackEntry>& entry, double to, std::vector<Notice>& notices) {
    entry->time_ = to;
    if (to < 0) return;
    const double duration = entry->animation_->duration;
    const bool loops = entry->loop_ && duration > 0;
    if (entry->passes_ > 0 && !loops) return;
    // The window leaves out its start and includes its end, so an event on a step's boundary is
    // reported once. Starting a new pass from -1 lets an event at time 0 through.
    const auto reportEvents = [&](double upTo) {
        for (const auto& event : entry->animation_->events)
            if (event.time > entry->reportedTo && event.time <= upTo) notices.push_back({entry, &event, 0});
        entry->reportedTo = upTo;
    };
    for (;;) {
        const double inPass = to - entry->passes_ * duration;
        if (inPass < duration) {
            reportEvents(inPass);
            return;
        }
        reportEvents(duration);
        ++entry->passes_;
        notices.push_back({entry, nullptr, entry->passes_});
        entry->reportedTo = -1;
        if (!loops) return;
        // With 100 whole passes still to go, 36 are skipped without notices and 64 reported; the
        // count includes the skipped ones.
        const double behind = std::floor((to - entry->passes_ * duration) / duration);
        if (behind > MAX_PASSES_REPORTED) entry->passes_ += static_cast<int>(behind - MAX_PASSES_REPORTED);
    }
}

void AnimationState::dispatch(std::vector<Notice> notices) {
    // An entry that a listener replaces or clears reports nothing more; one that the update itself
    // replaced still reports what came before.
    std::vector<bool> endedBefore;
    // Taken before the first listener runs, to tell entries ended by the update from those a
    // listener ends.
    for (const auto& notice : notices) endedBefore.push_back(notice.entry->ended);
    for (std::size_t i = 0; i < notices.size(); ++i) {
        const auto& [entry, event, passes] = notices[i];
        if (entry->ended && !endedBefore[i]) continue;
        if (event)
            entry->keyed.emit(*event);
        else
            entry->completed.emit(passes);
    }
}

void AnimationState::apply(Skeleton& skeleton) const {
    // Timelines address bones and slots by index, which only fits a skeleton built from the same
    // data.
    if (&skeleton.data() != data_.get())
        throw std::invalid_argument("the skeleton is not of this state's data");
    std::vector<const TrackEntry*> fading;
    for (const auto& [index, track] : tracks) {
        if (!track.current || track.current->time_ < 0) continue;
        fading.clear();
        for (const TrackEntry* each = track.current.get(); each; each = each->from.get())
            fading.push_back(each);
        // The oldest first, each newer one faded in over it.
        for (auto each = fading.rbegin(); each != fading.rend(); ++each) {
            const TrackEntry& entry = **each;
            // A fade 0.1 seconds into a mix of 0.4 gives 0.25. The oldest entry has nothing
            // beneath it and is applied in full, as a base for the others.
            const double alpha =
                entry.from && entry.mixDuration_ > 0 ? std::min(1.0, entry.mixTime / entry.mixDuration_) : 1;
            entry.animation_->apply(skeleton, entry.animationTime(), alpha);
        }
    }
}

}  // namespace zubrix::skeleton
