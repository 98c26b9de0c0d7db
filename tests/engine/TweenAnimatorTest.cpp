/*
 * Starts tweens from JSON entries on sprites under the fixture's root, moves time on by hand and
 * compares positions, alpha and completion counts with values worked out beforehand. Nothing moves
 * between two advances, so the order of start, advance and expectation is what gives the numbers
 * their meaning. Completions are counted through a small struct whose callback points back at it.
 * The last two tests leave the JSON entry points: one drives a juggler of its own, the other
 * reaches the templates through the toolkit's bound services.
 */
#include <functional>

#include "TweenFixture.h"
#include "engine/JugglerEx.h"
#include "engine/TweenAnimator.h"
#include "platform/display/DelayedCall.h"
#include "platform/display/Stage.h"
#include "platform/display/Tween.h"
#include "platform/layout/LayoutParams.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/display/EffectPlayer.h"

namespace zubrix {
namespace {

// Counts completions and remembers the object of the latest one. The callback captures this, so a
// Calls must stay in place and outlive the tweens that hold its callback.
struct Calls {
    int count = 0;
    DisplayObject* last = nullptr;

    TweenCompletion callback() {
        return [this](DisplayObject& object) {
            ++count;
            last = &object;
        };
    }
};

using TweenAnimatorTest = TweenTest;

// The sprite stands at x 10 and alpha 1 before each start. The start columns are read right after
// the start with no time passed, the end columns after finishTween.
TEST_F(TweenAnimatorTest, EntriesCombineFromDeltaAndEndValuesByTheirRules) {
    struct Case {
        const char* entry;
        double startX, startAlpha, endX, endAlpha;
        bool runs;
    };
    // An end value comes from the delta before the properties: delta 5 beats x 100 and gives 10 +
    // 5 = 15. With a "from" of 0 the same delta counts from there and ends at 5. A "fromDelta" of
    // 5 starts at 15 and returns to 10. A property the object lacks is passed over while x still
    // runs to 20, and an entry without a time does not run at all.
    const Case cases[] = {
        // A "from" without an end value goes back to where the object was: a fade-in.
        {R"({"time": 1, "from": {"alpha": 0}})", 10, 0, 10, 1, true},
        {R"({"time": 1, "properties": {"x": 100}, "delta": {"x": 5}})", 10, 1, 15, 1, true},
        {R"({"time": 1, "fromDelta": {"x": 5}})", 15, 1, 10, 1, true},
        {R"({"time": 1, "from": {"x": 0}, "delta": {"x": 5}})", 0, 1, 5, 1, true},
        {R"({"time": 1, "from": {"nothing": 3}, "delta": {"nothing": 1}, "properties": {"x": 20}})", 10, 1,
         20, 1, true},
        {R"({"properties": {"x": 20}})", 10, 1, 10, 1, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.entry);
        const auto sprite = child("sprite");
        sprite->setX(10);
        TweenAnimator::startPrimevally(root, sprite, Json::parse(each.entry));
        EXPECT_EQ(sprite->x(), each.startX);
        EXPECT_EQ(sprite->alpha(), each.startAlpha);
        EXPECT_EQ(TweenAnimator::isRunning(*sprite), each.runs);
        TweenAnimator::finishTween(*sprite);
        EXPECT_DOUBLE_EQ(sprite->x(), each.endX);
        EXPECT_DOUBLE_EQ(sprite->alpha(), each.endAlpha);
        EXPECT_FALSE(TweenAnimator::isRunning(*sprite));
        sprite->removeFromParent(true);
    }
    // Traces pile up over the whole loop; the last case is the one entry without a time.
    EXPECT_TRUE(traced("Missing tween param: time"));
}

TEST_F(TweenAnimatorTest, ACompletionIsCalledOnceAStartAfterItsLastFiniteTween) {
    const auto sprite = child("sprite");
    Calls both;
    TweenAnimator::startPrimevally(
        root, sprite, Json::parse(R"([{"time": 0.5, "delta": {"x": 5}}, {"time": 1, "delta": {"y": 5}}])"),
        both.callback());
    // At 0.6 s the tween of 0.5 s is over but the one of 1 s is not, so nothing is called yet; at
    // 1.1 s both are over and one call covers the two.
    advance(0.6);
    EXPECT_EQ(both.count, 0);
    advance(0.5);
    EXPECT_EQ(both.count, 1);
    EXPECT_EQ(both.last, sprite.get());
    EXPECT_FALSE(TweenAnimator::isRunning(*sprite));

    // With an endless tween beside it, the finite one decides; stopping the endless one later calls nothing.
    Calls mixed;
    // A repeatCount of 0 makes the second tween endless. The finite one ends at 0.5 s, so the
    // advance of 0.6 s brings the call while the sprite still counts as running.
    TweenAnimator::startPrimevally(root, sprite, Json::parse(R"([{"time": 0.5, "delta": {"x": 5}},
                        {"time": 1, "delta": {"y": 5}, "properties": {"repeatCount": 0, "reverse": true}}])"),
                                   mixed.callback());
    advance(0.6);
    EXPECT_EQ(mixed.count, 1);
    EXPECT_TRUE(TweenAnimator::isRunning(*sprite));
    TweenAnimator::finishTween(*sprite);
    EXPECT_EQ(mixed.count, 1);

