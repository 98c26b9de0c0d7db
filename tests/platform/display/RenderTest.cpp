#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "platform/core/Guard.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/Display.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/GpuTexture.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextureAtlas.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/OffscreenWindow.h"

namespace zubrix {
namespace {

// Pictures are compared channel by channel, with room for the GPU's rounding.
void expectColor(std::uint32_t actual, std::uint32_t expected, int tolerance = 3) {
    for (int shift : {24, 16, 8, 0}) {
        const int a = static_cast<int>(actual >> shift & 0xFF);
        const int e = static_cast<int>(expected >> shift & 0xFF);
        EXPECT_NEAR(a, e, tolerance) << std::hex << "0x" << actual << " is not 0x" << expected;
    }
}

// A window-sized display whose stage has one point per pixel.
struct RenderTest : OffscreenWindowTest {
    Ref<Display> display;

    void SetUp() override {
        OffscreenWindowTest::SetUp();
        display = Display::create(SIZE.width, SIZE.height);
    }

    Ref<Quad> addQuad(double x, double y, double width, double height, std::uint32_t color) {
        auto quad = make<Quad>(width, height, color);
        quad->setPosition(x, y);
        display->stage()->addChild(quad);
        return quad;
    }
};

TEST_F(RenderTest, ColoursBlendPremultipliedAndAddBrightens) {
    display->stage()->setColor(0x0000FF);
    addQuad(0, 0, 10, 10, 0xFF0000)->setAlpha(0.5);
    addQuad(10, 0, 10, 10, 0x00FF00)->setBlendMode(BlendMode::Add);

    // A half-transparent picture over white keeps its own colour at its edges, with no dark fringe.
    Bitmap picture(1, 1, 0x80FF0000);
    const auto texture = Texture::fromBitmap(picture);
    auto image = make<Image>(texture);
    image->setPosition(20, 0);
    image->setScale(10);
    addQuad(20, 0, 10, 10, 0xFFFFFF);
    display->stage()->addChild(image);

    const Bitmap shot = display->captureStage();
    expectColor(shot.pixel(5, 5), 0xFF80007F);
    expectColor(shot.pixel(15, 5), 0xFF00FFFF);
    expectColor(shot.pixel(25, 5), 0xFFFF7F7F);
    expectColor(shot.pixel(40, 40), 0xFF0000FF);
    // The texture reads back as it was given.
    expectColor(texture->toBitmap().pixel(0, 0), 0x80FF0000);
}

TEST_F(RenderTest, ADisposedTextureShowsNothingIsReportedOnceAndKeepsItsNameWhileHeld) {
    std::vector<std::string> reports;
    addErrorReporter([&](const std::exception& error) { reports.emplace_back(error.what()); });
    auto panel = make<Sprite>();
    panel->setName("panel");
    display->stage()->addChild(panel);
    panel->addChild(make<Quad>(1, 1, 0xFFFFFF));
    const auto texture = Texture::fromBitmap(Bitmap(1, 1, 0xFFFF0000));
    auto image = make<Image>(texture);
    image->setScale(10);
    panel->addChild(image);
    expectColor(display->captureStage().pixel(5, 5), 0xFFFF0000);
    const unsigned name = texture->gpu()->name();

    disposeAsOwner(*texture);
    // Another picture made while the image still holds the dead one never takes its name, which would
    // show the new picture in the old one's place.
    const auto next = Texture::fromBitmap(Bitmap(1, 1, 0xFF00FF00));
    EXPECT_NE(next->gpu()->name(), name);
    expectColor(display->captureStage().pixel(5, 5), 0xFF000000);
    display->captureStage();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front(), "a disposed texture is drawn by (root)/panel/#1");
}

TEST_F(RenderTest, NineSlicesKeepTheCornersAndStretchTheRest) {
    // 3 x 3 cells of 2 pixels: red corners, green edges, a blue centre.
    Bitmap cells(6, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const int edges = (x / 2 == 1 ? 0 : 1) + (y / 2 == 1 ? 0 : 1);
            cells.setPixel(x, y, edges == 2 ? 0xFFFF0000 : edges == 1 ? 0xFF00FF00 : 0xFF0000FF);
        }
    }
    auto image = make<Image>(Texture::fromBitmap(cells, 1, false));
    image->setScale9Grid(Rectangle{2, 2, 2, 2});
    image->setWidth(40);
    image->setHeight(30);
    display->stage()->addChild(image);

