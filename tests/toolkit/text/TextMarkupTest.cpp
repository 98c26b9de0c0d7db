/*
 * Checks the two TextMarkup filters on plain strings, with no font or window: one drops every
 * closed code, the other only the invalid ones.
 */
#include <gtest/gtest.h>

#include "toolkit/text/TextMarkup.h"

namespace zubrix {
namespace {

TEST(TextMarkupTest, PlainTextDropsEveryCodeAndKeepsUnclosedOnes) {
    EXPECT_EQ(TextMarkup::plainText("@[RED]@[WAIT2]a"), "a");
    EXPECT_EQ(TextMarkup::plainText("a@[b"), "a@[b");
    EXPECT_EQ(TextMarkup::plainText("a@["), "a@[");
    EXPECT_EQ(TextMarkup::plainText("@[]x@[0xFF0000]y"), "xy");
}

TEST(TextMarkupTest, InvalidCodesAreLeftOutWithTheirMessage) {
    std::string error;
    // Both x and PINK are removed, but the message names the first.
    EXPECT_EQ(TextMarkup::withoutInvalidCodes("@[RED]nick@[x]name@[PINK]", &error), "@[RED]nickname");
    EXPECT_EQ(error, "Invalid color code in text: 'x'");
    EXPECT_EQ(TextMarkup::withoutInvalidCodes("@[WAIT1]ok"), "@[WAIT1]ok");
}

}  // namespace
}  // namespace zubrix
