/*
 * Draws a sheet of the toolkit's widgets on one stage and saves it as a picture: buttons, gauges,
 * an animated figure, particles and styled text. Its textures are painted in code, and the figure
 * and particle loaders are replaced by ones that answer from constants here. The sources must be
 * set before the widgets that load from them. The clock is then moved by hand, one screenshot is
 * taken and its background is checked.
 */
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Shots.h"
#include "platform/core/Services.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayClock.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Folders.h"
#include "support/Harness.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/display/GeneralGaugeZ2D.h"
#include "toolkit/display/ImageButton.h"
#include "toolkit/display/Particle.h"
#include "toolkit/display/SpineModel.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/SpineUtil.h"

namespace zubrix {
namespace {

// Side of a card in pixels: three bands of 16, which is what the 16, 16, 16, 16 grids below cut it
// into.
constexpr int CARD = 48;
// Equal to the grid's margin, so that the round corners stay inside the unstretched corner slices.
constexpr int RADIUS = 16;

// A rounded card of one colour, for backgrounds that stretch as nine slices.
Bitmap card(std::uint32_t top, std::uint32_t bottom) {
    Bitmap bitmap(CARD, CARD);
    for (int y = 0; y < CARD; ++y) {
        for (int x = 0; x < CARD; ++x) {
            // How far the pixel lies outside the inner square, on either side: x = 0 gives 16, x =
            // 16 to 31 gives 0, x = 47 gives 16. Pixel (0, 0) has 256 + 256 = 512, above 256, and
            // stays unset; (0, 16) has 256 and is painted.
            const int dx = std::max({RADIUS - x, x - (CARD - 1 - RADIUS), 0});
            const int dy = std::max({RADIUS - y, y - (CARD - 1 - RADIUS), 0});
            if (dx * dx + dy * dy <= RADIUS * RADIUS) bitmap.setPixel(x, y, y < CARD / 3 ? top : bottom);
        }
    }
    return bitmap;
}

// Paints a filled circle that touches the square's sides; pixels outside it are left unset.
Bitmap disc(int side, std::uint32_t color) {
    Bitmap bitmap(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Measured from the pixel's middle, which keeps an even side symmetric: with side 40,
            // columns 19 and 20 give -0.5 and 0.5.
            const double dx = x - side / 2.0 + 0.5;
            const double dy = y - side / 2.0 + 0.5;
            if (dx * dx + dy * dy < side * side / 4.0) bitmap.setPixel(x, y, color);
        }
    }
    return bitmap;
}

// A little figure: a body, a head and an arm that waves.
constexpr std::string_view FIGURE_ATLAS =
    "figure.png\nsize 192 64\nregion body 0 0 64 64\nregion head 64 0 64 64\n"
    "region arm 128 0 64 64\n";
// The arm's swing starts and ends at -30, so the loop repeats without a jump.
constexpr std::string_view FIGURE = R"({
  "bones": {"body": {"y": -40}, "head": {"parent": "body", "y": -50}, "arm": {"parent": "body", "x": 40}},
  "slots": {"arm": {"scale": 0.5}, "body": {}, "head": {"scale": 0.8}},
  "animations": {"wave_loop": {"bones": {"arm": {"rotate": [[0, -30], [0.5, 30], [1, -30]]}}}}
})";

// Paints the three discs side by side in the order of the atlas: body at x = 0, head at 64, arm at
// 128. The offsets here and the regions there must change together.
Bitmap figurePage() {
    Bitmap page(192, 64);
    const std::uint32_t colours[] = {0xFFFF8A65, 0xFFFFC83D, 0xFF4DD0B1};
    for (int part = 0; part < 3; ++part) {
        const Bitmap piece = disc(64, colours[part]);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) page.setPixel(part * 64 + x, y, piece.pixel(x, y));
    }
    return page;
}

constexpr std::string_view SPARKS = R"(<emitter>
  <texture name="spark.png"/>
  <emit rate="60" burst="30" max="200"/>
  <life value="1.5" spread="0.5"/>
  <speed value="120" spread="40"/>
  <direction value="-90" spread="60"/>
  <gravity x="0" y="80"/>
  <size start="24" end="8"/>
</emitter>)";

// Hands the object back so that it can be positioned inside an addChild() call.
Ref<DisplayObject> placed(Ref<DisplayObject> object, double x, double y) {
    object->setPosition(x, y);
    return object;
}

