/*
 * Checks conversion between UTF-8 and UTF-16, where broken pieces become U+FFFD.
 */
#include <gtest/gtest.h>

#include "platform/core/Utf.h"

namespace zubrix {
namespace {

TEST(Utf, CountsUtf16UnitsAndMendsBrokenText) {
    EXPECT_EQ(utf16Length("aあ😀"), 4U);
    EXPECT_EQ(toUtf8(toUtf16("aあ😀")), "aあ😀");
    EXPECT_EQ(toUtf16("a\xFFz\xE3\x81"), u"a\uFFFDz\uFFFD");
    // Cutting after two units leaves half a surrogate pair.
    EXPECT_EQ(toUtf8(toUtf16("a😀").substr(0, 2)), "a\uFFFD");
}

}  // namespace
}  // namespace zubrix
