#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Utf.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/OffscreenWindow.h"
#include "toolkit/text/PartialBitmapFont.h"
#include "toolkit/text/TextMarkup.h"

namespace zubrix {
namespace {

constexpr std::uint32_t FORMAT_COLOR = 0x123456;

struct Glyph {
    std::uint32_t color;
    int wait;
    std::size_t idx;
    friend bool operator==(const Glyph&, const Glyph&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Glyph& g) {
        return out << std::hex << g.color << std::dec << "/" << g.wait << "@" << g.idx;
    }
};

// A font of native size 10: Latin glyphs 5 points wide, wide ones 10, each advancing by its width, and a
// space that advances by 5 and shows nothing. At size 10 a line is 5 points narrower than its field.
struct LayoutTextTest : OffscreenWindowTest {
    Ref<PartialBitmapFont> font;

    void SetUp() override {
        OffscreenWindowTest::SetUp();
        const auto texture = Texture::fromBitmap(Bitmap(16, 16, 0xFFFFFFFF));
        font = make<PartialBitmapFont>(texture, "test", 10);
        for (char32_t c : std::u32string(U"abcdefgh@[]12")) add(texture, c, 5);
        for (char32_t c : std::u32string(U"あいう。「【アイウーッっ\U0002000B")) add(texture, c, 10);
        font->addGlyph({U' ', nullptr, 0, 0, 5, {}});
    }

    void add(const Ref<Texture>& texture, char32_t id, double width) {
        font->addGlyph({id, Texture::region(texture, {0, 0, width, 10}), 0, 0, width, {}});
    }

    static TextFormat format(double size = 10, HorizontalAlign h = HorizontalAlign::Left,
                             VerticalAlign v = VerticalAlign::Top) {
        TextFormat format{"test", size, FORMAT_COLOR};
        format.horizontalAlign = h;
        format.verticalAlign = v;
        return format;
    }

