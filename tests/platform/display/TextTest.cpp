#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/display/BitmapFont.h"
#include "platform/display/Display.h"
#include "platform/display/FontRegistry.h"
#include "platform/display/MeshBatch.h"
#include "platform/display/TextField.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/OffscreenWindow.h"

namespace zubrix {
namespace {

// Two glyphs of 4 x 8 pixels that advance by 5, a space of 3, and "AB" kerned closer by 1.
constexpr const char* FONT = R"(<font>
  <info face="Test" size="8"/>
  <common lineHeight="10" base="8"/>
  <chars count="3">
    <char id="65" x="0" y="0" width="4" height="8" xoffset="0" yoffset="1" xadvance="5"/>
    <char id="66" x="4" y="0" width="4" height="8" xoffset="0" yoffset="1" xadvance="5"/>
    <char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="3"/>
  </chars>
  <kernings count="1"><kerning first="65" second="66" amount="-1"/></kernings>
</font>)";

struct Placed {
    char32_t id;
    double x;
    double y;
    friend bool operator==(const Placed&, const Placed&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Placed& p) {
        return out << char(p.id) << "@" << p.x << "," << p.y;
    }
};

struct TextTest : OffscreenWindowTest {
    Ref<BitmapFont> font;

    void SetUp() override {
        OffscreenWindowTest::SetUp();
        font = BitmapFont::parse(Texture::fromBitmap(Bitmap(8, 8, 0xFFFFFFFF)), FONT);
    }