    const Bitmap shot = display->captureStage();
    constexpr std::uint32_t CORNER = 0xFFFF0000, EDGE = 0xFF00FF00, CENTRE = 0xFF0000FF;
    const struct {
        int x, y;
        std::uint32_t color;
    } probes[] = {{0, 0, CORNER}, {1, 1, CORNER},   {39, 29, CORNER}, {38, 0, CORNER},
                  {2, 1, EDGE},   {37, 1, EDGE},    {20, 0, EDGE},    {0, 15, EDGE},
                  {2, 2, CENTRE}, {20, 15, CENTRE}, {37, 27, CENTRE}};
    for (const auto& probe : probes) {
        SCOPED_TRACE(testing::Message() << probe.x << "," << probe.y);
        expectColor(shot.pixel(probe.x, probe.y), probe.color);
    }
    expectColor(shot.pixel(40, 15), 0xFF000000);

    // A hollow one leaves the centre out: what lies under it shows, and a pulse of its alpha draws the band
    // again, not the inside.
    image->setHollow(true);
    const Bitmap hollow = display->captureStage();
    for (const auto& probe : probes) {
        SCOPED_TRACE(testing::Message() << probe.x << "," << probe.y);
        expectColor(hollow.pixel(probe.x, probe.y), probe.color == CENTRE ? 0xFF000000 : probe.color);
    }
    image->setWidth(SIZE.width);
    image->setHeight(SIZE.height);
    ASSERT_TRUE(display->render());
    image->setAlpha(0.5);
    ASSERT_TRUE(display->render());
    ASSERT_FALSE(display->redrawnAreas().empty());
    for (const auto& area : display->redrawnAreas()) {
        EXPECT_TRUE(area.intersected(Rectangle{4, 4, SIZE.width - 8.0, SIZE.height - 8.0}).isEmpty())
            << area.x << ", " << area.y << " " << area.width << " x " << area.height;
    }
}

TEST_F(RenderTest, TilesRepeatAtTheTexturesSizeOnTheParentFromTheGridsOffset) {
    Bitmap pair(2, 1);
    pair.setPixel(0, 0, 0xFFFF0000);
    pair.setPixel(1, 0, 0xFF00FF00);
    auto image = make<Image>(Texture::fromBitmap(pair, 1, false));
    image->setTileGrid(Rectangle{1, 0, 0, 0});
    image->setWidth(8);
    image->setHeight(2);
    display->stage()->addChild(image);

    const Bitmap shot = display->captureStage();
    for (int x = 0; x < 8; ++x) {
        SCOPED_TRACE(x);
        expectColor(shot.pixel(x, 1), x % 2 ? 0xFFFF0000 : 0xFF00FF00);
    }
    expectColor(shot.pixel(8, 1), 0xFF000000);
}

