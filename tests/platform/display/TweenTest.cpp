/*
 * Drives tweens by hand with advanceTime and compares the values they leave in a Box with numbers
 * worked out beforehand. Time passes only through these calls, so each test decides exactly where
 * in a run, a delay or a pause the tween stands. Handlers count or log their calls, which shows
 * the order of start, update, repeat and completion. The later tests cover settings read from JSON
 * and handlers that change the tween while it is advancing.
 */
#include <climits>
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TweenFixture.h"
#include "platform/core/Services.h"
#include "platform/display/Tween.h"

namespace zubrix {
namespace {

using testing::Box;

class TweenTest : public ::testing::Test {
protected:
    // Runs after each test, failed or not, so that service state does not carry over into the next
    // one.
    void TearDown() override { resetServices(); }

    Ref<Box> box = make<Box>();
};

TEST_F(TweenTest, StartValuesAreReadWhenTheFirstRunBegins) {
    const auto tween = make<Tween>(box, 1.0);
    tween->animate("x", 10);
    tween->setDelay(1);
    std::string calls;
    tween->setOnStart([&] { calls += "s"; });
    tween->setOnUpdate([&] { calls += "u"; });

    // The change to 4 falls within the delay and the change to 6 comes just before time reaches 0.
    // The run therefore starts from 6, and halfway to 10 it stands at 8.
    box->values["x"] = 4;
    tween->advanceTime(0.5);
    EXPECT_EQ((*box)["x"], 4);
    EXPECT_EQ(tween->currentTime(), -0.5);
    box->values["x"] = 6;
    tween->advanceTime(0.5);
    tween->advanceTime(0.5);
    EXPECT_EQ((*box)["x"], 8);
    EXPECT_EQ(tween->progress(), 0.5);
    EXPECT_EQ(calls, "suu");
}

TEST_F(TweenTest, RepeatedRunsGoBackAndForthWithTheirDelays) {
    const auto tween = make<Tween>(box, 1.0);
    tween->animate("x", 10);
    tween->setRepeatCount(3);
    tween->setRepeatDelay(0.5);
    tween->setReverse(true);
    int repeats = 0;
    int completions = 0;
    tween->setOnRepeat([&] { ++repeats; });
    tween->setOnComplete([&] { ++completions; });

    struct Step {
        double seconds;
        double x;
    };
    // Run 1 forwards, a pause, run 2 backwards, a pause, run 3 forwards.
    const Step steps[] = {{0.5, 5}, {0.5, 10}, {0.25, 10}, {0.5, 7.5}, {0.75, 0}, {0.5, 0}, {1, 10}};
    for (const auto& step : steps) {
        EXPECT_FALSE(tween->isComplete());
        tween->advanceTime(step.seconds);
        EXPECT_EQ((*box)["x"], step.x) << "after " << tween->completedRuns() << " runs";
    }
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween->isExpired());
}

TEST_F(TweenTest, FinishingJumpsToWhereTheLastRunEndsWithoutIteratingAndCompletesOnce) {
    struct Case {
        int repeatCount;
        bool reverse;
        double x;
    };
    // An even number of reversed runs ends where it began; an endless tween ends at its end values.
    const Case cases[] = {
        {1, false, 10}, {INT_MAX, true, 10}, {1'000'000, true, 2}, {Tween::ENDLESS, true, 10}};
    for (const auto& item : cases) {
        box->values["x"] = 2;
        const auto tween = make<Tween>(box, 1.0, "easeOutBack");
        tween->animate("x", 10);
        tween->setRepeatCount(item.repeatCount);
        tween->setReverse(item.reverse);
        int completions = 0;
        // Calling finish from inside the handler checks that completion is not reported again. The
        // tween is captured by reference, because a Ref stored in its own handler would keep it
        // alive.
        tween->setOnComplete([&] {
            ++completions;
            tween->finish();
        });
        // This already completes the single run, so the calls after it must change nothing. The
        // other cases are still in their second run, and finish has to end them.
        tween->advanceTime(1.5);
        tween->finish();
        tween->finish();
        tween->advanceTime(1);
        EXPECT_EQ((*box)["x"], item.x) << item.repeatCount;
        EXPECT_EQ(completions, 1) << item.repeatCount;
    }
}

TEST_F(TweenTest, ALongAdvanceSkipsWholeRunsAndKeepsTheDirection) {
    const auto tween = make<Tween>(box, 1.0);
    tween->animate("x", 10);
    tween->setRepeatCount(Tween::ENDLESS);
    tween->setReverse(true);
    tween->advanceTime(0.5);
    tween->advanceTime(10.75);  // 11.25 s in: the twelfth run, which goes backwards
    // An advance of no time must leave both the run count and the position as they are.
    tween->advanceTime(0);
    EXPECT_EQ(tween->completedRuns(), 11);
    EXPECT_EQ((*box)["x"], 7.5);
}

TEST_F(TweenTest, ColoursMoveChannelByChannel) {
    box->values["color"] = 0x0000FF;
    const auto tween = make<Tween>(box, 1.0);
    tween->animateColor("color", 0xFF8000);
    tween->advanceTime(0.5);
    // Halfway, red and blue stand at 127.5 and give 0x80, while green gives 0x40. Blending the
    // colours as single numbers would give about 0x7FC07F instead.
    EXPECT_EQ((*box)["color"], 0x804080);
}

TEST_F(TweenTest, ATweenOfNoDurationEndsAtTheNextAdvance) {
    const auto tween = make<Tween>(box, 0.0);
    tween->animate("alpha", 0);
    bool completed = false;
    tween->setOnComplete([&] { completed = true; });
    EXPECT_FALSE(completed);
    tween->advanceTime(0);
    EXPECT_TRUE(completed);
    EXPECT_EQ((*box)["alpha"], 0);
}

TEST_F(TweenTest, TakingOverAPhaseMovesInStep) {
    const auto leader = make<Tween>(box, 1.0);
    leader->animate("x", 10);
    leader->setRepeatCount(Tween::ENDLESS);
    leader->setReverse(true);
    leader->advanceTime(0.5);
    leader->advanceTime(0.8);  // backwards, 0.3 s into the second run

    const auto other = make<Box>();
    const auto follower = make<Tween>(other, 1.0);
    follower->animate("x", 10);
    follower->setRepeatCount(Tween::ENDLESS);
    follower->setReverse(true);
    // Both boxes start at 0 and both tweens have the same settings, so equal phases mean equal
    // positions. After another 0.2 s each is halfway through its backward run, at 5.
    follower->takePhaseOf(*leader);
    leader->advanceTime(0.2);
    follower->advanceTime(0.2);
    EXPECT_EQ((*box)["x"], 5);
    EXPECT_EQ((*other)["x"], 5);
}

TEST_F(TweenTest, SettingsAndEndValuesComeFromOneObject) {
    box->values["color"] = 0xFFFFFF;
    const auto tween = make<Tween>(box, 2.0);
    tween->setProperties(nlohmann::json::parse(
        R"({"transition": "easeIn", "delay": 1, "repeatCount": 2, "reverse": true, "x": 8, "color": 0,
            "width": 100})"));
    EXPECT_EQ(tween->transitionName(), "easeIn");
    EXPECT_EQ(tween->repeatCount(), 2);
    // One second goes to the delay and one to the run, so progress is 0.5 and easeIn gives 1/8.
    // That moves x to 1 and each channel from 255 to about 223, which is 0xDF. Box has no width,
    // and that entry is passed over.
    tween->advanceTime(2);
    EXPECT_EQ((*box)["x"], 1);
    EXPECT_EQ((*box)["color"], 0xDFDFDF);

    EXPECT_THROW(tween->setProperties(nlohmann::json::parse(R"({"x": "far"})")), std::invalid_argument);
    EXPECT_THROW(tween->setProperties(nlohmann::json::parse(R"({"transition": "wobble"})")),
                 std::invalid_argument);
    EXPECT_THROW(make<Tween>(make<Object>(), 1.0), std::invalid_argument);
}

TEST_F(TweenTest, HandlersMayResetTheTweenOrDisposeItsObject) {
    const auto tween = make<Tween>(box, 1.0);
    tween->animate("x", 10);
    const auto other = make<Box>();
    int completions = 0;
    tween->setOnComplete([&] {
        ++completions;
        tween->reset(other, 1.0);
        tween->animate("y", 4);
    });
    tween->advanceTime(1);
    EXPECT_FALSE(tween->isComplete());
    tween->setOnComplete([&] { ++completions; });
    // Disposing the target in the update handler expires the tween, so the later finish must not
    // count a second completion.
    tween->setOnUpdate([&] { other->dispose(); });
    tween->advanceTime(0.5);
    EXPECT_EQ((*other)["y"], 2);
    EXPECT_TRUE(tween->isExpired());
    tween->finish();
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace zubrix
