/*
 * Drives an AnimationState over a skeleton with one bone and checks the current entry, its clock,
 * its reports and the arm's pose. update moves time on and sends the reports, and apply then
 * writes the pose, so reading a pose takes both in that order. Reports gather in heard, which take
 * empties, so an expectation covers only what came since the last take.
 */
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Fixture.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"

namespace zubrix::skeleton {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// With linear easing, wave's rotation is 100 times its time in seconds, which makes the expected
// angles easy to work out. rest holds 50 throughout and has its only key at 0, so its length comes
// from the written duration. reach moves the arm in x instead, so it can play on another track
// without touching the rotation.
constexpr std::string_view ARM = R"({
  "bones": {"arm": {}},
  "animations": {
    "wave": {
      "ease": "linear",
      "bones": {"arm": {"rotate": [[0, 0], [1, 100]]}},
      "events": [[0, "start"], [0.5, "hit", "x:10"], [1, "end"]]
    },
    "rest": {"bones": {"arm": {"rotate": [[0, 50]]}}, "duration": 0.5},
    "reach": {"ease": "linear", "bones": {"arm": {"move": [[0, 0, 0], [1, 10, 0]]}}}
  }
})";

class AnimationStateTest : public ::testing::Test {
protected:
    // Records what an entry reports, as "hit" or "done 2".
    void listen(const Ref<TrackEntry>& entry) {
        // Both connections are tied to owner, so disposing of it cuts off everything that listen
        // has set up.
        entry->keyed.connect(owner.get(), [this](const Event& event) { heard.push_back(event.name); });
        entry->completed.connect(owner.get(),
                                 [this](int passes) { heard.push_back(fmt::format("done {}", passes)); });
    }

    std::vector<std::string> take() { return std::exchange(heard, {}); }

    double armAfter(double seconds) {
        state.update(seconds);
        state.apply(skeleton);
        return skeleton.findBone("arm")->rotation;
    }

    Ref<const SkeletonData> data = fixture::read(ARM);
    Skeleton skeleton{data};
    AnimationState state{data};
    Ref<Object> owner = make<Object>();
    std::vector<std::string> heard;
};

TEST_F(AnimationStateTest, ReportsEventsAndACompletionForEveryPassInOrder) {
    listen(state.set(0, "wave", true));
    // Even an update by 0 reports the key that stands at time 0.
    state.update(0);
    EXPECT_THAT(take(), ElementsAre("start"));
    state.update(0.6);
    EXPECT_THAT(take(), ElementsAre("hit"));
    // Goes from 0.6 to 3.1: the rest of the first pass, two whole passes and 0.1 of a fourth. A
    // completion comes after the last event of its pass and before the first of the next.
    state.update(2.5);
    EXPECT_THAT(take(), ElementsAre("end", "done 1", "start", "hit", "end", "done 2", "start", "hit", "end",
                                    "done 3", "start"));
    EXPECT_EQ(state.current(0)->passes(), 3);
    EXPECT_NEAR(state.current(0)->animationTime(), 0.1, 1e-9);

    listen(state.set(0, "wave", false));
    // An entry that does not loop stops at its end, so the second update reports nothing and the
    // animation time stays at 1.
    state.update(5);
    state.update(5);
    EXPECT_THAT(take(), ElementsAre("start", "hit", "end", "done 1"));
    EXPECT_EQ(state.current(0)->animationTime(), 1);
    EXPECT_EQ(state.current(0)->animation().events[1].parameters.at("x"), "10");
}

TEST_F(AnimationStateTest, QueuedEntriesStartAfterTheirDelayFromTheEndOfThePassBefore) {
    const auto rest = state.set(0, "rest", false);
    const auto wave = state.add(0, "wave", false, 0.25);
    // rest ends at 0.5 and the delay moves the start of wave to 0.75. At 0.7 that is still ahead;
    // at 0.8 wave is current and already 0.05 in, so the overshoot is not lost.
    state.update(0.7);
    EXPECT_EQ(state.current(0), rest);
    state.update(0.1);
    EXPECT_EQ(state.current(0), wave);
    EXPECT_TRUE(rest->hasEnded());
    EXPECT_NEAR(wave->time(), 0.05, 1e-9);

    // Behind a loop, the pass in progress ends first; a negative delay starts so much sooner.
    const auto loop = state.set(0, "wave", true);
    listen(loop);
    state.update(0.3);
    // The pass in progress ends at 1, so next starts at 0.75: loop is still current at 0.7, and at
    // 0.8 next is 0.05 in. The loop is cut off before its event at 1, which is why "end" is not
    // heard.
    const auto next = state.add(0, "rest", false, -0.25);
    state.update(0.4);
    EXPECT_EQ(state.current(0), loop);
    state.update(0.1);
    EXPECT_EQ(state.current(0), next);
    EXPECT_NEAR(next->time(), 0.05, 1e-9);
    EXPECT_THAT(take(), ElementsAre("start", "hit"));

    // On an empty track the delay counts from now, and nothing plays meanwhile.
    const auto reach = state.add(1, "reach", false, 0.5);
    // The wait is kept as a negative time that counts up. After 0.25 and 0.75 seconds it stands at
    // 0.5, where reach has moved the arm 5 of its 10.
    EXPECT_EQ(reach->time(), -0.5);
    state.update(0.25);
    state.apply(skeleton);
    EXPECT_EQ(skeleton.findBone("arm")->x, 0);
    state.update(0.75);
    state.apply(skeleton);
    EXPECT_NEAR(skeleton.findBone("arm")->x, 5, 1e-9);

    EXPECT_EQ(state.add(0, "nothing", false), nullptr);
    EXPECT_EQ(state.set(-1, "wave", false), nullptr);
}

