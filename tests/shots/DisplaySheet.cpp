/*
 * Draws one sheet that tries out the display list's features side by side, then saves a screenshot
 * of it under each shot language. A small card bitmap made in code becomes one texture, which five
 * images share, each with its own grid and size. Everything hangs from a single sprite, whose
 * first child is the backdrop, so later children draw over it.
 */
#include <gtest/gtest.h>

#include "Shots.h"
#include "platform/display/BlendMode.h"
#include "platform/display/Display.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Folders.h"
#include "support/Harness.h"

namespace zubrix {
namespace {

// A rounded card with a soft top, drawn in code: what 9-slicing and filters are tried on.
Bitmap card() {
    constexpr int SIZE = 48;
    constexpr int RADIUS = 16;
    Bitmap bitmap(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Distance past the nearest corner centre, zero along the straight middle. At x = 0 it
            // is 16, at x = 47 also 16, so pixel (0, 0) gives 512 > 256 and is skipped, while (0,
            // 16) gives exactly 256 and is drawn.
            const int dx = std::max({RADIUS - x, x - (SIZE - 1 - RADIUS), 0});
            const int dy = std::max({RADIUS - y, y - (SIZE - 1 - RADIUS), 0});
            if (dx * dx + dy * dy > RADIUS * RADIUS) continue;
            // The lighter band ends at row 16, where the rounding and the slice grids' top row
            // also end, so changing SIZE or RADIUS means changing those grids too.
            const std::uint32_t shade = y < SIZE / 3 ? 0xFFFFAB91 : 0xFFFF8A65;
            bitmap.setPixel(x, y, shade);
        }
    }
    return bitmap;
}

// Hands back the base type, so setters of the derived class must be called before this.
Ref<DisplayObject> placed(Ref<DisplayObject> object, double x, double y) {
    object->setPosition(x, y);
    return object;
}

TEST(Shots, DisplaySheet) {
    ZUBRIX_SHOTS_ON_DESIGN_SCREEN_ONLY();
    Folders::setPackage(testing::TempDir());
    Harness app;
    const auto sheet = make<Sprite>();
    app.display().stage()->addChild(sheet);
    // Over the boot's loading pop-up, so that the sheet shows its own drawing alone.
    const auto& stage = *app.display().stage();
    sheet->addChild(make<Quad>(stage.stageWidth(), stage.stageHeight(), 0xFFF6E9));

    const auto gradient = make<Quad>(560, 120);
    gradient->setVertexColor(0, 0xFF8A65);
    gradient->setVertexColor(1, 0xFFC83D);
    gradient->setVertexColor(2, 0xFF5722);
    gradient->setVertexColor(3, 0x4DD0B1);
    sheet->addChild(placed(gradient, 40, 40));

    const auto texture = Texture::fromBitmap(card());
    const auto stretched = make<Image>(texture);
    stretched->setScale9Grid(Rectangle{16, 16, 16, 16});
    stretched->setLocalSize(260, 140);
    sheet->addChild(placed(stretched, 40, 200));

    const auto glowing = make<Image>(texture);
    glowing->setScale9Grid(Rectangle{16, 16, 16, 16});
    glowing->setLocalSize(200, 140);
    glowing->setFilter(make<GlowFilter>(0xFFC83D, 1, 8, 2));
    sheet->addChild(placed(glowing, 380, 200));

    const auto shadowed = make<Image>(texture);
    shadowed->setScale9Grid(Rectangle{16, 16, 16, 16});
    shadowed->setLocalSize(260, 140);
    shadowed->setFilter(make<DropShadowFilter>(8, 0.785, 0x6C2813, 0.5, 4));
    sheet->addChild(placed(shadowed, 40, 400));

    for (int i = 0; i < 3; ++i) {
        const auto light = make<Quad>(120, 120, i == 0 ? 0xFF0000 : i == 1 ? 0x00FF00 : 0x0000FF);
        light->setBlendMode(BlendMode::Add);
        light->setAlpha(0.8);
        // The squares start 50 apart and are 120 wide, so all three overlap at x 460 to 480, y 460
        // to 520.
        sheet->addChild(placed(light, 360 + i * 50, 400 + (i == 1 ? 60 : 0)));
    }

    const auto tiled = make<Image>(texture);
    tiled->setTileGrid(Rectangle{0, 0, 48, 48});
    // Not a multiple of 48: 11 whole tiles leave 32 across, and 4 leave 8 down, which exercises
    // partial tiles.
    tiled->setLocalSize(560, 200);
    tiled->setAlpha(0.6);
    sheet->addChild(placed(tiled, 40, 640));

    const auto masked = make<Quad>(560, 200, 0x4DD0B1);
    const auto window = make<Image>(texture);
    window->setScale9Grid(Rectangle{16, 16, 16, 16});
    window->setLocalSize(400, 160);
    window->setPosition(80, 20);
    // The window is never added to the sheet; it serves only as the mask.
    masked->setMask(window);
    sheet->addChild(placed(masked, 40, 880));

    const auto picture = app.screenshot();
    // This point lies outside the shapes, which start at 40, so it shows the backdrop.
    EXPECT_EQ(picture.pixel(20, 20) & 0xFFFFFF, 0xFFF6E9u);
    for (const auto language : Shots::LANGUAGES) Shots::save(picture, language, "display-sheet");
}

}  // namespace
}  // namespace zubrix