TEST(Shots, WidgetSheet) {
    ZUBRIX_SHOTS_ON_DESIGN_SCREEN_ONLY();
    Folders::setPackage(testing::TempDir());
    Harness app;
    const auto sheet = make<Sprite>();
    app.display().stage()->addChild(sheet);
    // Over the boot's loading pop-up, so that the sheet shows the widgets alone.
    const auto& stage = *app.display().stage();
    // Added first, so it lies behind the widgets and fills the whole stage.
    sheet->addChild(make<Quad>(stage.stageWidth(), stage.stageHeight(), 0xFFF6E9));

    const auto orange = Texture::fromBitmap(card(0xFFFFAB91, 0xFFFF8A65));
    const auto grey = Texture::fromBitmap(card(0xFFE0E0E0, 0xFFBDBDBD));
    const auto star = Texture::fromBitmap(disc(40, 0xFFFFFFFF));

    const auto play = make<ImageButton>(orange);
    // The 16-pixel edges keep their size and the middle takes the rest: at 200 by 90 it grows from
    // 16 by 16 to 168 by 58.
    play->setScale9Grid(Rectangle{16, 16, 16, 16});
    play->setWidth(200);
    play->setHeight(90);
    play->setTopImage(star);
    sheet->addChild(placed(play, 40, 40));

    // Drawn at the texture's own size, with no grid, to show the disabled picture.
    const auto off = make<ImageButton>(orange);
    off->setDisabledState(grey);
    off->setEnabled(false);
    sheet->addChild(placed(off, 280, 60));

    const auto ok = make<ContainerButton>(orange);
    ok->setScale9Grid(Rectangle{16, 16, 16, 16});
    ok->setWidth(240);
    ok->setHeight(80);
    // Centres the 40-pixel star in the 240 by 80 button: (240 - 40) / 2 = 100 and (80 - 40) / 2 =
    // 20.
    ok->addChild(placed(make<Image>(star), 100, 20));
    sheet->addChild(placed(ok, 40, 180));

    const auto shut = make<ContainerButton>(orange);
    shut->setDisableTex(grey);
    shut->setScale9Grid(Rectangle{16, 16, 16, 16});
    shut->setWidth(240);
    shut->setHeight(80);
    shut->setEnabled(false);
    sheet->addChild(placed(shut, 320, 180));

    for (int i = 0; i < 3; ++i) {
        const auto gauge = make<GeneralGaugeZ2D>(Texture::fromBitmap(card(0xFF80DEEA, 0xFF26C6DA)));
        gauge->setScale9Grid(Rectangle{16, 16, 16, 16});
        gauge->setFromLeft(false);
        gauge->setWidth(403);
        // Gives 0.25, 0.60 and 0.95.
        gauge->setPercent(0.25 + i * 0.35);
        // The pale track goes in before its gauge, which is drawn over it at the same place.
        sheet->addChild(placed(make<Quad>(403, 48, 0xEEEEEE), 40, 300 + i * 64));
        sheet->addChild(placed(gauge, 40, 300 + i * 64));
    }

    const auto page = Texture::fromBitmap(figurePage());
    SpineSource source;
    // Answers within the call, so nothing has to be waited for. The name is ignored apart from its
    // ending: .atlas gets the regions, anything else the skeleton.
    source.loadBytes = [](const std::string& path, std::function<void(std::optional<Bytes>)> answer) {
        answer(toBytes(path.ends_with(".atlas") ? FIGURE_ATLAS : FIGURE));
    };
    // Captured by value, so the source keeps the texture alive for as long as it is in use.
    source.loadTexture = [page](const std::string&, std::function<void(Ref<Texture>)> answer) {
        answer(page);
    };
    SpineUtil::setSource(std::move(source));
    const auto figure = make<SpineModel>();
    figure->load("sheet-figure", false);
    figure->show();
    figure->changeAnimation("wave_loop");
    sheet->addChild(placed(figure, 160, 720));

    ParticleSource sparks;
    // One answer for whatever name is asked, so the name given to the particle below does not
    // matter.
    sparks.loadParticle = [](const std::string&, auto answer) {
        answer(std::string(SPARKS), Texture::fromBitmap(disc(16, 0xFFFFC83D)));
    };
    // The same sparks in every run, so that the sheet changes only when the code does.
    sparks.seed = [] { return 20241; };
    Particle::setSource(std::move(sparks));
    const auto particle = make<Particle>();
    particle->setParticleName("sparks");
    particle->show();
    sheet->addChild(placed(particle, 460, 780));

    // Text styles: an outlined face, markup colours, and Japanese wrapped by its line-breaking rules.
    const auto outlined = make<ColorTextField>(560, 48, "Zubrix 1,234,567", "std_bold", 36, 0xFFFFFF);
    outlined->setBasefont("std_bold");
    outlined->setOutline(true);
    outlined->setOutlineColor(0x6C2813);
    sheet->addChild(placed(outlined, 40, 860));
    const auto marked = make<ColorTextField>(560, 40, "@[RED]Red @[BLUE]Blue @[GREEN]Green@[] and plain",
                                             "std", 28, 0x6C2813);
    marked->setBasefont("std");
    sheet->addChild(placed(marked, 40, 920));
    // The 22 full-width characters at size 26 need about 572 units, so the 300-wide field has to
    // wrap them.
    const auto wrapped = make<ColorTextField>(300, 120, "クレーンゲームで景品をつかんで、ゲットしよう",
                                              "std_thin", 26, 0x6C2813);
    wrapped->setBasefont("std_thin");
    sheet->addChild(placed(wrapped, 40, 970));

    // Moves the figure and the sparks to a moment part way through, so that they are not pictured
    // at their start.
    service<DisplayClock>().advanceTime(0.3);
    const auto picture = app.screenshot();
    // The point lies above and to the left of the first widget at (40, 40), so it shows bare
    // background. The mask drops the alpha byte, which the quad's colour does not have.
    EXPECT_EQ(picture.pixel(20, 20) & 0xFFFFFF, 0xFFF6E9u);
    // The sheet does not depend on the language; the same picture is filed under each.
    for (const auto language : Shots::LANGUAGES) Shots::save(picture, language, "widget-sheet");
}

}  // namespace
}  // namespace zubrix