TEST_F(RenderTest, MasksAndClipsLimitWhatShows) {
    const auto masked = make<Sprite>();
    masked->addChild(make<Quad>(20, 20, 0xFF0000));
    auto mask = make<Quad>(10, 10);
    mask->setPosition(5, 5);
    masked->setMask(mask);
    const auto inverted = make<Sprite>();
    inverted->setX(30);
    inverted->addChild(make<Quad>(20, 20, 0x00FF00));
    inverted->setMask(make<Quad>(10, 10), true);
    const auto clipped = make<Sprite>();
    clipped->setY(30);
    clipped->addChild(make<Quad>(20, 20, 0x0000FF));
    clipped->setClipRect(Rectangle{0, 0, 8, 8});
    for (const auto& sprite : {masked, inverted, clipped}) display->stage()->addChild(sprite);

    const Bitmap shot = display->captureStage();
    expectColor(shot.pixel(7, 7), 0xFFFF0000);
    expectColor(shot.pixel(2, 2), 0xFF000000);
    expectColor(shot.pixel(16, 16), 0xFF000000);
    expectColor(shot.pixel(32, 2), 0xFF000000);
    expectColor(shot.pixel(45, 15), 0xFF00FF00);
    expectColor(shot.pixel(4, 34), 0xFF0000FF);
    expectColor(shot.pixel(12, 34), 0xFF000000);
}

TEST_F(RenderTest, ARenderTextureKeepsWhatWasDrawnAndRedrawsAfterTheContextReturns) {
    const auto target = RenderTexture::create(20, 20);
    auto quad = make<Quad>(10, 10, 0xFFFF00);
    quad->setPosition(5, 5);
    target->draw(*quad);
    // A matrix stands in for the object's own placement.
    target->draw(*quad, Matrix::translation(0, 15));
    int restorations = 0;
    target->setRestoreHandler([&] {
        ++restorations;
        target->draw(*quad);
    });
    auto image = make<Image>(target);
    image->setX(10);
    display->stage()->addChild(image);
    // A texture made from a picture keeps it, and brings it back by itself.
    auto picture = make<Image>(Texture::fromBitmap(Bitmap(4, 4, 0xFF00FFFF)));
    picture->setPosition(40, 0);
    display->stage()->addChild(picture);
    // A decoded picture comes back from its file; one uploaded over it since, as it is now.
    const Bytes magenta = Bitmap(4, 4, 0xFFFF00FF).encodePng();
    auto decoded = make<Image>(Texture::fromBitmap(Bitmap::decode(magenta)));
    decoded->setPosition(40, 10);
    display->stage()->addChild(decoded);
    auto replaced = make<Image>(Texture::fromBitmap(Bitmap::decode(magenta)));
    replaced->texture()->gpu()->upload(Bitmap(4, 4, 0xFF0000FF));
    replaced->setPosition(40, 20);
    display->stage()->addChild(replaced);

    Bitmap shot = display->captureStage();
    expectColor(shot.pixel(20, 10), 0xFFFFFF00);
    expectColor(shot.pixel(12, 17), 0xFFFFFF00);
    expectColor(shot.pixel(12, 12), 0xFF000000);

    display->restoreContext();
    EXPECT_EQ(restorations, 1);
    shot = display->captureStage();
    expectColor(shot.pixel(20, 10), 0xFFFFFF00);
    expectColor(shot.pixel(12, 17), 0xFF000000);
    expectColor(shot.pixel(41, 1), 0xFF00FFFF);
    expectColor(shot.pixel(41, 11), 0xFFFF00FF);
    expectColor(shot.pixel(41, 21), 0xFF0000FF);
}

TEST_F(RenderTest, FiltersGlowAroundAndRecolour) {
    auto glowing = addQuad(10, 10, 10, 10, 0xFF0000);
    glowing->setFilter(make<GlowFilter>(0x00FF00, 1, 4, 2));
    auto inverted = addQuad(40, 10, 10, 10, 0xFF0000);
    auto matrix = make<ColorMatrixFilter>();
    matrix->invert();
    inverted->setFilter(matrix);

    auto shadowed = addQuad(10, 30, 10, 10, 0xFF0000);
    shadowed->setScale(0.5);
    shadowed->setFilter(make<DropShadowFilter>(8, 0, 0x0000FF, 1, 0.5));

    const Bitmap shot = display->captureStage();
    expectColor(shot.pixel(15, 15), 0xFFFF0000);
    // The shadow lies 8 points of the object to its right, 4 on the stage.
    expectColor(shot.pixel(12, 32), 0xFFFF0000);
    expectColor(shot.pixel(17, 32), 0xFF0000FF, 40);
    expectColor(shot.pixel(8, 32), 0xFF000000);
    const std::uint32_t halo = shot.pixel(8, 15);
    EXPECT_GT(halo >> 8 & 0xFF, 0x30u);
    EXPECT_EQ(halo >> 16 & 0xFF, 0u);
    expectColor(shot.pixel(2, 15), 0xFF000000);
    expectColor(shot.pixel(45, 15), 0xFF00FFFF);
}

