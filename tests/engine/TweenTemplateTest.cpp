/*
 * Checks how template entries are resolved, fetched, kept in step and listed by name, and how the
 * layout builder plays and undoes them. The first tests work on plain JSON, while the later ones
 * start tweens on sprites and advance the clock. Variables reach the templates as a JSON object,
 * and leaving them out keeps the placeholders unresolved.
 */
#include "TweenFixture.h"
#include "engine/TemplateTweenBuilder.h"
#include "engine/TweenAnimator.h"
#include "platform/layout/LayoutParams.h"

namespace zubrix {
namespace {

using TweenTemplateTest = TweenTest;

TEST_F(TweenTemplateTest, ValuesResolveToVariablesDefaultsAndColours) {
    struct Case {
        const char* entry;
        const char* variables;
        const char* resolved;
    };
    // A leading minus negates a variable, so 30 becomes -30, and a missing one gives 0 unless the
    // entry carries a default_value. A colour keeps its low 24 bits: 0x12345678 becomes 0x345678,
    // which is 3430008. The key "rgb" turns into "color". A time of "-time" with 2 gives 0, not
    // -2, and noSync is carried from the variables into the entry.
    const Case cases[] = {
        {R"({"delta": {"x": "-delta"}})", R"({"delta": 30})", R"({"delta": {"x": -30}})"},
        {R"({"delta": {"x": "-delta"}})", "{}", R"({"delta": {"x": 0}})"},
        {R"({"delta": {"x": "delta"}})", R"({"delta": "text"})", R"({"delta": {"x": "text"}})"},
        {R"({"properties": {"color": "0xff8800", "transition": "easeIn"}})", "{}",
         R"({"properties": {"color": 16746496, "transition": "easeIn"}})"},
        {R"({"properties": {"color": "0x12345678"}})", "{}", R"({"properties": {"color": 3430008}})"},
        {R"({"properties": {"color": "0xnothing"}})", "{}", R"({"properties": {"color": 0}})"},
        {R"({"from": {"rgb": "0x0000ff"}})", "{}", R"({"from": {"color": 255}})"},
        {R"({"from": {"alpha": {"value": "a", "default_value": 0.5}}})", "{}", R"({"from": {"alpha": 0.5}})"},
        {R"({"from": {"alpha": {"value": "a", "default_value": 0.5}}})", R"({"a": 0.2})",
         R"({"from": {"alpha": 0.2}})"},
        {R"({"fromDelta": {"alpha": {"value": 3}}})", "{}", R"({"fromDelta": {"alpha": 3}})"},
        {R"({"time": "time"})", "{}", R"({"time": 0})"},
        {R"({"time": "-time"})", R"({"time": 2})", R"({"time": 0})"},
        {R"({"time": 1})", R"({"noSync": true})", R"({"time": 1, "noSync": true})"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.entry);
        Json entry = Json::parse(each.entry);
        // The entry is changed in place; "T" is the template name that shows up in the trace.
        TweenTemplate::updateTweenData(entry, Json::parse(each.variables), "T");
        EXPECT_EQ(entry, Json::parse(each.resolved));
    }
    EXPECT_TRUE(traced("TweenTemplate T variable: x=delta not found-2. default value 0 assumed !"));
    // A missing time also falls back to 0, but without a trace line.
    EXPECT_FALSE(traced("variable: time"));
}

TEST_F(TweenTemplateTest, EveryFetchIsAFreshCopyResolvedOnlyWithVariables) {
    auto first = TweenTemplate::getTween("SWEEP_RIGHT");
    // An assertion that stops the test, because the lines below dereference the result.
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["delta"]["x"], "delta");
    (*first)["time"] = 99;
    // The 99 written into the first copy must not show here, or one caller could spoil a template
    // for the next.
    EXPECT_EQ((*TweenTemplate::getTween("SWEEP_RIGHT"))["time"], 0.3);
    const Json variables = {{"delta", 40}};
    EXPECT_EQ((*TweenTemplate::getTween("SWEEP_RIGHT", &variables))["delta"]["x"], 40);
    EXPECT_FALSE(TweenTemplate::getTween("NO_SUCH"));
}

TEST_F(TweenTemplateTest, OnlyEndlessReversingTweensNotMarkedNoSyncMoveInStep) {
    // Both conditions are needed: a repeatCount of 0 and reverse. Either one missing, or noSync
    // set, leaves a tween on its own time.
    EXPECT_TRUE(TweenTemplate::needsSynchronize(
        Json::parse(R"({"properties": {"repeatCount": 0, "reverse": true}})")));
    EXPECT_FALSE(TweenTemplate::needsSynchronize(
        Json::parse(R"({"properties": {"repeatCount": 1, "reverse": true}})")));
    EXPECT_FALSE(TweenTemplate::needsSynchronize(Json::parse(R"({"properties": {"repeatCount": 0}})")));
    EXPECT_FALSE(TweenTemplate::needsSynchronize(
        Json::parse(R"({"noSync": true, "properties": {"repeatCount": 0, "reverse": true}})")));

    const auto leader = child("leader");
    const auto follower = child("follower");
    const auto loner = child("loner");
    const Json variables = {{"delta", 10}};
    const Json apart = {{"delta", 10}, {"noSync", true}};
    TweenAnimator::startTween(leader, "VIBRATION_VERTICAL", &variables);
    // The follower starts 0.2 s late and is 0.1 s old at the comparison, the leader 0.3 s. They
    // agree only if the follower is set to the leader's phase, while the loner with noSync stays
    // behind.
    advance(0.2);
    TweenAnimator::startTween(follower, "VIBRATION_VERTICAL", &variables);
    TweenAnimator::startTween(loner, "VIBRATION_VERTICAL", &apart);
    advance(0.1);
    EXPECT_NE(leader->y(), 0);
    EXPECT_DOUBLE_EQ(follower->y(), leader->y());
    EXPECT_NE(loner->y(), leader->y());
}

TEST_F(TweenTemplateTest, TweenNamesAreListedOnceEachInOrder) {
    const Json userData =
        Json::parse(R"({"tweenData": [{"twname": "show", "time": 1}, {"twname": "close", "time": 2},
                                                        {"twname": "show", "time": 3}, {"time": 4}]})");
    EXPECT_EQ(TweenAnimator::getTweenNameList(userData), (std::vector<std::string>{"show", "close"}));
    // Data without "tweenData" gives no list at all rather than an empty one.
    EXPECT_EQ(TweenAnimator::getTweenNameList(Json::parse(R"({"time": 1})")), std::nullopt);
    // The user data may be handed over as JSON text or as a parsed value.
    EXPECT_TRUE(TweenAnimator::hasNamedTween(userData.dump(), "close"));
    EXPECT_FALSE(TweenAnimator::hasNamedTween(userData, "tick"));
    // The twname is taken out of what is returned. Two matches come back as an array, a single one
    // as a bare object.
    EXPECT_EQ(TemplateTweenBuilder::getNamedTween(userData, "show"),
              Json::parse(R"([{"time": 1}, {"time": 3}])"));
    EXPECT_EQ(TemplateTweenBuilder::getNamedTween(userData, "close"), Json::parse(R"({"time": 2})"));
}