    std::vector<Placed> arrange(double width, double height, const std::string& text, TextFormat format,
                                TextOptions options = {}) {
        std::vector<Placed> placed;
        for (const auto& location : font->arrangeChars(width, height, text, format, options))
            placed.push_back({location.glyph->id, location.x, location.y});
        return placed;
    }
};

TEST_F(TextTest, GlyphsAreKernedWrappedAtSpacesAlignedAndScaled) {
    TextFormat topLeft{"", 8, 0, false, HorizontalAlign::Left, VerticalAlign::Top};
    EXPECT_EQ(arrange(100, 100, "AB A", topLeft),
              (std::vector<Placed>{{'A', 0, 1}, {'B', 4, 1}, {' ', 9, 0}, {'A', 12, 1}}));
    EXPECT_EQ(arrange(14, 100, "AB A", topLeft),
              (std::vector<Placed>{{'A', 0, 1}, {'B', 4, 1}, {'A', 0, 11}}));
    // A word longer than the line breaks inside; a newline always breaks.
    EXPECT_EQ(arrange(7, 100, "AB\nB", topLeft),
              (std::vector<Placed>{{'A', 0, 1}, {'B', 0, 11}, {'B', 0, 21}}));

    TextFormat centred{"", 16, 0, false, HorizontalAlign::Center, VerticalAlign::Bottom};
    // At twice the font's size: "AB" is 9 points of the font wide, 18 here, centred in 40; 20 high at the
    // bottom of 30.
    EXPECT_EQ(arrange(40, 30, "AB", centred), (std::vector<Placed>{{'A', 11, 12}, {'B', 19, 12}}));

    // Auto-scale shrinks the size a point at a time until the lines fit: at 4 points "AB AB" is one line
    // of 10 points.
    topLeft.size = 16;
    const auto fitted = font->arrangeChars(10, 10, "AB AB", topLeft, {true, true});
    ASSERT_EQ(fitted.size(), 5u);
    EXPECT_EQ(fitted.front().scale, 0.5);
    EXPECT_EQ(fitted.back().x, 8);
}

TEST_F(TextTest, AFieldAsksItsRegisteredFontToFillItsBatch) {
    FontRegistry::add("test", font);
    auto field = make<TextField>(100, 20, "AB A", TextFormat{"test"});
    EXPECT_EQ(field->meshBatch().numQuads(), 3);
    EXPECT_TRUE(field->setProperty("text", std::string("ABBA")));
    EXPECT_TRUE(field->setProperty("fontSize", 16.0));
    EXPECT_TRUE(field->setProperty("horizontalAlign", std::string("right")));
    EXPECT_EQ(field->meshBatch().numQuads(), 4);
    // The last glyph is narrower than its advance, which ends at the right edge.
    EXPECT_NEAR(field->textBounds().right(), 98, 1e-9);
    EXPECT_EQ(field->property("horizontalAlign"), PropertyValue(std::string("right")));

    // Width sets the area, not the scale; auto-size fits the area to the text.
    field->setWidth(50);
    EXPECT_EQ(field->scaleX(), 1);
    EXPECT_EQ(field->width(), 50);
    field->setAutoSize(TextAutoSize::Both);
    EXPECT_NEAR(field->width(), 36, 1e-9);
    EXPECT_NEAR(field->height(), 18, 1e-9);

    // The glyphs take the format's colour.
    auto red = make<TextField>(
        20, 10, "A", TextFormat{"test", 8, 0xFF0000, false, HorizontalAlign::Left, VerticalAlign::Top});
    const Bitmap picture = Display::drawToBitmap(*red, 20, 10);
    EXPECT_EQ(picture.pixel(1, 2), 0xFFFF0000u);
    EXPECT_EQ(picture.pixel(6, 2), 0u);

    auto orphan = make<TextField>(100, 20, "AB", TextFormat{"missing"});
    EXPECT_EQ(orphan->meshBatch().numQuads(), 0);
    EXPECT_EQ(orphan->width(), 100);
}

TEST_F(TextTest, AtlasesNameTheirRegionsAndRefuseOnesOutsideThePicture) {
    const auto sheet = Texture::fromBitmap(Bitmap(16, 8), 2);
    const auto atlas = TextureAtlas::parse(sheet, R"(<TextureAtlas imagePath="sheet.png">
        <SubTexture name="run_2" x="8" y="0" width="8" height="8"/>
        <SubTexture name="run_1" x="0" y="0" width="6" height="4" frameX="-1" frameY="-2" frameWidth="8" frameHeight="8"/>
        <SubTexture name="stand" x="0" y="4" width="4" height="4"/>
    </TextureAtlas>)");
    EXPECT_EQ(TextureAtlas::imagePathOf(R"(<TextureAtlas imagePath="sheet.png"/>)"), "sheet.png");
    EXPECT_EQ(atlas->names("run_"), (std::vector<std::string>{"run_1", "run_2"}));
    EXPECT_EQ(atlas->texture("missing"), nullptr);
    // Sizes are in points: pixels over the scale, and the frame's when trimmed.
    const auto run = atlas->texture("run_1");
    EXPECT_EQ(run->width(), 4);
    EXPECT_EQ(run->frame(), (Rectangle{-0.5, -1, 4, 4}));
    EXPECT_EQ(atlas->texture("run_2")->uv(1, 1), (Point{1, 1}));
    EXPECT_EQ(atlas->texture("stand")->uv(0, 0), (Point{0, 0.5}));

    EXPECT_THROW(
        TextureAtlas::parse(
            sheet,
            R"(<TextureAtlas><SubTexture name="x" x="10" y="0" width="8" height="8"/></TextureAtlas>)"),
        std::runtime_error);
    EXPECT_THROW(TextureAtlas::parse(sheet, "<font/>"), std::runtime_error);
    EXPECT_THROW(BitmapFont::parse(sheet, "<TextureAtlas/>"), std::runtime_error);

    // A batch takes regions of its own texture only.
    auto batch = make<MeshBatch>();
    batch->setTexture(sheet);
    batch->addQuad(run.get(), Matrix::translation(10, 0));
    EXPECT_EQ(batch->bounds(), (Rectangle{10.5, 1, 3, 2}));
    EXPECT_THROW(batch->addQuad(font->glyph('A')->texture.get()), std::invalid_argument);
}

}  // namespace
}  // namespace zubrix