TEST_F(RenderTest, AFrameThatDrawsNoFilterLetsGoOfTheTexturesThatFiltersDrewInto) {
    auto glowing = addQuad(10, 10, 10, 10, 0xFF0000);
    glowing->setFilter(make<GlowFilter>(0x00FF00, 1, 4, 2));
    ASSERT_TRUE(display->render());
    const auto withFilter = GpuTexture::describeLive().size();
    display->requireRedraw();
    ASSERT_TRUE(display->render());
    EXPECT_EQ(GpuTexture::describeLive().size(), withFilter) << "a filter on the screen keeps them";

    glowing->setFilter(nullptr);
    display->requireRedraw();
    ASSERT_TRUE(display->render());
    EXPECT_LT(GpuTexture::describeLive().size(), withFilter);
}

// A still screen under a blur costs one blur, not one a frame.
TEST_F(RenderTest, AStillObjectIsFilteredOnceAndAgainWhenItOrItsFilterChanges) {
    struct CountingGlow : GlowFilter {
        using GlowFilter::GlowFilter;
        int passes = 0;
        std::vector<Layer> process(const Ref<GpuTexture>& source, double pixelsPerPoint) override {
            ++passes;
            return GlowFilter::process(source, pixelsPerPoint);
        }
    };
    const auto glow = make<CountingGlow>(0x00FF00, 1, 4, 2);
    auto panel = make<Sprite>();
    display->stage()->addChild(panel);
    auto glowing = make<Quad>(10, 10, 0xFF0000);
    glowing->setPosition(10, 10);
    panel->addChild(glowing);
    panel->setFilter(glow);
    addQuad(40, 0, 10, 10, 0xFFFFFF);
    ASSERT_TRUE(display->render());
    display->stage()->childAt(1)->setX(41);
    ASSERT_TRUE(display->render());
    EXPECT_EQ(glow->passes, 1) << "nothing under the filter moved";

    glowing->setColor(0x0000FF);
    expectColor(display->captureStage().pixel(15, 15), 0xFF0000FF);
    EXPECT_EQ(glow->passes, 2) << "a child changed";
    glow->setColor(0xFF0000);
    EXPECT_GT(display->captureStage().pixel(8, 15) >> 16 & 0xFF, 0x30u) << "the halo takes the new colour";
    EXPECT_EQ(glow->passes, 3);

    // Pictures: one elsewhere that changes, as one loading under a blurred screen, and one that the filter
    // draws.
    const auto elsewhere = Texture::fromBitmap(Bitmap(1, 1, 0xFFFF0000));
    display->stage()->addChild(make<Image>(elsewhere));
    const auto filtered = Texture::fromBitmap(Bitmap(1, 1, 0xFFFF0000));
    auto picture = make<Image>(filtered);
    picture->setPosition(30, 10);
    panel->addChild(picture);
    ASSERT_TRUE(display->render());
    EXPECT_EQ(glow->passes, 4);
    elsewhere->gpu()->upload(Bitmap(1, 1, 0xFF00FF00));
    ASSERT_TRUE(display->render());
    EXPECT_EQ(glow->passes, 4) << "a picture outside the filter changed";
    filtered->gpu()->upload(Bitmap(1, 1, 0xFF0000FF));
    expectColor(display->captureStage().pixel(30, 10), 0xFF0000FF);
    EXPECT_EQ(glow->passes, 5) << "a picture that the filter draws changed";
}