    // A tween of no time ends at the next advance, never inside its start.
    Calls instant;
    TweenAnimator::startPrimevally(root, sprite, Json::parse(R"({"time": 0, "delta": {"x": 1}})"),
                                   instant.callback());
    EXPECT_EQ(instant.count, 0);
    advance(0.01);
    EXPECT_EQ(instant.count, 1);
}

TEST_F(TweenAnimatorTest, FinishShowsTheEndWhileCancelAndStopKeepWhereTheTweenStood) {
    struct Case {
        const char* name;
        void (*end)(DisplayObject&);
        double x;
    };
    // Halfway through a tween of 1 s from 10 to 20 the sprite stands at 15. Finishing jumps to 20,
    // the other two leave it at 15.
    const Case cases[] = {{"finish", TweenAnimator::finishTween, 20},
                          {"cancel", TweenAnimator::cancelTween, 15},
                          {"stop", TweenAnimator::stopTween, 15}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto sprite = child("sprite");
        sprite->setX(10);
        Calls calls;
        // The result of the start is kept because recoverInitial needs it to know the values from
        // before the tween.
        const auto started = TweenAnimator::startPrimevally(
            root, sprite, Json::parse(R"({"time": 1, "properties": {"x": 20}})"), calls.callback());
        advance(0.5);
        each.end(*sprite);
        EXPECT_DOUBLE_EQ(sprite->x(), each.x);
        EXPECT_EQ(calls.count, 1);
        // Ending a second time finds no running tween, so the completion must not be called again.
        each.end(*sprite);
        EXPECT_EQ(calls.count, 1);
        // Only recoverInitial writes the values from before the start back.
        TweenAnimator::recoverInitial(*root, started, TweenAnimator::Paths{{"sprite"}});
        EXPECT_EQ(sprite->x(), 10);
        sprite->removeFromParent(true);
    }
}

TEST_F(TweenAnimatorTest, StartItselfRunsTheEntriesOfTheAskedNameAndAnswersOnceForTheTree) {
    root->userData()["tweenData"] = Json::parse(R"([{"twname": "show", "time": 1, "delta": {"x": 10}},
                                                     {"time": 1, "delta": {"y": 10}}])");
    const auto shown = child("shown");
    shown->userData()["tweenData"] = Json::parse(R"({"twname": "show", "time": 0.5, "delta": {"x": 5}})");
    const auto closed = child("closed");
    closed->userData()["tweenData"] = Json::parse(R"({"twname": "close", "time": 1, "delta": {"x": 5}})");

    // Asking for "show" takes root's named entry and that of the child "shown", and leaves root's
    // unnamed y entry and the "close" child alone. The child is done at 0.5 s and root at 1 s, so
    // the count is 0 at 0.6 s and 1 at 1.1 s, with root as the object reported.
    Calls calls;
    EXPECT_TRUE(TweenAnimator::startItself(root, "show", false, calls.callback()));
    advance(0.6);
    EXPECT_EQ(calls.count, 0);
    advance(0.5);
    EXPECT_EQ(calls.count, 1);
    EXPECT_EQ(calls.last, root.get());
    EXPECT_EQ(root->x(), 10);
    EXPECT_EQ(root->y(), 0);
    EXPECT_EQ(shown->x(), 5);
    EXPECT_EQ(closed->x(), 0);