TEST_F(AnimationStateTest, FadesANewEntryInOverTheOldForTheMixOfThePair) {
    EXPECT_TRUE(state.setMix("rest", "wave", 0.5));
    EXPECT_FALSE(state.setMix("rest", "nothing", 0.5));
    state.set(0, "rest", false);
    EXPECT_EQ(armAfter(0.1), 50);

    const auto wave = state.set(0, "wave", false);
    EXPECT_EQ(wave->mixDuration(), 0.5);
    // Wave stands at 25, and has faded half way in from rest's 50.
    EXPECT_NEAR(armAfter(0.25), 37.5, 1e-9);
    // At 0.5 both animations give 50, so only the next step, with 75 at 0.75, shows that rest no
    // longer has a share.
    EXPECT_NEAR(armAfter(0.25), 50, 1e-9);
    EXPECT_NEAR(armAfter(0.25), 75, 1e-9);

    // Without a mix the new entry takes over at once; a higher track overrides a lower one.
    state.set(0, "rest", false);
    EXPECT_EQ(armAfter(0.1), 50);
    state.set(1, "wave", false);
    EXPECT_NEAR(armAfter(0.5), 50, 1e-9);
    EXPECT_NEAR(armAfter(0.25), 75, 1e-9);
    state.clearTrack(1);
    EXPECT_EQ(state.current(1), nullptr);
    EXPECT_EQ(armAfter(0.1), 50);
}

TEST_F(AnimationStateTest, ScalesTime) {
    state.setTimeScale(2);
    state.set(0, "wave", false);
    EXPECT_NEAR(armAfter(0.25), 50, 1e-9);
    state.setTimeScale(-1);
    // A negative scale is held at 0, so time stands still and the arm keeps the 50 it reached at
    // 0.25 x 2.
    EXPECT_EQ(state.timeScale(), 0);
    EXPECT_NEAR(armAfter(1), 50, 1e-9);
}

TEST_F(AnimationStateTest, ListenersMayReplaceClearOrDestroyWhatReportsToThem) {
    // A completion that chains the next animation.
    const auto first = state.set(0, "rest", false);
    first->completed.connect(owner.get(), [this](int) { listen(state.set(0, "wave", false)); });
    // rest is over at 0.5, but wave does not take the other half second. If it did, the next
    // update would bring it to 1 and "end" would be heard too.
    state.update(1);
    EXPECT_EQ(state.current(0)->animation().name, "wave");
    state.update(0.5);
    EXPECT_THAT(take(), ElementsAre("start", "hit"));

    // Clearing inside a report silences the rest of that update.
    const auto loop = state.set(0, "wave", true);
    listen(loop);
    loop->keyed.connect(owner.get(), [this](const Event& event) {
        if (event.name == "hit") state.clearTracks();
    });
    // Long enough for three passes, yet nothing after the first "hit" may be heard.
    state.update(3);
    EXPECT_THAT(take(), ElementsAre("start", "hit"));
    EXPECT_TRUE(loop->hasEnded());

    // A disposed owner hears nothing.
    listen(state.set(0, "wave", false));
    owner->dispose();
    state.update(1);
    EXPECT_THAT(take(), IsEmpty());

    // A listener may destroy the state itself, which ends its entries.
    auto doomed = std::make_unique<AnimationState>(data);
    const auto listener = make<Object>();
    int heardAfter = 0;
    const auto entry = doomed->set(0, "wave", true);
    entry->keyed.connect(listener.get(), [&](const Event&) {
        ++heardAfter;
        doomed.reset();
    });
    // The first event resets doomed while this very call is running, so update must not touch the
    // state after a report has destroyed it. The remaining events of the 2.5 seconds go unheard.
    doomed->update(2.5);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(heardAfter, 1);
}

}  // namespace
}  // namespace zubrix::skeleton
