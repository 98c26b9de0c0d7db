/*
 * Checks the toolkit's global state: which resource folder a language code leads to, how texts and
 * services are installed, which text fields a layout can create by name, and which easing curves
 * get registered. All of it is reached through static calls, so the fixture resets the services
 * after each test to keep one test's settings out of the next. The last test leans on this most,
 * as it begins by expecting a curve that is not yet registered.
 */
#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "platform/display/Transitions.h"
#include "platform/layout/ClassRegistry.h"
#include "toolkit/core/EaseTransitions.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {
namespace {

struct VeskGlobalTest : testing::Test {
    void TearDown() override { resetServices(); }
};

TEST_F(VeskGlobalTest, LanguagesMapToTheirClassAndResourceFolder) {
    const struct {
        std::string lang;
        std::string constLang;
        std::string folder;
    } cases[] = {
        {"", "en", "rsrc_en/"},      {"ja", "", "rsrc/"},      {"zh-TW", "tw", "rsrc_tw/"},
        {"zh-HK", "tw", "rsrc_tw/"}, {"tw", "tw", "rsrc_tw/"}, {"zh-CN", "en", "rsrc_en/"},
        {"cn", "en", "rsrc_en/"},    {"fr", "en", "rsrc_en/"},
    };
    // An empty code and codes such as fr or zh-CN land on en, while ja has an empty short name and
    // the folder without a suffix.
    for (const auto& c : cases) {
        VeskGlobal::setLang(c.lang);
        EXPECT_EQ(VeskGlobal::getConstLang(), c.constLang) << c.lang;
        EXPECT_EQ(VeskGlobal::getRsrcDir(), c.folder) << c.lang;
    }
}

TEST_F(VeskGlobalTest, UiTextsAndServicesAreBoundOnce) {
    EXPECT_FALSE(VeskGlobal::getUIText("%a"));
    VeskGlobal::setUitext(std::make_shared<std::map<std::string, std::string, std::less<>>>(
        std::map<std::string, std::string, std::less<>>{{"%a", "A"}}));
    EXPECT_EQ(VeskGlobal::getUIText("%a"), "A");
    // Keys are matched with their percent sign, so the bare letter finds nothing.
    EXPECT_FALSE(VeskGlobal::getUIText("a"));

    EXPECT_TRUE(VeskGlobal::isBuilderMode());
    ToolkitServices first;
    first.now = [] { return 7U; };
    EXPECT_TRUE(VeskGlobal::bind(first));
    // The second bind is refused and leaves the first set in place, which the 7 from its clock
    // shows below.
    EXPECT_FALSE(VeskGlobal::bind(ToolkitServices{}));
    EXPECT_FALSE(VeskGlobal::isBuilderMode());
    EXPECT_EQ(VeskGlobal::services().now(), 7U);
}

TEST_F(VeskGlobalTest, LayoutsMakeTheTextFieldsByNameWithTheirArguments) {
    ClassRegistry classes;
    VeskGlobal::addLinkers(classes);
    // The order counts: the checks below find 200 as the width, Hi as the text and the last 20 as
    // the font size.
    const LayoutValue arguments[] = {200.0, 40.0, std::string("Hi"), std::string("std_ascii_p20"), 20.0};
    for (const char* name :
         {"vesk.text.ColorTextField", "vesk.text.TypingTextField", "vesk.text.MaskedTextField"}) {
        const auto* factory = classes.factory(name);
        ASSERT_TRUE(factory) << name;
        const auto field = (*factory)(arguments).object<ColorTextField>();
        ASSERT_TRUE(field) << name;
        EXPECT_EQ(field->text(), "Hi");
        EXPECT_EQ(field->fontSize(), 20);
        EXPECT_EQ(field->width(), 200);
        EXPECT_FALSE(field->isTouchable());
    }
}

TEST_F(VeskGlobalTest, TheFirstUseRegistersTheEasingCurves) {
    EXPECT_FALSE(Transitions::has("easeOutInCirc"));
    VeskGlobal::lang();
    EaseTransitions::setup();
    const std::string_view names[] = {
        EaseTransitions::EASE_IN_QUAD,      EaseTransitions::EASE_OUT_IN_QUAD,
        EaseTransitions::EASE_IN_CUBIC,     EaseTransitions::EASE_OUT_IN_CUBIC,
        EaseTransitions::EASE_IN_OUT_QUART, EaseTransitions::EASE_OUT_QUINT,
        EaseTransitions::EASE_IN_SINE,      EaseTransitions::EASE_OUT_IN_SINE,
        EaseTransitions::EASE_IN_EXPO,      EaseTransitions::EASE_IN_OUT_EXPO,
        EaseTransitions::EASE_OUT_CIRC,     EaseTransitions::EASE_OUT_IN_CIRC,
    };
    for (const auto name : names) {
        const auto curve = Transitions::get(name);
        EXPECT_NEAR(curve(0), 0, 1e-15) << name;
        EXPECT_NEAR(curve(1), 1, 1e-15) << name;
        // Curves joined from two halves meet in the middle, so they must give exactly 0.5 there.
        if (name.find("InOut") != std::string_view::npos || name.find("OutIn") != std::string_view::npos) {
            EXPECT_EQ(curve(0.5), 0.5) << name;
        }
    }
    const auto outExpo = Transitions::get("easeOutExpo");
    EXPECT_EQ(outExpo(0), 0);
    // Powers of two make these values exact: 1 - 2^-5 is 0.96875. The joined curves run each half
    // at double speed and half height, so at 0.25 in-out gives 2^-5 / 2 = 0.015625 and out-in
    // gives 0.96875 / 2 = 0.484375.
    EXPECT_EQ(outExpo(0.5), 0.96875);
    EXPECT_EQ(Transitions::get("easeInOutExpo")(0.25), 0.015625);
    EXPECT_EQ(Transitions::get("easeInOutExpo")(0.75), 0.984375);
    EXPECT_EQ(Transitions::get("easeOutInExpo")(0.25), 0.484375);
    EXPECT_EQ(Transitions::get("easeOutInExpo")(0.75), 0.515625);
    for (double r : {0.1, 0.3, 0.7}) {
        EXPECT_EQ(Transitions::get("easeInCubic")(r), Transitions::get("easeIn")(r));
        EXPECT_DOUBLE_EQ(Transitions::get("easeOutQuad")(r), 1 - (1 - r) * (1 - r));
        EXPECT_DOUBLE_EQ(Transitions::get("easeInCirc")(r), 1 - std::sqrt(1 - r * r));
    }
}

}  // namespace
}  // namespace zubrix
