/*
 * Checks how a juggler advances its members while they add, remove, purge or throw, and how
 * delayed calls, tweens and the display clock behave on top of it. Time is fed in by hand,
 * directly or through the clock's frames, and the tests then read counters, size() and a shared
 * log. The log gets one letter for each advance of a member, so it shows both who ran and in what
 * order.
 */
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/core/Guard.h"
#include "platform/core/Services.h"
#include "platform/display/DelayedCall.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Juggler.h"
#include "platform/display/Tween.h"

namespace zubrix {
namespace {

using testing::Box;

// Records its advances in a shared log and runs a chosen action at its first.
struct Member : Object, Advancing {
    Member(std::string& log, char name) : log(log), name(name) {}

    void advanceTime(double) override {
        log += name;
        // The action is taken out before it is called, so it runs once even if the member is
        // advanced again.
        if (action) std::exchange(action, nullptr)();
    }

    std::string& log;
    char name;
    std::function<void()> action;
};

class JugglerTest : public ::testing::Test {
protected:
    void TearDown() override { resetServices(); }

    Ref<Member> member(char name) {
        auto made = make<Member>(log, name);
        juggler->add(made);
        return made;
    }

    // Members hold a reference to the log, so it is declared before the juggler and outlives it.
    std::string log;
    Ref<Juggler> juggler = make<Juggler>();
};

TEST_F(JugglerTest, MembersAddedDuringAnAdvanceWaitAndRemovedOnesStopAtOnce) {
    const auto a = member('a');
    const auto b = member('b');
    const auto c = member('c');
    const auto late = make<Member>(log, 'd');
    a->action = [&] {
        juggler->remove(b.get());
        juggler->add(late);
        // Adding a present member again does not double it: the second advance logs a single a.
        juggler->add(a);
    };
    c->action = [&] { juggler->remove(c.get()); };

    juggler->advanceTime(0.1);
    EXPECT_EQ(log, "ac");
    juggler->advanceTime(0.1);
    EXPECT_EQ(log, "acad");
    EXPECT_EQ(juggler->size(), 2);
    EXPECT_FALSE(juggler->contains(b.get()));
    EXPECT_THROW(juggler->add(make<Object>()), std::invalid_argument);
}

TEST_F(JugglerTest, APurgeDuringAnAdvanceStopsItAndAThrowingMemberStopsOnlyItself) {
    std::string reports;
    addErrorReporter([&](const std::exception& error) { reports += error.what(); });
    member('a')->action = [] { throw std::runtime_error("broken"); };
    member('b')->action = [&] { juggler->purge(); };
    member('c');
    juggler->advanceTime(0.1);
    // c comes after b in the order, so the purge keeps it from running in a pass that had already
    // begun.
    EXPECT_EQ(log, "ab");
    EXPECT_EQ(reports, "broken");
    EXPECT_EQ(juggler->size(), 0);
}

TEST_F(JugglerTest, DelayedCallsFireOnTimeAtMostOnceAnAdvanceAndOnlyWhileTheirOwnerLives) {
    const auto owner = make<Object>();
    int once = 0;
    int repeated = 0;
    int orphaned = 0;
    juggler->delayCall(*owner, 1, [&] { ++once; });
    const auto rhythm = juggler->repeatCall(
        *owner, 1, [&] { ++repeated; }, 3);
    {
        const auto shortLived = make<Object>();
        juggler->delayCall(*shortLived, 0.5, [&] { ++orphaned; });
    }

    juggler->advanceTime(0.9);
    EXPECT_EQ(once + repeated, 0);
    juggler->advanceTime(1.6);  // 2.5 s: late, not doubled, and the rhythm keeps its phase
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 1);
    // The total is now 2.9 s. The second repeat is due at 3 s, not one second after the late first
    // one at 2.5 s.
    juggler->advanceTime(0.4);
    EXPECT_EQ(repeated, 1);
    juggler->advanceTime(0.1);
    EXPECT_EQ(repeated, 2);
    EXPECT_EQ(juggler->size(), 1);

