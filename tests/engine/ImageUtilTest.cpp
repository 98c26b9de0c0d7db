/*
 * Checks the pictures that ImageUtil makes from display trees and bitmaps. Snapshots leave dynamic
 * objects out and list them with their placement, and the draw cache uses that list to draw them
 * over the snapshot. The first two tests share the tree that the fixture builds; the texture copy
 * test builds its own on a real display, and the outline test works on plain bitmaps. Pixels are
 * compared by channel wherever blending makes the exact value uncertain.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ImageUtil.h"
#include "platform/display/Button.h"
#include "platform/display/Display.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/OffscreenWindow.h"

namespace zubrix {
namespace {

constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t GREEN = 0x00FF00;
constexpr std::uint32_t BLUE = 0x0000FF;

// Takes one 8-bit channel out of a pixel: shift 24 is alpha, 16 red, 8 green and 0 blue. For
// 0xFF0000FF, shift 0 gives 255 and shift 16 gives 0.
int channel(std::uint32_t argb, int shift) {
    return static_cast<int>(argb >> shift & 0xFF);
}

Ref<Quad> quadAt(double x, double y, double width, double height, std::uint32_t color) {
    auto quad = make<Quad>(width, height, color);
    quad->setPosition(x, y);
    return quad;
}

// Draws a snapshot the way a cached button does.
class CachedView : public DisplayObject {
public:
    CachedView(Ref<Image> cache, std::vector<ImageUtil::DynamicEntry> entries)
        : cache(std::move(cache)), entries(std::move(entries)) {}
    // The list goes in by pointer next to the snapshot, so an empty list draws the snapshot alone.
    void render(Painter& painter) override { ImageUtil::renderDrawCache(painter, 1, *cache, &entries); }

    Ref<Image> cache;
    std::vector<ImageUtil::DynamicEntry> entries;
};

// A root of a red quad, a hidden dynamic quad and, at (10, 0) and half alpha, a sprite of a green quad
// 10.7 points wide with a blue button over its right part.
struct ImageUtilTest : OffscreenWindowTest {
    Ref<Sprite> root = make<Sprite>();
    Ref<Sprite> inner = make<Sprite>();
    Ref<Button> button;
    Ref<Quad> hidden = quadAt(0, 0, 2, 2, BLUE);

    void SetUp() override {
        OffscreenWindowTest::SetUp();
        button = make<Button>(Texture::fromBitmap(Bitmap(4, 4, 0xFF000000 | BLUE)));
        root->addChild(quadAt(0, 0, 10, 10, RED));
        hidden->setDynamic(true);
        hidden->setVisible(false);
        root->addChild(hidden);
        inner->setX(10);
        inner->setAlpha(0.5);
        inner->addChild(quadAt(0, 0, 10.7, 10, GREEN));
        // Within the root the button covers x from 16 to 20 and y from 2 to 6, because its sprite
        // stands at x 10. The tests probe pixel (17, 4), which lies inside that area and also over
        // the green quad.
        button->setPosition(6, 2);
        inner->addChild(button);
        root->addChild(inner);
        // The root is flagged as well, to show that the flag counts for descendants and not for
        // the object being drawn.
        root->setDynamic(true);
    }
};

TEST_F(ImageUtilTest, ASnapshotLeavesDynamicObjectsOutListsThemAndShowsThemAfterwards) {
    std::vector<ImageUtil::DynamicEntry> entries;
    // With zero for width and height, the size comes from the tree: 10 for the sprite's place plus
    // 10.7 for the green quad.
    const Bitmap shot = ImageUtil::convertToBitmapData(*root, 0, 0, &entries);
    EXPECT_EQ(shot.width(), 20) << "the width of 20.7 points, cut";
    EXPECT_EQ(shot.height(), 10);
    EXPECT_EQ(channel(shot.pixel(3, 3), 16), 0xFF) << "the root's own dynamic flag does not hide it";
    EXPECT_EQ(channel(shot.pixel(1, 1), 0), 0) << "the hidden dynamic quad is left out";
    EXPECT_EQ(channel(shot.pixel(17, 4), 0), 0) << "the button is left out";
    // Half of 255 is 127.5, so rounding may land on either side of 0x80.
    EXPECT_NEAR(channel(shot.pixel(17, 4), 24), 0x80, 3) << "the green below it stays, at half alpha";

    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].obj, hidden);
    EXPECT_EQ(entries[1].obj, button);
    // The button has no alpha of its own here, so the entry's value is that of its parent sprite.
    // The matrix likewise adds up the parents' places: 10 + 6 is 16.
    EXPECT_EQ(entries[1].alpha, 0.5);
    EXPECT_EQ(entries[1].matrix.tx, 16);
    EXPECT_EQ(entries[1].matrix.ty, 2);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(hidden->isVisible()) << "a dynamic object ends visible, whatever it was before";

    // Without a list, the tree is walked again to show them.
    hidden->setVisible(false);
    // The picture is thrown away, since what counts is the visibility that the call leaves behind.
    ImageUtil::convertToBitmapData(*root, 20, 10);
    EXPECT_TRUE(hidden->isVisible());
}

TEST_F(ImageUtilTest, TheDrawCacheDrawsTheListedObjectsLiveAboveTheSnapshot) {
    std::vector<ImageUtil::DynamicEntry> entries;
    const auto cache =
        make<Image>(Texture::fromBitmap(ImageUtil::convertToBitmapData(*root, 0, 0, &entries)));
    // The hidden quad comes first in the tree and so in the list. Without its entry, the button is
    // the one object drawn live.
    entries.erase(entries.begin());
    const auto alone = make<CachedView>(cache, std::vector<ImageUtil::DynamicEntry>{});
    const auto cached = make<CachedView>(cache, entries);
    // Gives the comparison value: with no entries there is no blue at this pixel, so blue in the
    // next drawing must come from the list.
    EXPECT_EQ(channel(Display::drawToBitmap(*alone, 20, 10).pixel(17, 4), 0), 0);

    // The button moved since: the cached drawing keeps it where it stood.
    button->setPosition(0, 0);
    const Bitmap drawn = Display::drawToBitmap(*cached, 20, 10);
    EXPECT_GT(channel(drawn.pixel(17, 4), 0), 0x40) << "the button, at the alpha of its sprite";
    // At its present place the button would cover x from 10 to 14 and y from 0 to 4, this pixel
    // included. No blue here shows that the matrix in the entry was used.
    EXPECT_EQ(channel(drawn.pixel(11, 1), 0), 0);
    EXPECT_EQ(channel(drawn.pixel(3, 3), 16), 0xFF);
}

TEST_F(ImageUtilTest, ATextureCopyMovesDynamicObjectsOutAndRedrawsTheSourceAfterALostContext) {
    const auto display = Display::create(SIZE.width, SIZE.height);
    const auto source = make<Sprite>();
    // The offset makes a child's place in the source differ from its place on the stage: the live
    // quad is at 10 in one and 14 in the other.
    source->setPosition(4, 4);
    const auto picture = quadAt(0, 0, 8, 8, RED);
    source->addChild(picture);
    const auto live = quadAt(10, 0, 4, 4, BLUE);
    live->setDynamic(true);
    source->addChild(live);
    display->stage()->addChild(source);

    // The source must be on the stage by now, because the copy takes its size and the live quad's
    // position from there.
    const auto copy = ImageUtil::convertToTexture(source);
    ASSERT_EQ(copy->numChildren(), 2);
    EXPECT_EQ(copy->childAt(1), live);
    EXPECT_EQ(source->numChildren(), 1);
    EXPECT_EQ(live->x(), 14) << "at its stage position";
    EXPECT_EQ(live->y(), 4);
    const auto image = std::dynamic_pointer_cast<Image>(copy->childAt(0));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), SIZE.width) << "the stage's size";

    // With the source gone from the stage, what the capture shows can come from the copy alone.
    source->removeFromParent();
    display->stage()->addChild(copy);
    Bitmap shot = display->captureStage();
    EXPECT_EQ(shot.pixel(6, 6), 0xFF000000 | RED);
    EXPECT_EQ(shot.pixel(15, 5), 0xFF000000 | BLUE);

    // The recoloured quad is off the stage, so green can reach the capture only if the copy's
    // texture is drawn again from the source.
    picture->setColor(GREEN);
    display->restoreContext();
    display->requireRedraw();
    shot = display->captureStage();
    EXPECT_EQ(shot.pixel(6, 6), 0xFF000000 | GREEN) << "the source as it is now";
    EXPECT_EQ(shot.pixel(15, 5), 0xFF000000 | BLUE);
    display->dispose();
}

TEST_F(ImageUtilTest, AnOutlineHaloesTheShapeAndLeavesTheSourceAlone) {
    Bitmap source(16, 16);
    for (int y = 6; y < 10; ++y)
        for (int x = 6; x < 10; ++x) source.setPixel(x, y, 0xFF000000);
    const Bitmap before = source;
    // The filter returns a new bitmap of the same size, so the halo has to fit in the margin of
    // six pixels around the square.
    const Bitmap outlined = ImageUtil::makeOutlineFilterBitmapData(source, RED, 1, 4, 4);
    EXPECT_EQ(source, before);
    ASSERT_EQ(outlined.width(), 16);
    ASSERT_EQ(outlined.height(), 16);
    EXPECT_LT(channel(outlined.pixel(8, 8), 16), 0x20) << "the shape itself";
    // This pixel is two to the left of the square, which starts at x 6.
    const std::uint32_t halo = outlined.pixel(4, 8);
    EXPECT_GT(channel(halo, 24), 0x80);
    // The outline colour passed in has no green, so a high green value here can only come from
    // white.
    EXPECT_GT(channel(halo, 8), 0xA0) << "white close to the shape";
}

}  // namespace
}  // namespace zubrix