// Counts the objects that it filters, and passes them on unchanged.
struct CountingFilter : ColorMatrixFilter {
    int passes = 0;
    std::vector<Layer> process(const Ref<GpuTexture>& source, double pixelsPerPoint) override {
        ++passes;
        return ColorMatrixFilter::process(source, pixelsPerPoint);
    }
};

// What lies under an opaque layer over the whole stage is neither filtered nor drawn, and its changes draw
// no frame; a layer that lets any of it through hides nothing.
TEST_F(RenderTest, AnOpaqueLayerOverTheWholeStageHidesTheTreeUnderIt) {
    Bitmap translucentPixel(2, 2, 0xFFFFFFFF);
    translucentPixel.setPixel(1, 1, 0xFEFFFFFF);
    const struct {
        const char* layer;
        std::function<Ref<DisplayObject>()> make;
        bool hides;
    } cases[] = {
        {"a plain quad", [] { return make<Quad>(SIZE.width, SIZE.height, 0x102030); }, true},
        {"an opaque picture",
         [] {
             auto image = make<Image>(Texture::fromBitmap(Bitmap(2, 2, 0xFF102030)));
             image->setScale(SIZE.width);
             return Ref<DisplayObject>(image);
         },
         true},
        {"a picture with a translucent pixel",
         [&] {
             auto image = make<Image>(Texture::fromBitmap(translucentPixel));
             image->setScale(SIZE.width);
             return Ref<DisplayObject>(image);
         },
         false},
        {"a quad of alpha 0.99",
         [] {
             auto quad = make<Quad>(SIZE.width, SIZE.height);
             quad->setAlpha(0.99);
             return Ref<DisplayObject>(quad);
         },
         false},
        {"a quad that multiplies",
         [] {
             auto quad = make<Quad>(SIZE.width, SIZE.height);
             quad->setBlendMode(BlendMode::Multiply);
             return Ref<DisplayObject>(quad);
         },
         false},
        {"a quad a point short", [] { return make<Quad>(SIZE.width, SIZE.height - 1); }, false},
        {"a quad in a clipped sprite",
         [] {
             auto clipped = make<Sprite>();
             clipped->setClipRect(Rectangle{0, 0, 10, 10});
             clipped->addChild(make<Quad>(SIZE.width, SIZE.height));
             return Ref<DisplayObject>(clipped);
         },
         false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.layer);
        display = Display::create(SIZE.width, SIZE.height);
        const auto filter = make<CountingFilter>();
        auto under = addQuad(5, 5, 10, 10, 0xFF0000);
        under->setFilter(filter);
        // The cover stands inside a container, as a dialog's backdrop does.
        auto dialog = make<Sprite>();
        dialog->addChild(each.make());
        dialog->addChild(make<Quad>(4, 4, 0x00FF00));
        display->stage()->addChild(dialog);
        ASSERT_TRUE(display->render());
        EXPECT_EQ(filter->passes, each.hides ? 0 : 1);
        if (each.hides) {
            EXPECT_LE(display->drawCalls(), 2) << "the cover and what is over it";
        }
        expectColor(display->shownPicture().pixel(1, 1), 0xFF00FF00);
        expectColor(display->shownPicture().pixel(30, 30), display->captureStage().pixel(30, 30));

        under->setX(6);
        EXPECT_EQ(display->render(), !each.hides);
        EXPECT_EQ(display->drawCalls() == 0, each.hides);
    }
}

