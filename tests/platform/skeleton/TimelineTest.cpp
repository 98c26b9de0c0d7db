/*
 * Applies animations at chosen times and compares the pose with figures worked out by hand.
 * rotationAt wraps one easing in an animation from 0 to 100, so its result reads as eased progress
 * in percent. The second test covers staggered timelines and times outside the keys.
 */
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "Fixture.h"
#include "platform/skeleton/Skeleton.h"

namespace zubrix::skeleton {
namespace {

// The tail's rotation at `time` of an animation that turns it from 0 to 100 in a second.
double rotationAt(const std::string& ease, double time) {
    // fmt writes a doubled brace as a single one. The lone {} takes the easing as a further item
    // of the second key, comma included, or nothing at all; the easing must bring its own JSON
    // quotes or brackets.
    const auto data = fixture::read(fmt::format(
        R"({{"bones": {{"tail": {{}}}}, "animations": {{"turn": {{"bones": {{"tail": {{"rotate": [[0, 0], [1, 100{}]]}}}}}}}}}})",
        ease.empty() ? "" : ", " + ease));
    Skeleton skeleton(data);
    data->findAnimation("turn")->apply(skeleton, time);
    return skeleton.findBone("tail")->rotation;
}

TEST(Timeline, EasesTheWayToEachKey) {
    // The plain curves are cubic: "in" at 0.5 gives 0.5³ = 12.5%, and inOut at 0.25 gives 4 x
    // 0.25³ = 6.25%. For [0, 1, 0, 1], x is t³, so time 0.125 means t = 0.5 and y = 1 - 0.5³ =
    // 87.5%. The back easings leave the range from 0 to 100 on purpose, so results must not be
    // clamped, whereas times before the first key or after the last hold its value.
    const struct {
        const char* ease;
        double time;
        double rotation;
    } cases[] = {
        {"", 0.25, 6.25},  // the animation's own easing, inOut by default
        {"", 0.75, 93.75},
        {R"("linear")", 0.25, 25},
        {R"("step")", 0.99, 0},
        {R"("step")", 1, 100},
        {R"("in")", 0.5, 12.5},
        {R"("out")", 0.5, 87.5},
        {R"("inBack")", 0.5, -8.76975},
        {R"("outBack")", 0.5, 108.76975},
        {R"("outBounce")", 0.5, 76.5625},
        {R"("outElastic")", 0.5, 101.5625},
        {R"("outElastic")", 1, 100},
        {"[0, 0, 1, 1]", 0.3, 30},
        {"[0.42, 0, 0.58, 1]", 0.5, 50},
        {"[0, 1, 0, 1]", 0.125, 87.5},
        {R"("linear")", -1, 0},
        {R"("linear")", 5, 100},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(fmt::format("{} at {}", each.ease, each.time));
        EXPECT_NEAR(rotationAt(each.ease, each.time), each.rotation, 1e-6);
    }
}

TEST(Timeline, ShiftsWrapRoundTheDurationAndValuesHoldOutsideTheKeys) {
    const auto data = fixture::read(R"({
      "bones": {"tail": {"rotation": 10, "scale": 2}},
      "slots": {
        "lamp1": {"image": "star"}, "lamp2": {"image": "star"}, "lamp3": {"image": "star"},
        "eyes": {"attachments": {"eyes_open": {}, "eyes_shut": {}}}
      },
      "animations": {
        "chase": {
          "ease": "linear",
          "bones": {"tail": {"rotate": [[0.2, 5], [0.4, 15]], "scale": [[0, 1.5, 3]]}},
          "slots": {
            "lamp1 lamp2 lamp3": {"stagger": 0.2, "alpha": [[0, 1], [0.3, 0.2], [0.6, 1]]},
            "eyes": {"color": [[0, "000000"], [0.6, "FF8000"]], "show": [[0.3, "eyes_shut"], [0.5, null]]}
          }
        }
      }
    })");
    const auto& chase = *data->findAnimation("chase");
    Skeleton skeleton(data);
    const auto& slots = skeleton.slots();
    const auto& tail = *skeleton.findBone("tail");

    // The first rotate key is at 0.2, so its 5 already holds and adds to the setup's 10, while
    // scale multiplies the setup's 2. The colour is a sixth of the way: 255 / 6 = 42.5 rounds to
    // 0x2B, and 128 / 6 gives 0x15.
    chase.apply(skeleton, 0.1);
    EXPECT_NEAR(slots[0].alpha, 1 - 0.8 / 3, 1e-9);
    EXPECT_NEAR(slots[1].alpha, 0.2 + 0.8 * 2 / 3, 1e-9);  // 0.2 behind: at 0.5
    EXPECT_NEAR(slots[2].alpha, 0.2, 1e-9);                // 0.4 behind: at 0.3
    EXPECT_EQ(tail.rotation, 15);
    EXPECT_EQ(tail.scaleX, 3);
    EXPECT_EQ(tail.scaleY, 6);
    EXPECT_EQ(slots[3].attachment->name, "eyes_open");  // the setup's, before the first key
    EXPECT_EQ(slots[3].color, 0x2B1500u);

    // Halfway between 5 and 15, plus the setup's 10. Each apply works from the setup value, not
    // from the 15 left by the last one.
    chase.apply(skeleton, 0.3);
    EXPECT_EQ(tail.rotation, 20);
    EXPECT_EQ(slots[3].attachment->name, "eyes_shut");
    // The time equals the duration and is not wrapped to 0, so the last keys hold.
    chase.apply(skeleton, 0.6);
    EXPECT_EQ(tail.rotation, 25);
    EXPECT_EQ(slots[3].attachment, nullptr);
    EXPECT_EQ(slots[3].color, 0xFF8000u);
}

}  // namespace
}  // namespace zubrix::skeleton
