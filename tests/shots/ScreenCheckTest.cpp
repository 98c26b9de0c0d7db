/*
 * Tests faultsOnScreen on small texts whose glyph positions can be worked out by hand. The fixture
 * registers a font of equal squares, puts fields on a stage and joins the reported faults into one
 * string. An empty string means that the whole stage passed, while a substring match lets other
 * faults stand beside the expected one. Fields stay on the stage until removed, so a faulty one
 * has to go before the next check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScreenCheck.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/OffscreenWindow.h"

namespace zubrix {
namespace {

using testing::HasSubstr;

// Glyphs 10 points square, each advancing by 10, on a stage of 200 x 200, in a field of 100 x 20 at
// (20, 20) on the stage unless a case moves it.
struct ScreenCheckTest : OffscreenWindowTest {
    Ref<Stage> stage = make<Stage>(200, 200);
    Ref<Texture> white;

    void SetUp() override {
        OffscreenWindowTest::SetUp();
        white = Texture::fromBitmap(Bitmap(16, 16, 0xFFFFFFFF));
        auto font = make<BitmapFont>(white, "test", 10, 10, 10);
        // A text expected to pass must keep to these characters and the space, since a text with
        // fewer glyphs than characters is itself a fault.
        for (const char32_t c : std::u32string(U"abcdefgh.?v012アイウあいうえ。"))
            font->addGlyph({c, Texture::region(white, {0, 0, 10, 10}), 0, 0, 10, {}});
        font->addGlyph({U' ', nullptr, 0, 0, 10, {}});
        FontRegistry::add("test", font);
    }

    Ref<TextField> field(const std::string& text, double width = 100, double height = 20) {
        TextFormat format{"test", 10};
        format.horizontalAlign = HorizontalAlign::Left;
        format.verticalAlign = VerticalAlign::Top;
        auto made = make<TextField>(width, height, text, format);
        made->setName("txt");
        made->setX(20);
        made->setY(20);
        stage->addChild(made);
        return made;
    }

    std::string faults() {
        std::string all;
        for (const auto& fault : faultsOnScreen(*stage)) all += fault + "\n";
        return all;
    }
};

TEST_F(ScreenCheckTest, ATextThatFitsPassesAndEachFaultNamesThePath) {
    field("abc def");
    EXPECT_EQ(faults(), "");

    const auto overflowing = field("abcdefgh abcdefgh", 40, 10);
    overflowing->setOptions({false, false});
    // The fifth glyph spans 40 to 50 in the field's own coordinates, past the width of 40 and the
    // slack of 1.5; "d" ends at 40 and fits.
    EXPECT_THAT(
        faults(),
        HasSubstr("(root)/txt: \"abcdefgh abcdefgh\" puts \"e\" at 40,0 to 50,10, outside its field"));
    overflowing->removeFromParent();

    // Lines below the area are laid out past its bottom.
    field("ab cd ef", 25, 10);
    // Two glyphs take 20 of the 25 points, so "cd" opens a second line at y 10, just where the
    // field ends.
    EXPECT_THAT(faults(), HasSubstr("puts \"c\" at 0,10 to 10,20, outside its field"));
}

TEST_F(ScreenCheckTest, BreaksInsideAWordOrBeforeAClosingMarkAndTextKeysFail) {
    // Each width sets the glyphs per line: 35 holds three, 25 two and 45 four. Latin and katakana
    // words must not be split, while hiragana may break between letters, so only its lone last
    // character counts. In the fifth case "い。" is carried over, and the closing mark is not
    // counted as company.
    const struct {
        std::string text;
        double width;
        std::string fault;
    } cases[] = {
        {"abcdef", 35, "breaks its line between \"c\" and \"d\""},
        {"アイウ", 25, "breaks its line between \"イ\" and \"ウ\""},
        {"ab.", 25, "breaks its line between \"b\" and \".\""},
        {"あいう", 25, "wraps its last character \"う\" alone onto a line"},
        {"あいうえい。", 45, "wraps its last character \"い\" alone onto a line"},
        {"?menu.title", 200, "is a text key, not a text"},
        {"help.ok", 200, "is a text key, not a text"},
    };
    for (const auto& c : cases) {
        const auto shown = field(c.text, c.width, 100);
        EXPECT_THAT(faults(), HasSubstr(c.fault)) << c.text;
        shown->removeFromParent();
    }
    // Breaks at spaces are where the text asks for them; a version number is no key.
    field("ab cd ef gh", 55, 100);
    // No key, because each part after a dot would have to begin with a letter or an underscore.
    field("v1.0.2", 200, 100);
    EXPECT_EQ(faults(), "");
}

TEST_F(ScreenCheckTest, ClipsCutOnlyFieldsThatStandInsideThemAndTextsStayOnTheirPicture) {
    auto panel = make<Sprite>();
    panel->setClipRect(Rectangle{0, 0, 200, 35});
    stage->addChild(panel);
    const auto inside = field("ab", 100, 20);
    panel->addChild(inside);
    EXPECT_EQ(faults(), "");
    // A text in a list that scrolls past the clip is moving away; the same text on a clip narrower than
    // its glyphs is cut.
    inside->setY(30);
    // The glyphs span 30 to 40 and the clip ends at 35, but the field itself reaches 50, so it
    // counts as scrolling past.
    EXPECT_EQ(faults(), "");
    inside->setY(20);
    panel->setClipRect(Rectangle{0, 0, 25, 200});
    // At 20 to 25 the field now stands wholly within the clip, so "a", which reaches 30, counts as
    // cut.
    inside->setWidth(5);
    EXPECT_THAT(faults(), HasSubstr("cut by a clip or a mask"));
    panel->removeFromParent();

    auto pill = make<Image>(white);
    pill->setX(15);
    pill->setY(15);
    pill->setWidth(30);
    pill->setHeight(20);
    // Added before the label, as a text is compared only with pictures already walked under the
    // same parent.
    stage->addChild(pill);
    const auto label = field("ab", 30, 10);
    EXPECT_EQ(faults(), "");
    label->setText("abcd");
    label->setWidth(40);
    // The text now spans 20 to 60: its middle at 40 is still on the picture, but its end is past
    // the edge at 45.
    EXPECT_THAT(faults(), HasSubstr("leaves the picture that it is written on"));
}

}  // namespace
}  // namespace zubrix