    // The characters of each line, top to bottom.
    std::vector<std::string> lines(double width, double height, const std::string& text,
                                   const TextOptions* options = nullptr) {
        const std::u16string units = toUtf16(text);
        std::map<double, std::u16string> rows;
        for (const auto& record : font->layoutText(width, height, text, format(), options))
            rows[record.y] += units.substr(record.idx, record.glyph->id >= 0x10000 ? 2 : 1);
        std::vector<std::string> result;
        for (const auto& [y, row] : rows) result.push_back(toUtf8(row));
        return result;
    }
};

TEST_F(LayoutTextTest, MarkupSetsColoursAndWaitsAndIndexesCountUtf16Units) {
    const struct {
        std::string text;
        std::vector<Glyph> glyphs;
    } cases[] = {
        {"@[RED]a@[]b", {{0xFFD90000, 0, 6}, {FORMAT_COLOR, 0, 10}}},
        {"@[0xFF0000]12", {{0x00FF0000, 0, 11}, {0x00FF0000, 0, 12}}},
        {"@[0xe8e0d2]a@[fff71b]b", {{0x00E8E0D2, 0, 11}, {0xFFFFF71B, 0, 21}}},
        {"@[255,0,0]a@[1,2,3,4]b", {{0xFFFF0000, 0, 10}, {0x04010203, 0, 21}}},
        {"@[BLUE]@[WAIT2]a", {{0xFF006DD9, 2, 15}}},
        {"ab@[WAIT3]c@[WAIT2]d",
         {{FORMAT_COLOR, 0, 0}, {FORMAT_COLOR, 0, 1}, {FORMAT_COLOR, 3, 10}, {FORMAT_COLOR, 5, 19}}},
        {"\U0002000Ba@[WAIT1.9]b", {{FORMAT_COLOR, 0, 0}, {FORMAT_COLOR, 0, 2}, {FORMAT_COLOR, 1, 13}}},
        // Not codes: no "]" follows, or "@[" ends the text.
        {"a@[b", {{FORMAT_COLOR, 0, 0}, {FORMAT_COLOR, 0, 1}, {FORMAT_COLOR, 0, 2}, {FORMAT_COLOR, 0, 3}}},
        {"a@[", {{FORMAT_COLOR, 0, 0}, {FORMAT_COLOR, 0, 1}, {FORMAT_COLOR, 0, 2}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::vector<Glyph> glyphs;
        for (const auto& record : font->layoutText(200, 100, c.text, format(), nullptr))
            glyphs.push_back({record.color, record.waitCount, record.idx});
        EXPECT_EQ(glyphs, c.glyphs) << c.text;
    }
}

TEST_F(LayoutTextTest, AnInvalidCodeRaisesNamingItAndTheFontPathLeavesItOut) {
    try {
        font->layoutText(200, 100, "a@[PINK]b", format(), nullptr);
        FAIL() << "no error";
    } catch (const MarkupError& error) {
        EXPECT_STREQ(error.what(), "Invalid color code in text: 'PINK'");
    }
    EXPECT_EQ(font->arrangeChars(200, 100, "a@[x]b", format(), {}).size(), 2U);
}

TEST_F(LayoutTextTest, LinesBreakAtSpacesAndByTheKinsokuRules) {
    using Lines = std::vector<std::string>;
    const struct {
        double width;
        std::string text;
        Lines lines;
    } cases[] = {
        {27, "aa bb", {"aa", "bb"}},
        {27, "abcdefgh", {"abcd", "efgh"}},
        // A closing mark or a small kana takes the character before it along to the next line; where that
        // would leave nothing behind, up to two of them hang past the edge.
        {35, "ああい。", {"ああ", "い。"}},
        {35, "あいうっ", {"あい", "うっ"}},
        {25, "ああ。。。い", {"あ", "あ。。。", "い"}},
        // Opening brackets go along with what follows them.
        {35, "あ「【い", {"あ", "「【い"}},
        {55, "あ「「【【い", {"あ", "「「【【い"}},
        // A katakana word or a Latin one moves whole; one longer than the line breaks inside it, but not
        // before its long mark.
        {45, "あいアイウ", {"あい", "アイウ"}},
        {35, "あいabc", {"あい", "abc"}},
        {35, "アイウー", {"アイ", "ウー"}},
        // A zero-width space lets a katakana compound break between its words.
        {45, "アイ\u200bウーッ", {"アイ", "ウーッ"}},
        {100, "a\r\nb", {"a", "b"}},
        // Only a bracket and a character: they part rather than repeat the line.
        {15, "【あ", {"【", "あ"}},
        {5, "a", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(lines(c.width, 100, c.text), c.lines) << c.text;

    // CR LF leaves an empty line between.
    const auto records = font->layoutText(100, 100, "a\r\nb", format(), nullptr);
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[1].y, 20);
}

TEST_F(LayoutTextTest, AWrapRestoresTheColourAndWaitOfItsRestartPoint) {
    const auto records = font->layoutText(27, 100, "aa bb@[RED]@[WAIT2]cc", format(), nullptr);
    std::vector<std::pair<std::uint32_t, int>> spans;
    for (const auto& record : records) spans.emplace_back(record.color, record.waitCount);
    EXPECT_EQ(spans, (std::vector<std::pair<std::uint32_t, int>>{{FORMAT_COLOR, 0},
                                                                 {FORMAT_COLOR, 0},
                                                                 {FORMAT_COLOR, 0},
                                                                 {FORMAT_COLOR, 0},
                                                                 {0xFFD90000, 2},
                                                                 {0xFFD90000, 2}}));
}

TEST_F(LayoutTextTest, AutoScaleOneLineModeAndSizesInNativeMultiples) {
    const TextOptions autoScale{true, true};
    const TextFormat asked = format();
    const auto shrunk = font->layoutText(27, 10, "abcdefgh", asked, &autoScale);
    ASSERT_EQ(shrunk.size(), 8U);
    EXPECT_DOUBLE_EQ(shrunk[0].scale, 0.6);
    EXPECT_EQ(shrunk[7].y, shrunk[0].y);
    EXPECT_EQ(asked.size, 10);
    // With room for more lines, a word that a line would cut shrinks onto one line all the same.
    const auto word = font->layoutText(27, 100, "アイウー", asked, &autoScale);
    ASSERT_EQ(word.size(), 4U);
    EXPECT_DOUBLE_EQ(word[0].scale, 0.6);
    EXPECT_EQ(word[3].y, word[0].y);

    font->setOnelineMode(true);
    EXPECT_EQ(lines(22, 100, "abcdefgh"), (std::vector<std::string>{"abcd"}));
    EXPECT_EQ(lines(22, 100, "ab\ncd"), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_TRUE(font->layoutText(2, 10, "abcdefgh", asked, &autoScale).empty());
    font->setOnelineMode(false);

    const auto doubled = font->layoutText(200, 100, "ab", format(-2), nullptr);
    ASSERT_EQ(doubled.size(), 2U);
    EXPECT_EQ(doubled[1].x, 10);
    EXPECT_EQ(doubled[1].scale, 2);
}

TEST_F(LayoutTextTest, AlignmentKeepsWideLinesAtTheLeftAndMovesBlocksDown) {
    const auto wide = font->layoutText(15, 100, "あ。。", format(10, HorizontalAlign::Center), nullptr);
    ASSERT_FALSE(wide.empty());
    EXPECT_EQ(wide[0].x, 0);

    const auto bottom =
        font->layoutText(100, 40, "a\nb", format(10, HorizontalAlign::Right, VerticalAlign::Bottom), nullptr);
    ASSERT_EQ(bottom.size(), 2U);
    EXPECT_EQ(bottom[0].y, 20);
    EXPECT_EQ(bottom[0].x, 95);
}

}  // namespace
}  // namespace zubrix
