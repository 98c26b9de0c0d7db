#pragma once

#include <deque>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/TrackEntry.h"

namespace zubrix::skeleton {

class Skeleton;

// Plays a skeleton's animations on numbered tracks. Each track plays one entry at a time, and the tracks
// are applied in order of number, so a higher one overrides a lower one where both key. A new entry
// fades in over the one before it for the mix duration of that pair of animations.
//
// Whether an animation loops is the caller's choice, never a rule of its name.
class AnimationState {
public:
    explicit AnimationState(Ref<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;
    // Its entries report nothing more, even those of an update in progress.
    ~AnimationState();

    const SkeletonData& data() const { return *data_; }

    // Returns false, and changes nothing, when either animation does not exist.
    bool setMix(std::string_view from, std::string_view to, double seconds);
    // For pairs without a mix of their own; 0 at first.
    void setDefaultMix(double seconds);
    double mix(const Animation& from, const Animation& to) const;

    // Each returns null, and changes nothing, for an unknown animation or a negative track.
    //
    // Plays an animation at once, in place of all that the track plays and queues.
    Ref<TrackEntry> set(int track, std::string_view animation, bool loop);
    // Queues an animation behind the last of the track. It starts `delay` seconds after that one ends its
    // pass: a loop the pass in which this one comes next. A negative delay starts it so much earlier, to
    // fade in over that end. On an empty track it starts after `delay` seconds.
    Ref<TrackEntry> add(int track, std::string_view animation, bool loop, double delay = 0);
    // Null for an empty track.
    Ref<TrackEntry> current(int track) const;
    // The skeleton stays as the cleared entries left it.
    void clearTrack(int track);
    void clearTracks();

    // Multiplies the seconds of update(); never below 0.
    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale);

    // Moves every track on, then reports events and completions (see TrackEntry).
    void update(double seconds);
    // Poses the skeleton as the tracks have it. Bones need Skeleton::updateWorldTransform() afterwards.
    // Throws std::invalid_argument for a skeleton made from other data.
    void apply(Skeleton& skeleton) const;

private:
    struct Track {
        Ref<TrackEntry> current;
        std::deque<Ref<TrackEntry>> queued;
    };

    struct Notice {
        Ref<TrackEntry> entry;
        // Null for a completion.
        const Event* event;
        int passes;
    };

    Ref<TrackEntry> entryFor(int track, std::string_view animation, bool loop, double delay) const;
    static void end(Track& track);
    static void advanceTrack(Track& track, double seconds, std::vector<Notice>& notices);
    static void advance(const Ref<TrackEntry>& entry, double seconds, std::vector<Notice>& notices);
    static void report(const Ref<TrackEntry>& entry, double to, std::vector<Notice>& notices);
    static double startOf(const TrackEntry& previous, double delay);
    static void dispatch(std::vector<Notice> notices);

    Ref<const SkeletonData> data_;
    std::map<int, Track> tracks;
    std::map<std::pair<const Animation*, const Animation*>, double> mixes;
    double defaultMix = 0;
    double timeScale_ = 1;
};

}  // namespace zubrix::skeleton