    // Without a name the unnamed entries run, which here means root's y and nothing on "shown". In
    // the last call, with true as third argument, the "close" entry of a child does not count, so
    // nothing starts.
    EXPECT_TRUE(TweenAnimator::startItself(root));
    EXPECT_TRUE(TweenAnimator::isRunning(*root));
    EXPECT_FALSE(TweenAnimator::isRunning(*root, "shown"));
    EXPECT_FALSE(TweenAnimator::startItself(root, "close", true));

    // Endless tweens alone never answer, not even when they are finished.
    closed->userData()["tweenData"] =
        Json::parse(R"({"twname": "pulse", "time": 1, "delta": {"x": 5}, "properties": {"repeatCount": 0}})");
    Calls endless;
    EXPECT_TRUE(TweenAnimator::startItself(closed, "pulse", false, endless.callback()));
    advance(10);
    TweenAnimator::finishItself(root);
    EXPECT_EQ(endless.count, 0);
}

TEST_F(TweenAnimatorTest, LeavingTheStageFinishesAnEndlessTween) {
    const auto stage = make<Stage>(100, 100);
    // The root must be on a stage first, or taking it off its parent would not make the sprite
    // leave one. Here the completion does come, though the tween is endless.
    stage->addChild(root);
    const auto sprite = child("sprite");
    Calls calls;
    TweenAnimator::startPrimevally(
        root, sprite, Json::parse(R"({"time": 1, "delta": {"x": 5}, "properties": {"repeatCount": 0}})"),
        calls.callback());
    root->removeFromParent();
    EXPECT_EQ(calls.count, 1);
    EXPECT_FALSE(TweenAnimator::isRunning(*sprite));
}

TEST_F(TweenAnimatorTest, StartBuiltinAnswersForEachObjectWithoutPathsAndOnceForSeveralPaths) {
    // The Json is const, so operator[] may be used only with keys that exist in it.
    const auto layout = std::make_shared<const Json>(Json::parse(R"({
        "fast": {"tweenData": {"twname": "show", "time": 0.5, "delta": {"x": 5}}},
        "slow": {"tweenData": [{"twname": "show", "time": 1, "delta": {"x": 5}},
                               {"time": 1, "delta": {"y": 5}}]}})"));
    struct Case {
        TweenAnimator::Paths paths;
        int afterFast, afterSlow;
    };
    // Without paths fast answers at 0.5 s and slow at 1 s, giving 1 and then 2. With both paths
    // named there is one answer, after the slower: 0 and then 1.
    const Case cases[] = {{std::nullopt, 1, 2}, {TweenAnimator::Paths{{"fast", "slow"}}, 0, 1}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.paths ? "paths" : "no paths");
        const auto fast = child("fast");
        const auto slow = child("slow");
        LayoutParams params;
        params.add(fast, (*layout)["fast"]);
        params.add(slow, (*layout)["slow"]);
        Calls calls;
        TweenAnimator::startBuiltin(root, params, each.paths, "show", calls.callback());
        advance(0.6);
        EXPECT_EQ(calls.count, each.afterFast);
        advance(0.5);
        EXPECT_EQ(calls.count, each.afterSlow);
        EXPECT_EQ(slow->x(), 5);
        EXPECT_EQ(slow->y(), 0);
        // The next case adds children with the same names, so the old ones have to go before paths
        // are looked up again.
        root->removeChildren(true);
    }
}