// After a frame whose quads change here and there, the window shows what a whole frame would, and only the
// area of what changed was drawn again.
TEST_F(RenderTest, AFrameDrawsAgainOnlyTheAreaThatChanged) {
    Bitmap gradient(SIZE.width, SIZE.height);
    for (int y = 0; y < SIZE.height; ++y)
        for (int x = 0; x < SIZE.width; ++x)
            gradient.setPixel(x, y, 0xFF000000 | std::uint32_t(x * 4) << 16 | std::uint32_t(y * 5) << 8);
    display->stage()->addChild(make<Image>(Texture::fromBitmap(gradient)));
    auto spinner = addQuad(2, 2, 6, 6, 0xFFFFFF);
    auto lower = addQuad(30, 20, 10, 10, 0xFF0000);
    auto upper = addQuad(34, 24, 10, 10, 0x0000FF);
    upper->setAlpha(0.5);
    Bitmap dot(2, 2, 0xFF00FF00);
    const auto dotTexture = GpuTexture::fromBitmap(dot);
    auto shown = make<Image>(make<Texture>(dotTexture, Rectangle{0, 0, 2, 2}, std::nullopt, 1, false));
    shown->setPosition(50, 4);
    display->stage()->addChild(shown);
    auto masked = addQuad(10, 30, 12, 12, 0xFFFF00);
    auto hole = make<Quad>(4, 4);
    hole->setPosition(4, 4);
    masked->setMask(hole, true);
    ASSERT_TRUE(display->render());
    ASSERT_EQ(display->redrawnAreas(),
              (std::vector{Rectangle{0, 0, double(SIZE.width), double(SIZE.height)}}));

    // Each area drawn again lies within the bounds of a change, give or take the pixel that rounds.
    const auto within = [](const Rectangle& area, const std::vector<Rectangle>& changed) {
        return std::any_of(changed.begin(), changed.end(), [&](const Rectangle& bounds) {
            return area.x >= bounds.x - 2 && area.y >= bounds.y - 2 && area.right() <= bounds.right() + 2 &&
                   area.bottom() <= bounds.bottom() + 2;
        });
    };
    const struct {
        const char* change;
        std::function<void()> make;
        std::vector<Rectangle> bounds;
    } changes[] = {
        {"a small part moves", [&] { spinner->setRotation(0.3); }, {{0, 0, 10, 10}}},
        {"two overlapping parts swap places",
         [&] { display->stage()->swapChildren(lower.get(), upper.get()); },
         {{30, 20, 14, 14}}},
        {"a picture's pixels change", [&] { dotTexture->upload(Bitmap(2, 2, 0xFFFF00FF)); }, {{50, 4, 2, 2}}},
        {"a mask moves", [&] { hole->setX(6); }, {{14, 34, 6, 4}}},
        {"two parts far apart move",
         [&] {
             spinner->setRotation(0);
             upper->setY(25);
         },
         {{0, 0, 10, 10}, {30, 20, 14, 15}}},
    };
    for (const auto& each : changes) {
        SCOPED_TRACE(each.change);
        each.make();
        ASSERT_TRUE(display->render());
        ASSERT_FALSE(display->redrawnAreas().empty());
        for (const auto& area : display->redrawnAreas())
            EXPECT_TRUE(within(area, each.bounds))
                << area.x << ", " << area.y << " " << area.width << " x " << area.height;
        const Bitmap shot = display->shownPicture();
        const Bitmap whole = display->captureStage();
        int differing = 0;
        for (int y = 0; y < SIZE.height; ++y)
            for (int x = 0; x < SIZE.width; ++x) differing += shot.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
        EXPECT_EQ(differing, 0);
    }

    // A change undone within the frame draws nothing.
    spinner->setX(20);
    spinner->setX(2);
    EXPECT_FALSE(display->render());
    EXPECT_EQ(display->drawCalls(), 0);
    EXPECT_TRUE(display->redrawnAreas().empty());
}

