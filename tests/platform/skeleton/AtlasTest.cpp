/*
 * Reads atlas text and checks the pages and regions it gives, then the messages for text that is
 * refused. A page is its image's name followed by size, scale and region lines, and blank lines
 * part one page from the next. Sizes are written in pixels, and the untrimmed ones come back
 * divided by the page's scale.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/FormatError.h"

namespace zubrix::skeleton {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

TEST(Atlas, ReadsPagesAndTrimmedRegionsWhateverTheLineEnds) {
    // Mixes a byte order mark, trailing spaces, CRLF and lone CR line ends, several blank lines in
    // a row, and a size that follows its region. None of these may change the result.
    const auto atlas = readAtlas(
        "\xEF\xBB\xBF"
        "goal.png  \r\n"
        "size 512 256\r\n"
        "scale 2\r\n"
        "region body 2 2 240 200\r\n"
        "region tail 246 2 60 110 10 4 80 120\r\n"
        "\r\n\r\n  \n"
        "goal2.png\r"
        "region star 0 0 32 32\r"
        "size 64 32\r",
        "goal.atlas");

    ASSERT_EQ(atlas->pages.size(), 2u);
    EXPECT_EQ(atlas->pages[0]->name, "goal.png");
    EXPECT_EQ(atlas->pages[0]->width, 512);
    EXPECT_EQ(atlas->pages[0]->scale, 2);
    EXPECT_EQ(atlas->pages[1]->name, "goal2.png");
    EXPECT_EQ(atlas->pages[1]->scale, 1);

    const auto* tail = atlas->findRegion("tail");
    ASSERT_TRUE(tail);
    EXPECT_EQ(tail->page, atlas->pages[0]);
    // Texture coordinates are fractions of the page, so x and width are divided by 512, y and
    // height by 256.
    EXPECT_EQ(tail->uv(), (Rectangle{246 / 512.0, 2 / 256.0, 60 / 512.0, 110 / 256.0}));
    EXPECT_EQ(tail->left, 10);
    EXPECT_EQ(tail->top, 4);
    // 80 x 120 pixels at scale 2 make 40 x 60, while left and top stay in pixels. body has no trim
    // figures, so its own width of 240 gives 120.
    EXPECT_EQ(tail->untrimmedWidth(), 40);
    EXPECT_EQ(tail->untrimmedHeight(), 60);
    EXPECT_EQ(atlas->findRegion("body")->untrimmedWidth(), 120);
    EXPECT_EQ(atlas->findRegion("star")->page, atlas->pages[1]);
    EXPECT_EQ(atlas->findRegion("nothing"), nullptr);
}

TEST(Atlas, RefusesWhatItDoesNotKnowNamingTheFileAndLine) {
    const struct {
        const char* text;
        const char* where;
        const char* problem;
    } cases[] = {
        {"", "a.atlas:1", "has no pages"},
        {"size 4 4\n", "a.atlas:1", "begins with its image's name"},
        {"../a.png\nsize 4 4\n", "a.atlas:1", "not a file name"},
        {"a.png\nregion r 0 0 1 1\n", "a.atlas:1", "has no size"},
        {"a.png\nsize 4 4\nsize 4 4\n", "a.atlas:3", "written twice"},
        {"a.png\nsize 4 x\n", "a.atlas:2", "not a whole number"},
        {"a.png\nsize 99999 4\n", "a.atlas:2", "not a whole number"},
        {"a.png\nsize 4 4\nscale 0\n", "a.atlas:3", "not a number above 0"},
        {"a.png\nsize 4 4\nrotate r 90\n", "a.atlas:3", "unknown line \"rotate\""},
        {"a.png\nsize 4 4\nregion r 0 0 1\n", "a.atlas:3", "expected \"region"},
        {"a.png\nsize 4 4\nregion r 2 2 3 3\n", "a.atlas:3", "does not lie on its page"},
        {"a.png\nsize 4 4\nregion r 0 0 2 2 1 1 2 2\n", "a.atlas:3", "within its untrimmed size"},
        {"a.png\nsize 4 4\nregion r 0 0 1 1\n\nb.png\nsize 4 4\nregion r 0 0 1 1\n", "a.atlas:7",
         "written twice"},
        {"a.png\nsize 4 4\n\na.png\nsize 4 4\n", "a.atlas:4", "written twice"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.text);
        try {
            readAtlas(each.text, "a.atlas");
            // Reached only when the text is accepted; without it such a case would pass unnoticed.
            ADD_FAILURE() << "read";
        } catch (const FormatError& error) {
            EXPECT_THAT(error.what(), StartsWith(std::string(each.where) + ": "));
            EXPECT_THAT(error.what(), HasSubstr(each.problem));
        }
    }
}

}  // namespace
}  // namespace zubrix::skeleton