TEST_F(TweenAnimatorTest, AShakeOfEvenCountsEndsWhereItBeganAndEndlessShakesMoveInStep) {
    const auto sprite = child("sprite");
    sprite->setPosition(3, 4);
    // The advances below add up to 0.55 s, by which time the shake has to be over and the sprite
    // back at 3, 4.
    TweenAnimator::shake(sprite, 2, 4, 10, 6, 0.1, 0.05);
    advance(0.05);
    EXPECT_NE(sprite->x(), 3);
    for (int i = 0; i < 10; ++i) advance(0.05);
    EXPECT_DOUBLE_EQ(sprite->x(), 3);
    EXPECT_DOUBLE_EQ(sprite->y(), 4);
    EXPECT_FALSE(TweenAnimator::isRunning(*sprite));

    const auto other = child("other");
    other->setPosition(3, 4);
    // Counts of 0 shake without end. The other sprite starts 0.13 s later, yet 0.02 s after that
    // both must show the same x. The check against 3 rules out that they agree merely by standing
    // at rest.
    TweenAnimator::shake(sprite, 0, 0, 10, 6, 0.1, 0.1);
    advance(0.13);
    TweenAnimator::shake(other, 0, 0, 10, 6, 0.1, 0.1);
    advance(0.02);
    EXPECT_NE(sprite->x(), 3);
    EXPECT_DOUBLE_EQ(other->x(), sprite->x());
    advance(10);
    EXPECT_TRUE(TweenAnimator::isRunning(*other));
}

TEST_F(TweenAnimatorTest, AMissingTemplateStartsNothingAndSaysSo) {
    const auto sprite = child("sprite");
    Calls calls;
    // A template can be missing in two ways, asked for directly or through the "std" of an entry,
    // and each leaves its own trace line.
    EXPECT_FALSE(TweenAnimator::startTween(sprite, "NO_SUCH", nullptr, calls.callback()));
    EXPECT_TRUE(traced("[TweenAnimator] NO_SUCH not found"));
    sprite->userData()["tweenData"] = Json::parse(R"({"std": "NO_SUCH"})");
    EXPECT_FALSE(TweenAnimator::startItself(sprite));
    EXPECT_TRUE(traced("Missing std name: NO_SUCH"));
    EXPECT_FALSE(TweenAnimator::isRunning(*sprite));
}

TEST_F(TweenAnimatorTest, PurgeWithCompleteEndsEverythingEndlessTweensIncluded) {
    // This juggler is never advanced, so whatever fires, completes or moves below is the work of
    // the purge. The tween set to repeat 3 times still completes once.
    const auto juggler = make<JugglerEx>();
    const auto sprite = child("sprite");
    int fired = 0;
    int completed = 0;
    juggler->repeatCall(*root, 1, [&] { ++fired; });
    const auto runs = juggler->tween(sprite, 1);
    runs->animate("x", 10);
    runs->setRepeatCount(3);
    runs->setOnComplete([&] { ++completed; });
    const auto endless = juggler->tween(sprite, 1);
    endless->animate("y", 10);
    endless->setRepeatCount(Tween::ENDLESS);

    juggler->purgeWithComplete();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(sprite->x(), 10);
    EXPECT_EQ(juggler->size(), 0u);
}

TEST_F(TweenAnimatorTest, AnEffectPlayerMovesFromWhereItIsPlacedByTheMoveTemplate) {
    // The toolkit reaches the templates as start-up binds it.
    ToolkitServices services;
    services.startTemplate = [](DisplayObject& object, std::string_view name, const Json& variables) {
        TweenAnimator::startTween(refOf(&object), name, &variables);
    };
    // The binding has to come before movePos, which starts its tween through startTemplate.
    VeskGlobal::bind(std::move(services));
    const auto player = make<EffectPlayer>();
    root->addChild(player);
    player->movePos({10, 20}, {110, -30}, 0.5);
    EXPECT_EQ(player->x(), 10);
    EXPECT_EQ(player->y(), 20);
    // Halfway through only the bounds are checked, which leaves the template free to ease the
    // movement. The second advance brings the total to 0.55 s, past the end at 0.5 s.
    advance(0.25);
    EXPECT_GT(player->x(), 10);
    EXPECT_LT(player->x(), 110);
    advance(0.3);
    EXPECT_DOUBLE_EQ(player->x(), 110);
    EXPECT_DOUBLE_EQ(player->y(), -30);
}

}  // namespace
}  // namespace zubrix