TEST_F(RenderTest, ManySpritesOfOneAtlasTakeOneDrawCallAndAnUnchangedFrameNone) {
    Bitmap sheet(8, 8, 0xFFFFFFFF);
    const auto atlas = TextureAtlas::parse(Texture::fromBitmap(sheet), R"(<TextureAtlas imagePath="sheet.png">
        <SubTexture name="a" x="0" y="0" width="4" height="4"/>
        <SubTexture name="b" x="4" y="4" width="4" height="4"/>
    </TextureAtlas>)");
    const auto layer = make<Sprite>();
    display->stage()->addChild(layer);
    for (int i = 0; i < 5000; ++i) {
        auto image = make<Image>(atlas->texture(i % 2 ? "a" : "b"));
        image->setPosition(i % 60, i % 40);
        image->setRotation(i * 0.01);
        layer->addChild(image);
    }
    EXPECT_TRUE(display->render());
    EXPECT_EQ(display->drawCalls(), 1);
    EXPECT_FALSE(display->render());
    EXPECT_EQ(display->drawCalls(), 0);

    layer->childAt(10)->setX(3);
    EXPECT_TRUE(display->render());
    EXPECT_EQ(display->drawCalls(), 1);

    // A plain quad over them all samples another texture, and "add" is another blend mode: what they
    // cover is drawn after them. The quad lets them show through, or it would hide those under it.
    auto veil = make<Quad>(80, 60);
    veil->setAlpha(0.5);
    layer->addChildAt(veil, 2500);
    layer->childAt(layer->numChildren() - 1)->setBlendMode(BlendMode::Add);
    EXPECT_TRUE(display->render());
    EXPECT_EQ(display->drawCalls(), 4);
}

// Tiles of a grid, each clipped to its cell: a card of the atlas, a picture of its own, a mark of the atlas
// on the picture. Tiles do not overlap, so all cards draw together, with the first picture as their second
// texture, then the other two pictures, then the marks that the first batch could not take; the mark still
// covers its picture, and each clip still cuts its picture, a turned one too.
TEST_F(RenderTest, PiecesThatDoNotOverlapShareBatchesAndKeepTheirOrderAndClips) {
    Bitmap sheet(8, 8, 0xFFFFFFFF);
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x) sheet.setPixel(x, y, 0xFFFF0000);
    const auto atlas = TextureAtlas::parse(Texture::fromBitmap(sheet), R"(<TextureAtlas imagePath="sheet.png">
        <SubTexture name="card" x="0" y="0" width="4" height="4"/>
        <SubTexture name="mark" x="4" y="4" width="4" height="4"/>
    </TextureAtlas>)");
    // A picture whose left half is blue and right half green, so that a cut shows whether its coordinates
    // still meet the picture.
    Bitmap halves(8, 8, 0xFF0000FF);
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) halves.setPixel(x, y, 0xFF00FF00);
    constexpr int TILES = 3;
    for (int tile = 0; tile < TILES; ++tile) {
        const auto cell = make<Sprite>();
        cell->setX(tile * 20);
        cell->setClipRect(Rectangle{0, 0, 16, 16});
        auto card = make<Image>(atlas->texture("card"));
        card->setScale(4);
        cell->addChild(card);
        // Reaches 8 points past the cell's right edge: the clip takes the picture's right quarter.
        auto picture = make<Image>(Texture::fromBitmap(halves));
        picture->setPosition(2, 2);
        picture->setScale(3);
        if (tile == TILES - 1) picture->setRotation(0.001);
        cell->addChild(picture);
        auto mark = make<Image>(atlas->texture("mark"));
        mark->setPosition(4, 4);
        cell->addChild(mark);
        display->stage()->addChild(cell);
    }
    EXPECT_TRUE(display->render());
    EXPECT_EQ(display->drawCalls(), 3);

    const Bitmap shot = display->captureStage();
    for (int tile = 0; tile < TILES; ++tile) {
        const int x = tile * 20;
        SCOPED_TRACE(tile);
        expectColor(shot.pixel(x + 1, 1), 0xFFFFFFFF);
        expectColor(shot.pixel(x + 5, 5), 0xFFFF0000);
        expectColor(shot.pixel(x + 10, 12), 0xFF0000FF);
        expectColor(shot.pixel(x + 15, 12), 0xFF00FF00);
        expectColor(shot.pixel(x + 17, 12), 0xFF000000);
    }
}