TEST_F(TweenTemplateTest, TheLayoutBuilderRunsUnnamedEntriesAndPutsThemBackWhenStopped) {
    const auto layout = std::make_shared<const Json>(Json::parse(R"({
        "spin": {"tweenData": {"time": 4, "from": {"rotation": -3.14},
                               "properties": {"rotation": 3.14, "repeatCount": 0}}},
        "named": {"tweenData": {"twname": "show", "time": 1, "delta": {"x": 5}}},
        "fade": {"tweenData": {"std": "FADEIN_ALPHA"}}})"));
    const auto spin = child("spin");
    const auto named = child("named");
    const auto fade = child("fade");
    spin->setRotation(0.5);
    fade->setAlpha(0.7);
    LayoutParams params;
    for (const auto& object : {spin, named, fade}) params.add(object, (*layout)[object->name()]);
    const auto builder = make<TemplateTweenBuilder>();

    // An empty list of paths selects nothing, whereas leaving the argument out below takes in all
    // the objects of the params.
    builder->start(root, params, std::vector<std::string>{});
    EXPECT_EQ(spin->rotation(), 0.5);

    // The "from" values show at once, before any advance: -3.14 for the rotation and 0 for the
    // faded alpha.
    builder->start(root, params);
    EXPECT_DOUBLE_EQ(spin->rotation(), -3.14);
    EXPECT_EQ(fade->alpha(), 0);
    advance(1);
    EXPECT_NE(spin->rotation(), -3.14);
    EXPECT_EQ(named->x(), 0);
    // The sprite is turning, yet the animator does not count it as running: the builder's tweens
    // are not among those isRunning knows.
    EXPECT_FALSE(TweenAnimator::isRunning(*spin));

    // Stopping writes back the values from before the start, 0.5 and 0.7. The advance after it
    // shows that no tween is left to move the sprite again.
    builder->stop(root);
    EXPECT_EQ(spin->rotation(), 0.5);
    EXPECT_EQ(fade->alpha(), 0.7);
    advance(1);
    EXPECT_EQ(spin->rotation(), 0.5);
}

}  // namespace
}  // namespace zubrix
