/*
 * Draws two sheets of the packaged art and saves them as pictures for each language. The helpers
 * build the pieces: region() cuts an image from an atlas, sliced() stretches one, label() makes a
 * text, button() joins the two, and placed() hands back the object it moved, so that calls nest
 * inside addChild. The art sheet is drawn afresh in each language, while the loading sheet has no
 * wording and is drawn once and saved under each. Children are added from back to front. The
 * coordinates are fixed to 640 x 1136, so both tests skip on another window.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SheetParts.h"
#include "Shots.h"
#include "platform/display/Display.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "support/Harness.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {
namespace {

// COCOA colours the texts and outlines. CREAM is the loading sheet's ground, and also the colour
// that the art sheet's pixel check must not find.
constexpr std::uint32_t COCOA = 0x6C2813;
constexpr std::uint32_t CREAM = 0xFFF6E9;

// A packaged atlas, read the way the game reads it.
Ref<TextureAtlas> atlas(const std::string& name) {
    // picture() takes a path below the package folder, while readText() gets the full path, so
    // only the second call adds the package folder. The name "icon0" reads icon0.png and
    // icon0.xml.
    const std::string folder = "assets/atlas/";
    return TextureAtlas::parse(picture(folder + name + ".png"),
                               Files::readText(Folders::package() + "/" + folder + name + ".xml"));
}

// Returns the same object, now typed as a plain DisplayObject, so calls that need an Image or a
// Sprite must come before this one. It also overwrites any scale the object had.
Ref<DisplayObject> placed(Ref<DisplayObject> object, double x, double y, double scale = 1) {
    object->setPosition(x, y);
    object->setScale(scale);
    return object;
}

// A missing name fails the test but still gives an image, an empty 8 x 8 one, so the drawing goes
// on and one run can report several missing names.
Ref<Image> region(const TextureAtlas& atlas, const std::string& name) {
    const auto texture = atlas.texture(name);
    EXPECT_TRUE(texture) << name << " is missing from the atlas";
    return make<Image>(texture ? texture : Texture::empty(8, 8));
}

// The grid marks the part that stretches, in the picture's own pixels. Rectangle{40, 28, 32, 32}
// keeps 40 pixels on the left and 28 at the top unstretched. The size goes through setLocalSize
// because placed() later sets the scale.
Ref<Image> sliced(const TextureAtlas& atlas, const std::string& name, const Rectangle& grid, double width,
                  double height) {
    auto image = region(atlas, name);
    image->setScale9Grid(grid);
    image->setLocalSize(width, height);
    return image;
}

// The outline is COCOA whatever the text colour, so an outlined label needs another colour to be
// readable.
Ref<ColorTextField> label(double width, double height, const std::string& text, const std::string& font,
                          double size, std::uint32_t color, bool outlined) {
    auto field = make<ColorTextField>(width, height, text, font, size, color);
    field->setBasefont(font);
    if (outlined) {
        field->setOutline(true);
        field->setOutlineColor(COCOA);
    }
    return field;
}

// A button of the one family: its picture stretched, with its label on the face above the lip.
Ref<Sprite> button(const TextureAtlas& atlas, const std::string& name, const std::string& text, bool light) {
    // The 200 x 80 face holds a 176 x 72 label at x 12, which leaves 12 on both sides and 8 below
    // for the lip. A light face takes COCOA text without an outline, a dark one white text with
    // it.
    auto sprite = make<Sprite>();
    sprite->addChild(sliced(atlas, name, Rectangle{40, 28, 32, 32}, 200, 80));
    sprite->addChild(placed(label(176, 72, text, "std_bold", 28, light ? COCOA : 0xFFFFFF, !light), 12, 0));
    return sprite;
}

// The mascot's faces, the pictures of both atlases, the countdown digits, the dialog frame with its
// buttons and the help balloon, in each language.
TEST(Shots, ShellArtSheet) {
    ZUBRIX_SHOTS_ON_DESIGN_SCREEN_ONLY();
    const std::vector<std::pair<std::string, Words>> faces = {
        {"cat_normal", {"よろしくね", "Hi there", "你好呀"}},
        {"cat_miss", {"ざんねん…", "So close…", "可惜…"}},
        {"cat_good", {"ゲット！", "Got it!", "夾到了！"}},
        {"cat_great", {"大当たり！", "Jackpot!", "大成功！"}},
    };
    const std::vector<std::string> icons = {"coin",       "coins",        "gem",
                                            "ticket",     "item_capsule", "item_claw",
                                            "item_clock", "item_plush",   "item_empty"};
    const Words message = {"プレイに必要なコインが足りません。\nショップでコインを買いますか？",
                           "You need more coins to play.\nWould you like to visit the shop?",
                           "遊玩所需的代幣不足。\n要前往商店購買代幣嗎？"};
    const Words yes = {"ショップへ", "Shop", "前往商店"};
    const Words no = {"キャンセル", "Cancel", "取消"};
    const Words help = {"長押しすると、ボタンの説明が出るよ！",
                        "Hold a button and I'll tell you what it does!", "長按按鈕，我就會告訴你它的用途！"};

    for (std::size_t language = 0; language < std::size(Shots::LANGUAGES); ++language) {
        // The harness lives for one pass, so each language starts with a new stage, and the
        // language is set before any text is made.
        Harness app;
        VeskGlobal::setLang(std::string(Shots::LANGUAGES[language]));
        const auto assets0 = atlas("assets0");
        const auto icon0 = atlas("icon0");
        const auto sheet = make<Sprite>();
        app.display().stage()->addChild(sheet);

        // Goes on first, under everything else. The 48 x 48 tile repeats over the whole design
        // area.
        auto back = region(*assets0, "assets0@bg_pattern");
        back->setTileGrid(Rectangle{0, 0, 48, 48});
        back->setLocalSize(640, 1136);
        sheet->addChild(back);

        for (std::size_t i = 0; i < faces.size(); ++i) {
            // Four columns of 156 make 624, which fits the 640 width. The faces start at x 12,
            // 168, 324 and 480, with each label 4 to the left of its face.
            sheet->addChild(placed(region(*assets0, "assets0@" + faces[i].first), 12 + i * 156, 24, 0.7));
            sheet->addChild(placed(label(156, 40, faces[i].second.in(language), "std_bold", 24, COCOA, false),
                                   8 + i * 156, 176));
        }

        for (std::size_t i = 0; i < icons.size(); ++i)
            sheet->addChild(placed(region(*icon0, "icon0@" + icons[i]), 16 + i * 68, 232, 0.66));

        const auto digits = assets0->texture("assets0@countdown_number");
        ASSERT_TRUE(digits);
        for (int i = 0; i < 3; ++i) {
            const auto digit = make<Image>(Texture::region(digits, Rectangle{(3.0 - i) * 64, 0, 64, 96}));
            sheet->addChild(placed(digit, 24 + i * 60, 312));
        }
        for (int i = 0; i < 5; ++i)
            sheet->addChild(placed(region(*assets0, i == 1 ? "assets0@radio1_check" : "assets0@radio1"),
                                   232 + i * 39, 342));
        sheet->addChild(placed(region(*assets0, "assets0@btn_close"), 452, 318));
        sheet->addChild(
            placed(sliced(*assets0, "assets0@frame_item", Rectangle{24, 24, 16, 16}, 80, 80), 544, 320));
        sheet->addChild(placed(region(*icon0, "icon0@item_plush"), 552, 328, 0.66));

        // The parts use the dialog's own coordinates. At 530 wide it is centred by x 55, as (640 -
        // 530) / 2, and the buttons at 43 and 286 leave gaps of 43, 43 and 44.
        const auto dialog = make<Sprite>();
        dialog->addChild(sliced(*assets0, "assets0@btn_white1", Rectangle{48, 56, 16, 16}, 530, 378));
        dialog->addChild(
            placed(sliced(*assets0, "assets0@bg_f2f2f2", Rectangle{24, 24, 16, 16}, 498, 200), 16, 56));
        dialog->addChild(placed(label(466, 184, message.in(language), "std_thin", 26, COCOA, false), 32, 64));
        dialog->addChild(placed(button(*assets0, "assets0@btn_gray2", no.in(language), true), 43, 272));
        dialog->addChild(placed(button(*assets0, "assets0@btn_orange2", yes.in(language), false), 286, 272));
        sheet->addChild(placed(dialog, 55, 430));

        sheet->addChild(
            placed(sliced(*assets0, "assets0@helpBG", Rectangle{88, 44, 16, 16}, 608, 104), 16, 978));
        sheet->addChild(placed(label(588, 60, help.in(language), "std_bold", 24, COCOA, false), 26, 1002));
        sheet->addChild(placed(region(*assets0, "assets0@img_cat1"), 24, 832));

        const auto shot = app.screenshot();
        // The point lies within the dialog's inner panel, which covers y 486 to 686 on the sheet.
        // The mask drops the top byte, so only the colour is compared.
        EXPECT_NE(shot.pixel(320, 600) & 0xFFFFFF, CREAM) << "the dialog frame is not drawn";
        Shots::save(shot, Shots::LANGUAGES[language], "shell-art");
    }
}

// The shell's first pictures: the side bars around the design area of a wide screen, and the loading
// pop-up's cat on the crane inside its ring, as the screen shows them at one moment: the bars' inner
// edges at their full height, and the pop-up once, over the shade.
TEST(Shots, LoadingSheet) {
    ZUBRIX_SHOTS_ON_DESIGN_SCREEN_ONLY();
    Harness app;
    const auto sheet = make<Sprite>();
    app.display().stage()->addChild(sheet);
    sheet->addChild(make<Quad>(640, 1136, CREAM));
    const auto bar = picture("assets/png/sidebar.png");
    // The picture's two bars stand at its ends, around a clear middle as wide as the design area; the inner
    // part of each, beside the design area, shows.
    constexpr double BAR_SHOWN = 120;
    // Both cuts are measured from the picture's middle. In a picture 1000 wide the left strip
    // would be x 60 to 180 and the right one 820 to 940, each touching the clear 640 between them.
    // The picture must be at least 880 wide for both to fit.
    const double barWidth = bar->width();
    const auto left =
        make<Image>(Texture::region(bar, Rectangle{barWidth / 2 - 320 - BAR_SHOWN, 0, BAR_SHOWN, 1136}));
    const auto right = make<Image>(Texture::region(bar, Rectangle{barWidth / 2 + 320, 0, BAR_SHOWN, 1136}));
    sheet->addChild(placed(left, 0, 0));
    sheet->addChild(placed(right, 640 - BAR_SHOWN, 0));
    // Added after the bars and before the ring and the cat, so it darkens only what lies behind
    // the pop-up.
    const auto shade = make<Quad>(640, 1136, 0x000000);
    shade->setAlpha(0.25);
    sheet->addChild(shade);

    // The pivot makes the ring turn and scale about that point, which lands on the middle of the
    // design area, (320, 568).
    const auto ring = make<Image>(picture("embedded/png/loading_txt.png"));
    ring->setPivotX(94);
    ring->setPivotY(94);
    ring->setRotation(-0.3);
    sheet->addChild(placed(ring, 320, 568, 1.6));
    // The pivot is half of the picture's 384 x 384, so the cat stays centred in the ring at half
    // size.
    const auto cat = make<Image>(picture("embedded/png/loading_crim.png"));
    cat->setPivotX(192);
    cat->setPivotY(192);
    sheet->addChild(placed(cat, 320, 568, 0.5));

    const auto shot = app.screenshot();
    for (const auto language : Shots::LANGUAGES) Shots::save(shot, language, "shell-loading");
}

}  // namespace
}  // namespace zubrix
