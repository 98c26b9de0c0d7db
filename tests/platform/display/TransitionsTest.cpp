/*
 * Looks up easing curves by name and checks their end points, sample values and registration. A
 * curve is a callable from a time ratio to a progress, both running from 0 to 1, though progress
 * may overshoot in between. Registered curves are shared state, so the fixture resets the services
 * after each test.
 */
#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "platform/display/Transitions.h"

namespace zubrix {
namespace {

class TransitionsTest : public testing::Test {
protected:
    void TearDown() override { resetServices(); }
};

TEST_F(TransitionsTest, EveryBuiltInCurveStartsAtZeroEndsAtOneAndCombinedFormsMeetAtHalf) {
    const std::string families[] = {"", "Back", "Elastic", "Bounce"};
    EXPECT_TRUE(Transitions::has("linear"));
    for (const auto& family : families) {
        for (const std::string form : {"easeIn", "easeOut", "easeInOut", "easeOutIn"}) {
            const auto name = form + family;
            const auto curve = Transitions::get(name);
            // Compared exactly, with no tolerance, so that rounding cannot leave a finished curve
            // just short of its end.
            EXPECT_EQ(curve(0), 0) << name;
            EXPECT_EQ(curve(1), 1) << name;
            // Only the combined forms, easeInOut and easeOutIn, are longer than the 7 letters of
            // easeOut.
            if (form.size() > 7) {
                EXPECT_EQ(curve(0.5), 0.5) << name;
            }
        }
    }
}

TEST_F(TransitionsTest, CurvesHaveTheirShapes) {
    struct Case {
        const char* name;
        double ratio;
        double progress;
    };
    // The plain family is cubic: easeIn(0.5) is 0.125 and easeOut(0.5) is 1 - 0.125. A combined
    // form runs each half at double speed and half height, so easeInOut(0.25) is easeIn(0.5) / 2 =
    // 0.0625.
    const Case cases[] = {
        {"linear", 0.25, 0.25},          {"easeIn", 0.5, 0.125},          {"easeOut", 0.5, 0.875},
        {"easeInOut", 0.25, 0.0625},     {"easeOutIn", 0.25, 0.4375},     {"easeOutBounce", 0.5, 0.765625},
        {"easeInBounce", 0.5, 0.234375}, {"easeInBack", 0.5, -0.0876975}, {"easeOutBack", 0.5, 1.0876975},
    };
    for (const auto& item : cases)
        EXPECT_NEAR(Transitions::get(item.name)(item.ratio), item.progress, 1e-7) << item.name;

    // Back dips below its start, and Elastic swings past its end before settling.
    EXPECT_LT(Transitions::get("easeInBack")(0.2), 0);
    EXPECT_GT(Transitions::get("easeOutElastic")(0.1), 1);
    EXPECT_NEAR(Transitions::get("easeOutElastic")(0.999), 1, 1e-2);
}

TEST_F(TransitionsTest, CurvesAreRegisteredByNameAndUnknownNamesAreRefused) {
    EXPECT_THROW(Transitions::get("easeInQuad"), std::invalid_argument);
    Transitions::add("easeInQuad", [](double r) { return r * r; });
    EXPECT_EQ(Transitions::get("easeInQuad")(0.5), 0.25);

    // At 0.25 the first curve gives 0.5 * 0.5 / 2 = 0.125; at 0.75 the second gives 0.5 + 0.5 / 2
    // = 0.75.
    const auto both = Transitions::combine(Transitions::get("easeInQuad"), Transitions::get("linear"));
    EXPECT_EQ(both(0.25), 0.125);
    EXPECT_EQ(both(0.75), 0.75);

    resetServices();
    EXPECT_FALSE(Transitions::has("easeInQuad"));
    // An empty function is refused when it is added, not when it is first called.
    EXPECT_THROW(Transitions::add("broken", nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace zubrix
