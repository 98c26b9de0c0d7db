#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace zubrix {

class Bitmap;
class Harness;

// Where the pictures of ./dev shots go: $ZUBRIX_SHOTS_DIR/LANG/NAME.png, or a temporary folder when the
// pictures run as tests. A run on another window than the design's (ZUBRIX_WINDOW_SIZE, see Harness) puts
// them in $ZUBRIX_SHOTS_DIR/WIDTHxHEIGHT/LANG/NAME.png.
class Shots {
public:
    static constexpr std::string_view LANGUAGES[] = {"ja", "en", "zh-TW"};

    // Whether this run draws on the design's 640 x 1136.
    static bool onDesignScreen();

    static void save(const Bitmap& picture, std::string_view language, std::string_view name);
    // What the harness shows now, after a check of what its stage draws: each fault that a player would
    // see in its texts fails the test, named with the screen.
    static void save(Harness& app, std::string_view language, std::string_view name);
    // A test's name for a language: "ja", "en", "zh_TW".
    static std::string nameOf(const testing::TestParamInfo<std::string_view>& language);
};

// A family of screens drawn once in each language, a test each, so that the languages draw side by side.
class EachLanguage : public testing::TestWithParam<std::string_view> {};

// For a test that draws on windows of its own choosing, or art that the window does not change: it draws in
// the run on the design's screen, and the runs on other screens skip it.
#define ZUBRIX_SHOTS_ON_DESIGN_SCREEN_ONLY() \
    if (!Shots::onDesignScreen()) GTEST_SKIP() << "drawn in the run on the design's screen"

#define ZUBRIX_SHOTS_IN_EACH_LANGUAGE(Fixture) \
    INSTANTIATE_TEST_SUITE_P(Languages, Fixture, testing::ValuesIn(Shots::LANGUAGES), Shots::nameOf)

}  // namespace zubrix
