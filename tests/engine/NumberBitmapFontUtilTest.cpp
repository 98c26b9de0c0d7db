/*
 * Checks that text is turned into digit images from a bitmap font that is put together on demand.
 * The fixture stores a font description in the package and binds a matching texture, and a first
 * request is answered only after settle() has let the description load. Later requests for the
 * same font are answered at once, until dispose() drops it.
 */
#include <string>
#include <vector>

#include <fmt/core.h>

#include "TextureFixture.h"
#include "engine/AppAssetMediator.h"
#include "engine/NumberBitmapFontUtil.h"
#include "platform/display/AssetManager.h"
#include "platform/display/BitmapFont.h"
#include "platform/display/Image.h"

namespace zubrix {
namespace {

using Digits = NumberBitmapFontUtil;

// Digits of the countdown font: "0" is 1 point wide, "1" 2 points, and so on, side by side.
struct NumberBitmapFontUtilTest : TextureTest {
    void SetUp() override {
        TextureTest::SetUp();
        std::string chars;
        int x = 0;
        // Widths run from 1 to 10, so a glyph's width tells which digit it is. The start is the
        // sum of the widths before it: "0" is at 0, "1" at 1, "2" at 3.
        for (int digit = 0; digit < 10; ++digit) {
            chars += fmt::format(R"(<char id="{}" x="{}" y="0" width="{}" height="4" xadvance="{}"/>)",
                                 '0' + digit, x, digit + 1, digit + 1);
            x += digit + 1;
        }
        putPackage(Digits::FONT_CONFIG_PATH,
                   R"(<font><info face="countdown" size="4"/><common lineHeight="4" base="4"/><chars>)" +
                       chars + "</chars></font>");
        const auto assets = make<AssetManager>();
        // After the loop x is the sum of the ten widths, 55, so the texture is just wide enough
        // for the row.
        assets->addTexture(Digits::CRANE_COUNTDOWN.name, Texture::fromBitmap(Bitmap(x, 4, PACKAGED)));
        ToolkitServices services;
        services.assets = std::make_shared<AppAssetMediator>(assets);
        VeskGlobal::bind(std::move(services));
    }

    // Turns images into numbers that can be compared, as a width is always one more than its
    // digit.
    static std::vector<double> widthsOf(const std::vector<Ref<Image>>& images) {
        std::vector<double> widths;
        for (const auto& image : images) widths.push_back(image->width());
        return widths;
    }
};

TEST_F(NumberBitmapFontUtilTest, DigitImagesAreTheGlyphsOfTheirCodesOnceTheDescriptionHasArrived) {
    std::vector<std::vector<Ref<Image>>> answers;
    const auto keep = [&](std::vector<Ref<Image>> images) { answers.push_back(std::move(images)); };
    Digits::getCharImages("12", Digits::CRANE_COUNTDOWN, keep);
    EXPECT_TRUE(answers.empty()) << "the description is loaded first";
    settle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(widthsOf(answers[0]), (std::vector<double>{2, 3})) << "the glyphs of codes 49 and 50";

    // An empty text still gets its answer, with an empty list, so a caller waiting for the
    // callback is not left hanging.
    Digits::getCharImages("", Digits::CRANE_COUNTDOWN, keep);
    Digits::getCharImages("907", Digits::CRANE_COUNTDOWN, keep);
    ASSERT_EQ(answers.size(), 3u) << "a cached font answers inside the call";
    EXPECT_TRUE(answers[1].empty());
    EXPECT_EQ(widthsOf(answers[2]), (std::vector<double>{10, 1, 8}));

    // An offset moves every code: "1" + 1 is the glyph of "2".
    Digits::getCharImages("1", {Digits::CRANE_COUNTDOWN.name, 1}, keep);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(widthsOf(answers[3]), std::vector<double>{3});
}

TEST_F(NumberBitmapFontUtilTest, DisposeForgetsTheFontsButLeavesTheirImagesDrawable) {
    Ref<BitmapFont> first, second;
    Digits::getBitmapFont(Digits::CRANE_COUNTDOWN, [&](Ref<BitmapFont> font) { first = font; });
    settle();
    ASSERT_TRUE(first);
    std::vector<Ref<Image>> images;
    // No settle() is needed, as the font is already there; the image must exist before dispose()
    // is called.
    Digits::getCharImages("5", Digits::CRANE_COUNTDOWN, [&](auto answer) { images = answer; });
    Digits::dispose();
    Digits::getBitmapFont(Digits::CRANE_COUNTDOWN, [&](Ref<BitmapFont> font) { second = font; });
    settle();
    ASSERT_TRUE(second);
    // The old font is still held in first, so the new one cannot land at the same address and pass
    // for it.
    EXPECT_NE(second, first) << "built anew";
    ASSERT_EQ(images.size(), 1u);
    EXPECT_FALSE(images[0]->texture()->isDisposed());
}

TEST_F(NumberBitmapFontUtilTest, WithoutItsTextureOrDescriptionAFontIsNone) {
    Ref<BitmapFont> font = nullptr;
    // The font is null from the start, so a flag is needed to tell a null answer from no answer.
    bool answered = false;
    Digits::getBitmapFont({"assets0@missing", 0}, [&](Ref<BitmapFont> answer) {
        answered = true;
        font = answer;
    });
    settle();
    EXPECT_TRUE(answered);
    EXPECT_EQ(font, nullptr);

    // The font, the file and the loaded resources all have to go, or the description could still
    // come from an earlier request.
    Digits::dispose();
    Files::remove(Folders::package() + "/" + Digits::FONT_CONFIG_PATH);
    RsrcManager::clearCache();
    // Starts with one entry, so that an empty list at the end proves that the callback ran.
    std::vector<Ref<Image>> images{nullptr};
    Digits::getCharImages("1", Digits::CRANE_COUNTDOWN, [&](auto answer) { images = answer; });
    settle();
    EXPECT_TRUE(images.empty());
}

}  // namespace
}  // namespace zubrix
