/*
 * Pins the text helpers to exact results, mostly through tables of input and expected text. The
 * edge cases matter most here: signs, exponents, empty patterns, characters outside ASCII, and
 * placeholders without an argument.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "util/StringUtil.h"

namespace zubrix {
namespace {

// Only digits before the point are grouped, a minus sign does not count as a digit, and a number
// written with an exponent stays ungrouped.
TEST(StringUtil, GroupsTheWholePartOfANumberInThrees) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {-1234, "-1,234"},
        {100000, "100,000"},
        {1234.5678, "1,234.5678"},
        {1e21, "1e+21"},
        {2147483647, "2,147,483,647"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(StringUtil::getNumStringCommas(number), text) << number;
}

TEST(StringUtil, WritesNumbersInTheirShortestForm) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0.1, "0.1"},
        {-0.0, "0"},
        {123456789012345680000.0, "123456789012345680000"},
        {1e-7, "1e-7"},
        {0.000001, "0.000001"},
        {1.5e300, "1.5e+300"},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(StringUtil::numberToString(number), text) << number;
}

// Too long a number keeps its last digits, so 123 in two digits is "23". For -5 the filling zero
// lands before the sign, and a count of 0 gives an empty text.
TEST(StringUtil, FillsOrCutsToAFixedCountOfDigits) {
    struct Case {
        int number, digits;
        std::string text;
    };
    for (const auto& c : std::vector<Case>{{5, 2, "05"},
                                           {0, 2, "00"},
                                           {12, 2, "12"},
                                           {123, 2, "23"},
                                           {100, 2, "00"},
                                           {7, 3, "007"},
                                           {45, 3, "045"},
                                           {1234, 3, "234"},
                                           {-5, 2, "0-5"},
                                           {123, 1, "3"},
                                           {5, 0, ""}})
        EXPECT_EQ(StringUtil::getNumStringUnderDigit(c.number, c.digits), c.text)
            << c.number << "/" << c.digits;
}

TEST(StringUtil, TrimsEveryLine) {
    EXPECT_EQ(StringUtil::trim("  abc  "), "abc");
    EXPECT_EQ(StringUtil::trim("a  \n  b"), "a\nb");
    // An empty line vanishes together with both of its line breaks.
    EXPECT_EQ(StringUtil::trim("x\n\ny"), "xy");
    EXPECT_EQ(StringUtil::trim("   "), "");
    // The ideographic space U+3000 is trimmed like an ASCII one.
    EXPECT_EQ(StringUtil::trim("\u3000ねこ\u3000"), "ねこ");
}

TEST(StringUtil, ReplacesWithoutOverlap) {
    EXPECT_EQ(StringUtil::replaceAll("aaaa", "aa", "b"), "bb");
    // An empty pattern matches between characters, but not at either end.
    EXPECT_EQ(StringUtil::replaceAll("abc", "", "-"), "a-b-c");
    EXPECT_EQ(StringUtil::removeAll("a.b.c", "."), "abc");
    EXPECT_TRUE(StringUtil::startsWith("abc", ""));
    EXPECT_FALSE(StringUtil::endsWith("bc", "abc"));
}

TEST(StringUtil, SearchesWithoutRegardToCaseCountingUtf16Units) {
    // The two kana are two UTF-16 units but six UTF-8 bytes, so a byte index would give 6.
    EXPECT_EQ(StringUtil::searchIgnoreCase("ねこCAT", "cat"), 2);
    EXPECT_EQ(StringUtil::searchIgnoreCase("dog", "c.t"), -1);
}

TEST(StringUtil, FormatsPlaceholdersByTheirWholeNumber) {
    std::vector<std::string> ten;
    for (int i = 1; i <= 10; ++i) ten.push_back("v" + std::to_string(i));
    // "%10" must not be read as "%1" followed by a zero.
    EXPECT_EQ(StringUtil::format("%10 %1 %2%2", ten), "v10 v1 v2v2");
    // Text that was filled in is searched again: "%1" becomes "%2", which then becomes "x".
    EXPECT_EQ(StringUtil::format("%1 %2", {"%2", "x"}), "x x");
    EXPECT_EQ(StringUtil::format("%1 %3", {"a"}), "a %3");
}

}  // namespace
}  // namespace zubrix
