/*
 * Builds bitmap fonts from real font faces and checks the glyph set, atlas size, metrics and face
 * choice that come out. Tests start from PartialBitmapFont::createFont or go a layer down to
 * facesOf and GlyphRasterizer::render, which helps to tell a wrong face list from a wrong drawing.
 * The fixture is an offscreen window, since a font's atlas is a GPU texture. Pixels per point and
 * the language are static settings, so each must be set before the call that is to see it.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/display/GlyphRasterizer.h"
#include "platform/display/GpuTexture.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/OffscreenWindow.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/text/PartialBitmapFont.h"

namespace zubrix {
namespace {

struct PartialBitmapFontTest : OffscreenWindowTest {};

TEST_F(PartialBitmapFontTest, TheTextureFollowsTheSizeEstimate) {
    // Without a character list the font takes its default set. Its 93 glyphs match the 95
    // printable ASCII characters less the two that are looked up here in vain.
    const auto small = PartialBitmapFont::createFont({"std", 14});
    EXPECT_EQ(small->glyphIds().size(), 93U);
    EXPECT_FALSE(small->glyph(U'`'));
    EXPECT_FALSE(small->glyph(U'|'));
    EXPECT_EQ(small->size(), 14);
    EXPECT_EQ(small->lineHeight(), 14);
    EXPECT_EQ(small->outlineAdjustment(), 0);

    // The same face and size, plain and then outlined: the outline doubles the height of the atlas
    // from 128 to 256 and leaves its width alone.
    const auto plain = PartialBitmapFont::createFont({"std", 24});
    EXPECT_EQ(plain->texture()->width(), 1024);
    EXPECT_EQ(plain->texture()->height(), 128);
    FontStyle outlined{"std", 24};
    outlined.outline = true;
    outlined.outlineStrength = 1;
    const auto halo = PartialBitmapFont::createFont(outlined);
    EXPECT_EQ(halo->texture()->width(), 1024);
    EXPECT_EQ(halo->texture()->height(), 256);
    EXPECT_EQ(halo->outlineAdjustment(), -4);
    // The outline widens the glyphs, not the spacing of their ink.
    EXPECT_GT(halo->glyph(U'W')->width(), plain->glyph(U'W')->width());

    // A list is not always obeyed: this style yields ten glyphs for three letters. Where it is,
    // repeats merge, so the four characters of the next line give three glyphs.
    EXPECT_EQ(PartialBitmapFont::createFont({"num1", 20}, "abc")->glyphIds().size(), 10U);
    EXPECT_EQ(PartialBitmapFont::createFont({"std", 20}, "ああいa")->glyphIds().size(), 3U);
    EXPECT_THROW(PartialBitmapFont::createFont({"std", 0}), std::invalid_argument);
}

TEST_F(PartialBitmapFontTest, GlyphsForAnEnlargedStageHaveMorePixelsAndTheSameMetrics) {
    // Made before the setting below changes, as the resolution is taken when a font is created.
    const auto points = PartialBitmapFont::createFont({"std", 24}, "Wg");
    PartialBitmapFont::setPixelsPerPoint(2);
    const auto pixels = PartialBitmapFont::createFont({"std", 24}, "Wg");
    EXPECT_EQ(pixels->texture()->scale(), 2);
    for (const char32_t id : {U'W', U'g'}) {
        const auto* sharp = pixels->glyph(id);
        const auto* plain = points->glyph(id);
        // The region counts pixels and the width counts points, so at two pixels per point the
        // ratio must be exact.
        EXPECT_EQ(sharp->texture->pixelRegion().width, 2 * sharp->width());
        // Within the pixel of air that each keeps around its ink.
        EXPECT_NEAR(sharp->width(), plain->width(), 2);
        EXPECT_NEAR(sharp->height(), plain->height(), 2);
        EXPECT_NEAR(sharp->yOffset, plain->yOffset, 1);
        EXPECT_NEAR(sharp->xAdvance, plain->xAdvance, 0.5);
    }
    EXPECT_THROW(PartialBitmapFont::setPixelsPerPoint(0), std::invalid_argument);
}

// It keeps no copy of its atlas: after a lost context it draws the glyphs again, at its own resolution.
TEST_F(PartialBitmapFontTest, DrawsItsGlyphsAgainAfterALostContext) {
    FontStyle outlined{"std", 20};
    outlined.outline = true;
    PartialBitmapFont::setPixelsPerPoint(2);
    const auto font = PartialBitmapFont::createFont(outlined, "Wg");
    // Set back before the context is lost: a redraw that used the current setting and not the
    // font's own would give other pixels than the first reading.
    PartialBitmapFont::setPixelsPerPoint(1);
    const auto& texture = font->texture()->gpu();
    EXPECT_FALSE(texture->keepsSource());
    const Bitmap before = texture->read();
    GpuTexture::restoreAll();
    EXPECT_EQ(texture->read(), before);
}

TEST_F(PartialBitmapFontTest, TraditionalChineseDrawsStdFacesWithTheCjkFace) {
    bool bold = false;
    const auto japanese = PartialBitmapFont::facesOf("std_bold", bold);
    ASSERT_EQ(japanese.size(), 2U);
    EXPECT_NE(japanese[0].find("Mplus2-ExtraBold.otf"), std::string::npos);
    EXPECT_NE(japanese[1].find("NotoSansCJK-Bold.ttc"), std::string::npos);

    // Switches the language between two calls with the same style name, so the different face
    // lists can only come from the language. The num1 style below keeps its own face in spite of
    // it.
    VeskGlobal::setLang("zh-TW");
    const auto chinese = PartialBitmapFont::facesOf("std_bold", bold);
    ASSERT_EQ(chinese.size(), 1U);
    EXPECT_NE(chinese[0].find("NotoSansCJK-Bold.ttc"), std::string::npos);
    bool thin = false;
    EXPECT_NE(PartialBitmapFont::facesOf("std_thin", thin)[0].find("NotoSansCJK-Regular.ttc"),
              std::string::npos);
    EXPECT_NE(PartialBitmapFont::facesOf("num1", thin)[0].find("Mplus2-Black.otf"), std::string::npos);
    EXPECT_TRUE(GlyphRasterizer::hasGlyph(chinese[0], U'擇'));
}

TEST_F(PartialBitmapFontTest, FacesSitOnOneBaselineAndAFaceLackingAGlyphFallsBack) {
    bool bold = false;
    const auto faces = PartialBitmapFont::facesOf("std", bold);
    const auto latin = GlyphRasterizer::render("H", faces, 40);
    const auto chinese = GlyphRasterizer::render("擇", faces, 40);
    EXPECT_TRUE(chinese.complete);
    EXPECT_EQ(latin.baseline, chinese.baseline);
    // The baseline depends on the size alone, not on the face that supplied the glyph, so mixed
    // text lines up.
    EXPECT_EQ(latin.baseline, std::round((GlyphRasterizer::EM_TOP + GlyphRasterizer::EM_ASCENT) * 40));
    // "H" stands on the baseline: its lowest ink row is just above it.
    int lowest = -1;
    for (int y = 0; y < latin.bitmap.height(); ++y) {
        for (int x = 0; x < latin.bitmap.width(); ++x) {
            // The top byte is alpha, and only pixels more than about half opaque count, which
            // leaves out the soft fringe. Rows run downwards, so the last match is the lowest;
            // with no ink at all the value stays -1 and the check fails.
            if (latin.bitmap.pixel(x, y) >> 24 > 0x80) lowest = y;
        }
    }
    EXPECT_NEAR(lowest, latin.baseline - 1, 1);
    // A character that no face has, here a private-use one, is reported through the flag, while a
    // font file that cannot be opened throws.
    EXPECT_FALSE(GlyphRasterizer::render("\U0010FFFD", faces, 20).complete);
    EXPECT_THROW(GlyphRasterizer::render("a", {"/nonexistent.otf"}, 20), std::runtime_error);
}

}  // namespace
}  // namespace zubrix