    owner->dispose();
    juggler->advanceTime(5);
    EXPECT_EQ(repeated, 2);
    EXPECT_EQ(orphaned, 0);
    EXPECT_EQ(juggler->size(), 0);
    EXPECT_TRUE(rhythm->isExpired());
}

// Held delayed calls count no time until released; other members that join meanwhile advance as ever.
TEST_F(JugglerTest, DelayedCallsThatJoinWhileHoldingWaitForTheRelease) {
    const auto owner = make<Object>();
    int fired = 0;
    juggler->holdArrivingCalls(true);
    juggler->delayCall(*owner, 0.1, [&] { ++fired; });
    member('a');
    // This ends the hold for later arrivals only; the first call stays held until releaseHeld.
    juggler->holdArrivingCalls(false);
    juggler->delayCall(*owner, 0.1, [&] { fired += 10; });
    juggler->advanceTime(0.5);
    EXPECT_EQ(fired, 10);
    EXPECT_EQ(log, "a");
    EXPECT_EQ(juggler->size(), 2);
    juggler->releaseHeld();
    // The released call counts from zero: the 0.5 s above is not credited, so it takes both steps
    // of 0.05 to reach 0.1.
    juggler->advanceTime(0.05);
    EXPECT_EQ(fired, 10);
    juggler->advanceTime(0.05);
    EXPECT_EQ(fired, 11);
}

TEST_F(JugglerTest, FinishedTweensAreDroppedAndReleaseTheirObject) {
    auto box = make<Box>();
    const Weak<Box> watch = box;
    juggler->tween(box, 1.0)->animate("x", 10);
    const auto endless = juggler->tween(box, 1.0);
    endless->animate("y", 10);
    endless->setRepeatCount(Tween::ENDLESS);
    EXPECT_TRUE(juggler->containsTweens(box.get()));

    juggler->advanceTime(1);
    EXPECT_EQ((*box)["x"], 10);
    EXPECT_EQ(juggler->size(), 1);
    juggler->removeTweens(box.get());
    EXPECT_FALSE(juggler->containsTweens(box.get()));
    box.reset();
    EXPECT_FALSE(watch.expired());  // the caller still holds the endless tween
    // Moving the endless tween to another box drops the last reference to the first, which shows
    // that the finished tween kept none.
    endless->reset(make<Box>(), 1.0);
    EXPECT_TRUE(watch.expired());
}

TEST_F(JugglerTest, ATweenResetAndAddedAgainInItsCompletionAdvancesOncePerAdvance) {
    const auto box = make<Box>();
    const auto tween = juggler->tween(box, 1.0);
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        juggler->add(tween);
        tween->reset(box, 1.0);
        tween->animate("x", (*box)["x"] + 10);
        tween->setOnComplete(again);
    };
    tween->setOnComplete(again);
    for (int frame = 0; frame < 8; ++frame) juggler->advanceTime(0.5);
    // Eight advances of 0.5 s complete a 1 s tween four times. The first run animates nothing, the
    // next three bring x to 10, 20 and 30, and the last completion sets up a run that has not
    // advanced yet.
    EXPECT_EQ(runs, 4);
    EXPECT_EQ((*box)["x"], 30);
    EXPECT_EQ(juggler->size(), 1);
}

TEST_F(JugglerTest, TheDisplayClockStandsStillWhileSuspendedAndCatchesUpWhenTold) {
    DisplayClock clock;
    const auto owner = make<Object>();
    double fired = -1;
    clock.juggler().delayCall(*owner, 2, [&] { fired = clock.elapsedTime(); });

    // The first frame only sets the reference time; the next adds 1 s.
    clock.frame(100);
    clock.frame(101);
    clock.suspend();
    clock.frame(150);
    EXPECT_EQ(clock.elapsedTime(), 1);
    // An explicit advance counts even while suspended, giving 1.5 s; the frame at 200.25 then adds
    // only 0.25.
    clock.advanceTime(0.5);
    clock.resume();
    clock.setLastFrameTime(200);
    clock.frame(200.25);
    // A step backward adds nothing but becomes the new reference, so the frame at 199.5 adds 0.5
    // and the call due at 2 s fires at 2.25.
    clock.frame(199);
    EXPECT_EQ(clock.elapsedTime(), 1.75);
    EXPECT_EQ(clock.lastFrameTime(), 199);
    clock.frame(199.5);
    EXPECT_EQ(fired, 2.25);
}

}  // namespace
}  // namespace zubrix
