/*
 * Checks how a text field picks, makes and gives up its bitmap fonts, and what it draws with them.
 * Setters only record what is wanted; meshBatch() or a render composes the text, and the tests
 * read fontName() after that. Plain ASCII texts share a font per style through FontRegistry, while
 * other texts get a private font that must leave the registry with its text or field. The
 * remaining tests cover text keys, markup, failing fonts, properties set by name and the pixels of
 * an outlined glyph.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Guard.h"
#include "platform/display/Display.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/GpuTexture.h"
#include "platform/display/MeshBatch.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/OffscreenWindow.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/text/PartialBitmapFont.h"

namespace zubrix {
namespace {

constexpr const char* JAPANESE = "カテゴリーを選択してください";

struct ColorTextFieldTest : OffscreenWindowTest {
    Ref<Display> display;

    void SetUp() override {
        OffscreenWindowTest::SetUp();
        display = Display::create(SIZE.width, SIZE.height);
    }

    // The field goes onto the stage, which then refers to it too. A test that needs the last
    // reference in its own hands has to make the field itself.
    Ref<ColorTextField> field(const std::string& text = {}) {
        auto made = make<ColorTextField>(SIZE.width, SIZE.height, text);
        display->stage()->addChild(made);
        return made;
    }

    // Comes out null when the registered font is of another type. The name is current just after
    // composing, so call meshBatch() or render first.
    static Ref<PartialBitmapFont> fontOf(const Ref<ColorTextField>& field) {
        return as<PartialBitmapFont>(FontRegistry::find(field->fontName()));
    }
};

TEST_F(ColorTextFieldTest, FontsAreNamedAfterTheirStyle) {
    // An empty text counts as ASCII. Other texts leave "ascii" out and end in a running number
    // that goes on across styles: 1 for the size 24 font, 2 for the bold size 20 one. Those two
    // numbers hold only while no earlier private font has used them up.
    const struct {
        std::string base;
        double size;
        bool bold;
        bool outline;
        std::int64_t color;
        double strength;
        std::string text;
        std::string name;
    } cases[] = {
        {"std_bold", 28, false, true, 0x494949, 1, "abc", "std_bold_ascii_p28_o4803147"},
        {"std", 24, false, true, 0, 2, "abc", "std_ascii_p24_o513"},
        {"std", 24, false, true, -1000, 1, "abc", "std_ascii_p24_o741"},
        {"std_thin", 22.5, true, false, 0, 1, "", "std_thin_ascii_p22.5_b"},
        {"std", 24, false, false, 0, 1, JAPANESE, "std_p24_1"},
        {"std", 20, true, false, 0, 1, "あ", "std_p20_b_2"},
    };
    for (const auto& c : cases) {
        auto text = field();
        text->setBasefont(c.base);
        text->setFontSize(c.size);
        text->setBold(c.bold);
        text->setOutline(c.outline);
        text->setOutlineColor(c.color);
        // Comes after the size on purpose, because setting the font size changes the outline
        // strength as well.
        text->setOutlineStrength(c.strength);
        text->setText(c.text);
        text->meshBatch();
        EXPECT_EQ(text->fontName(), c.name);
        EXPECT_TRUE(fontOf(text)) << c.name;
    }
}

TEST_F(ColorTextFieldTest, AsciiFontsAreSharedAndPrivateFontsGoWithTheirText) {
    auto first = field("Price 100");
    auto second = field("Coins");
    first->meshBatch();
    second->meshBatch();
    EXPECT_EQ(first->fontName(), "std_ascii_p24");
    EXPECT_EQ(fontOf(first), fontOf(second));
    EXPECT_TRUE(first->privateFontName().empty());
    // The shared font must outlive the field that used it first: the second field still finds it
    // and draws with it.
    first->dispose();
    EXPECT_TRUE(fontOf(second));
    EXPECT_GT(second->meshBatch().numQuads(), 0);

    second->setText("あいう");
    second->meshBatch();
    const std::string before = second->fontName();
    // Holding the font here keeps the object alive after it leaves the registry, so that
    // isDisposed() can still be asked.
    const auto beforeFont = fontOf(second);
    EXPECT_EQ(second->privateFontName(), before);
    second->setText("いうえ");
    second->meshBatch();
    EXPECT_NE(second->fontName(), before);
    EXPECT_FALSE(FontRegistry::has(before));
    EXPECT_TRUE(beforeFont->isDisposed());
    const std::string last = second->fontName();
    second->dispose();
    EXPECT_FALSE(FontRegistry::has(last));

    // A format that names another font lets the private one go.
    auto relabelled = field("かき");
    relabelled->meshBatch();
    const std::string own = relabelled->fontName();
    TextFormat format = relabelled->format();
    format.font = "std_ascii_p24";
    relabelled->setFormat(format);
    relabelled->setText("ab");
    relabelled->meshBatch();
    EXPECT_EQ(relabelled->fontName(), "std_ascii_p24");
    EXPECT_FALSE(FontRegistry::has(own));

    // A field that goes without being disposed takes its font along.
    auto dropped = make<ColorTextField>(100, 32, "えお");
    dropped->meshBatch();
    const std::string dropping = dropped->fontName();
    ASSERT_TRUE(FontRegistry::has(dropping));
    // This field was never put on the stage, so the reset drops its last reference and the
    // destructor has to release the font.
    dropped.reset();
    EXPECT_FALSE(FontRegistry::has(dropping));
}

TEST_F(ColorTextFieldTest, ThousandJapaneseTextsLeaveOneLiveFontTexture) {
    auto text = field();
    // Weak references let the textures go, so the count below shows what the field itself keeps
    // alive.
    std::vector<Weak<GpuTexture>> textures;
    const std::string digits[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    for (int i = 0; i < 1000; ++i) {
        // The last two digits of i pick the numerals, giving 100 different texts that then repeat.
        // i % 10 changes at each step, so neighbouring texts differ and none is skipped as
        // unchanged.
        text->setText("残り" + digits[i % 10] + digits[i / 10 % 10] + "回");
        text->meshBatch();
        textures.push_back(fontOf(text)->texture()->gpu());
    }
    int live = 0;
    for (const auto& texture : textures) {
        const auto held = texture.lock();
        if (held && !held->isDisposed()) ++live;
    }
    EXPECT_EQ(live, 1);
}

TEST_F(ColorTextFieldTest, SettingTheSameTextComposesNothing) {
    auto text = field(JAPANESE);
    text->setText("残り 10 秒");
    ASSERT_TRUE(display->render());
    const std::string font = text->fontName();
    text->setText("残り 10 秒");
    // render() answers false when nothing has changed since the last frame, which shows that
    // setting an equal text does not mark the field for drawing.
    EXPECT_FALSE(display->render());
    EXPECT_EQ(text->fontName(), font);
}

TEST_F(ColorTextFieldTest, TextKeysComeFromTheUiTextsAndBadMarkupIsLeftOut) {
    auto text = field();
    text->setText("%charge.title");
    EXPECT_EQ(text->text(), "%charge.title");
    VeskGlobal::setUitext(std::make_shared<std::map<std::string, std::string, std::less<>>>(
        std::map<std::string, std::string, std::less<>>{{"%charge.title", "Charge"}}));
    // The field already holds this very string. The key has to be looked up before the text is
    // compared with the old one, or the new entry would go unnoticed.
    text->setText("%charge.title");
    EXPECT_EQ(text->text(), "Charge");
    // A lone percent sign has no entry in the texts and stays as written.
    text->setText("%");
    EXPECT_EQ(text->text(), "%");

    text->setText("@[x]Nick@[RED]");
    // Four quads for the four letters of "Nick": neither piece of markup leaves a glyph behind.
    EXPECT_EQ(text->meshBatch().numQuads(), 4);
    EXPECT_NO_THROW(display->render());
}

TEST_F(ColorTextFieldTest, AFontThatCannotBeMadeIsReportedOnceAndDrawingGoesOn) {
    int reports = 0;
    addErrorReporter([&](const std::exception&) { ++reports; });
    auto text = field("abc");
    text->setFontSize(0.5);
    EXPECT_NO_THROW(display->render());
    // Moving the field forces another frame. The failed font must not be reported again then, so
    // the count stays at 1 and the text has no quads.
    text->setX(1);
    EXPECT_NO_THROW(display->render());
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(text->meshBatch().numQuads(), 0);
}

TEST_F(ColorTextFieldTest, PropertiesAreBoundByName) {
    auto text = field();
    const auto& table = text->properties();
    // 300 is cut to the upper limit of 255. The size set next brings the strength to 5.4, so a
    // strength given before the font size is not kept; layouts have to put the size first.
    EXPECT_TRUE(table.set(*text, "outlineStrength", 300.0));
    EXPECT_EQ(text->outlineStrength(), 255);
    EXPECT_TRUE(table.set(*text, "fontSize", 30.0));
    EXPECT_DOUBLE_EQ(text->outlineStrength(), 5.4);
    for (const char* name : {"basefont", "text"}) EXPECT_TRUE(table.set(*text, name, std::string("std")));
    for (const char* name : {"outline", "onelineMode", "autoScale"})
        EXPECT_TRUE(table.set(*text, name, true));
    for (const char* name : {"outlineColor", "outlineBlur", "letterSpacing", "color"})
        EXPECT_TRUE(table.set(*text, name, 2.0));
    EXPECT_TRUE(text->outline());
    EXPECT_EQ(text->letterSpacing(), 2);
    EXPECT_TRUE(text->options().autoScale);

    // A format set as a whole, as layouts do, chooses the font anew.
    text->setOutline(false);
    // Composes once with the size 30 font, so that the new size in the format has to replace a
    // font already chosen.
    text->meshBatch();
    TextFormat format = text->format();
    format.size = 18;
    text->setFormat(format);
    text->meshBatch();
    EXPECT_EQ(text->fontName(), "std_ascii_p18");
}

// Pictures are compared channel by channel, with room for rounding.
bool near(std::uint32_t actual, std::uint32_t expected, int tolerance) {
    // Red, green and blue are compared and alpha is ignored. The channels become int before the
    // subtraction, since unsigned values would wrap around when the actual one is smaller.
    for (int shift : {16, 8, 0}) {
        if (std::abs(int(actual >> shift & 0xFF) - int(expected >> shift & 0xFF)) > tolerance) return false;
    }
    return true;
}

TEST_F(ColorTextFieldTest, AnOutlinedGlyphIsDrawnWhereItsLineIs) {
    display->stage()->setColor(0x0000FF);
    auto text = make<ColorTextField>(60, 40, "■", "", 24, 0xFFFFFF);
    text->setPosition(6, 4);
    TextFormat format = text->format();
    format.horizontalAlign = HorizontalAlign::Left;
    // Left and top alignment tie the glyph to the field's corner at (6, 4). With size 24 its em
    // box spans x 6 to 30 and y 4 to 28, with the middle at (18, 16).
    format.verticalAlign = VerticalAlign::Top;
    text->setFormat(format);
    text->setOutline(true);
    text->setOutlineColor(0xFF0000);
    display->stage()->addChild(text);

    const Bitmap shot = display->captureStage();
    // The square fills the em box at the line's top left: its middle is white, and red rings it.
    EXPECT_TRUE(near(shot.pixel(18, 16), 0xFFFFFF, 8)) << std::hex << shot.pixel(18, 16);
    // Walks row 16 from the left through the blue stage, the red outline and the white square. Red
    // needs a strong red and a weak blue channel, which rules out both white and the stage. A
    // colour that is not found stays at -1 and fails the checks below.
    int firstRed = -1;
    int firstWhite = -1;
    for (int x = 0; x < 40; ++x) {
        const std::uint32_t pixel = shot.pixel(x, 16);
        if (firstRed < 0 && (pixel >> 16 & 0xFF) > 0xC0 && (pixel & 0xFF) < 0x60) firstRed = x;
        if (firstWhite < 0 && near(pixel, 0xFFFFFF, 8)) firstWhite = x;
    }
    EXPECT_GE(firstRed, 2);
    EXPECT_GT(firstWhite, firstRed);
    // The square's left side has to show by x = 12, six points from the field's edge, which leaves
    // room for the glyph's own margin.
    EXPECT_LE(firstWhite, 12);
    // Nothing outside the outline.
    EXPECT_TRUE(near(shot.pixel(1, 16), 0x0000FF, 2));
    EXPECT_TRUE(near(shot.pixel(18, 1), 0x0000FF, 2));
    // This point is still inside the field, which reaches down to y 44, but well below the glyph,
    // so the stage's blue must show through.
    EXPECT_TRUE(near(shot.pixel(18, 40), 0x0000FF, 2));
}

}  // namespace
}  // namespace zubrix