// A turned, enlarged plate of one atlas with a badge of another on it, more of the plate over the badge, and
// lamps of the other atlas over all: one draw call, with the pixels of the pictures drawn one at a time.
TEST_F(RenderTest, SmallPiecesOfTwoTexturesOneOverTheOtherTakeOneDrawCallWithTheSamePixels) {
    auto pattern = [](int seed) {
        Bitmap bitmap(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const auto value = static_cast<std::uint32_t>((x * 37 + y * 91 + seed * 53) * 2654435761U);
                bitmap.setPixel(x, y, (value | 0x3F000000) & (x % 5 == 0 ? 0x7FFFFFFF : 0xFFFFFFFF));
            }
        return Texture::fromBitmap(bitmap);
    };
    const auto plateAtlas = pattern(1);
    const auto lampAtlas = pattern(2);
    const auto scene = make<Sprite>();
    auto place = [&scene](const Ref<Texture>& texture, double x, double y, double scale, double rotation) {
        auto image = make<Image>(texture);
        image->setPosition(x, y);
        image->setScale(scale);
        image->setRotation(rotation);
        scene->addChild(image);
    };
    place(plateAtlas, 12, 2, 2.3, 0.3);
    place(Texture::region(lampAtlas, {2, 3, 9, 7}), 20, 10, 1.7, -0.2);
    place(Texture::region(plateAtlas, {4, 4, 8, 8}), 18, 14, 1.4, 0.1);
    for (double lamp = 0; lamp < 4; ++lamp)
        place(Texture::region(lampAtlas, {lamp, 0, 5, 5}), 10 + lamp * 9, 20, 1.5, 0);
    display->stage()->addChild(scene);
    EXPECT_TRUE(display->render());
    EXPECT_EQ(display->drawCalls(), 1);
    const Bitmap mixed = display->captureStage();

    // A mask that hides nothing draws its object by itself, so each picture takes a draw call of its own.
    for (int index = 0; index < scene->numChildren(); ++index) {
        auto nowhere = make<Quad>(1, 1);
        nowhere->setPosition(-1000, -1000);
        scene->childAt(index)->setMask(nowhere, true);
    }
    EXPECT_TRUE(display->render());
    EXPECT_GE(display->drawCalls(), scene->numChildren());
    const Bitmap apart = display->captureStage();
    int differing = 0;
    for (int y = 0; y < apart.height(); ++y)
        for (int x = 0; x < apart.width(); ++x) differing += mixed.pixel(x, y) != apart.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

TEST_F(RenderTest, TheViewportScalesTheStageAndAnObjectDrawsAtItsOwnOrigin) {
    const auto small = Display::create(SIZE.width / 2.0, SIZE.height / 2.0);
    auto quad = make<Quad>(4, 4, 0xFF00FF);
    quad->setPosition(10, 10);
    quad->setAlpha(0.5);
    small->stage()->addChild(quad);
    ASSERT_TRUE(small->render());
    std::uint8_t pixel[4] = {};
    // The window keeps its rows bottom first; the stage's (10, 10) is the window's (20, 20).
    glReadPixels(21, SIZE.height - 1 - 21, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_NEAR(pixel[0], 128, 3);
    EXPECT_NEAR(pixel[2], 128, 3);
    glReadPixels(19, SIZE.height - 1 - 21, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);

    const Bitmap alone = Display::drawToBitmap(*quad, 6, 6);
    expectColor(alone.pixel(0, 0), 0xFFFF00FF);
    expectColor(alone.pixel(5, 5), 0x00000000);
    const Bitmap shot = small->captureStage();
    EXPECT_EQ(shot.width(), SIZE.width);
    expectColor(shot.pixel(21, 21), 0xFF800080);
}

}  // namespace
}  // namespace zubrix
