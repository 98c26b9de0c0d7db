/*
 * Composes still pictures of the prize list without running its scene: packaged layouts are built,
 * filled with sample values and placed by hand on a harness's stage. PrizeListAssets gives the
 * layout builder its textures, build() turns a layout file into localized display objects, and
 * setText() and show() then fill them by name. For each language the bare list is saved first; a
 * shade and the left menu are then laid over the same stage for the second picture. The language
 * and its setting file must be installed before the first build, as the texts depend on them.
 */
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SheetParts.h"
#include "Shots.h"
#include "data/GameSetting.h"
#include "data/ZubrixUtil.h"
#include "engine/DesignFit.h"
#include "engine/Engine.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/layout/AssetMediator.h"
#include "platform/layout/LayoutBuilder.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "support/Harness.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/text/ColorTextField.h"
#include "ui/ServiceListItemRenderer.h"

namespace zubrix {
namespace {

// What the pictures of the development server are named after in each language.
constexpr const char* BANNER_SUFFIXES[] = {"", "_en", "_tw"};

// Fails when the name is missing or belongs to something other than a ColorTextField. The
// assertion leaves just this helper, so the test records the failure and carries on.
void setText(const Ref<DisplayObject>& root, std::string_view name, const std::string& text) {
    const auto field = as<ColorTextField>(findNamed(root, name));
    ASSERT_TRUE(field) << "no text is named " << name;
    field->setText(text);
}

// Sets the visibility both ways, so a caller can pass a condition and need not know whether the
// layout starts with the object hidden.
void show(const Ref<DisplayObject>& root, std::string_view name, bool visible = true) {
    const auto object = findNamed(root, name);
    ASSERT_TRUE(object) << "nothing is named " << name;
    object->setVisible(visible);
}

// A UI text with its one number filled in, as the prize list writes counts and prices.
std::string counted(const std::string& key, int number) {
    auto text = GameSetting::getUIText(key);
    // The placeholder is four characters long, hence the 4: "%1$d left" with 3 becomes "3 left".
    // Only the first placeholder is replaced, and a text without one is returned unchanged.
    if (const auto at = text.find("%1$d"); at != std::string::npos)
        text.replace(at, 4, std::to_string(number));
    return text;
}

// A picture by its full path.
Ref<Texture> pictureFile(const std::string& path) {
    return Texture::fromBitmap(Bitmap::load(path));
}

// The packaged atlases of the prize list, read the way the game reads them.
struct PrizeListAssets : AssetMediator {
    PrizeListAssets() {
        // The order counts: getTexture() asks the atlases in turn, so a region present in both
        // comes from assets0.
        for (const auto& [folder, name] :
             {std::pair{"assets/atlas/", "assets0"}, {"rsrc/atlas/", "prizeList0"}}) {
            const std::string path = Folders::package() + "/" + folder + name;
            atlases.push_back(
                TextureAtlas::parse(pictureFile(path + ".png"), Files::readText(path + ".xml")));
        }
    }
    Ref<Texture> getTexture(std::string_view name) override {
        for (const auto& atlas : atlases)
            if (auto texture = atlas->texture(std::string(name))) return texture;
        // Null tells the caller that neither atlas holds the name.
        return nullptr;
    }
    // The pictures here need single textures alone, so the remaining lookups answer with nothing.
    std::vector<Ref<Texture>> getTextures(std::string_view) override { return {}; }
    std::optional<std::string> getExternalData(std::string_view) override { return std::nullopt; }
    Xml getXml(std::string_view) override { return {}; }
    std::shared_ptr<const Json> getObject(std::string_view) override { return nullptr; }
    std::shared_ptr<const Bytes> getByteArray(std::string_view) override { return nullptr; }

    std::vector<Ref<TextureAtlas>> atlases;
};

// The tree is the package's top folder, so "rsrc" and "ServiceList" read
// rsrc/json/ServiceList.json. Texts are localized before the object is returned; sample values set
// by the caller come later and therefore stay.
Ref<DisplayObject> build(const LayoutBuilder& builder, const std::string& tree, const std::string& layout) {
    const auto built = builder.create(
        Files::readText(Folders::package() + "/" + tree + "/json/" + layout + ".json"), false, layout);
    localize(built);
    return built;
}

// One sample tile. The service number also picks its picture, as 106 reads service/106.png, and
// the name holds one text for each language.
struct Tile {
    int service;
    Words name;
    int price;
    int salePrice;  // 0: no sale
    int playing;
    int rest;  // -1: plenty, 0: sold out
};

// The prize list at the design size: the top bar with its coins and tabs, the banner row, a grid of tiles
// with each mark that a tile can show, and the bottom bar; then the same list under its left menu.
TEST(Shots, PrizeListSheet) {
    const std::string served = Folders::package() + "/../served/";
    const std::vector<Words> tabs = {{"新着", "New", "新品"},
                                     {"フィギュア", "Figures", "公仔"},
                                     {"ぬいぐるみ", "Plush", "絨毛玩偶"},
                                     {"お菓子", "Sweets", "零食"},
                                     {"雑貨", "Goods", "雜貨"}};
    // The samples divide the marks among them: the first has players and, by its index, the new
    // and assist marks; the second a sale and a small stock; the third none of these; the fourth
    // is sold out.
    const std::vector<Tile> tiles = {
        {106, {"ドラゴンナイト", "Dragon Knight", "龍騎士"}, 300, 0, 12, -1},
        {103, {"いちごケーキボックス", "Strawberry Cake Box", "草莓蛋糕盒"}, 150, 120, 0, 3},
        {105, {"ペンギンのふたご", "Penguin Pair", "企鵝雙胞胎"}, 100, 0, 0, -1},
        {101, {"おやすみネコ", "Sleepy Cat", "睡覺貓"}, 100, 0, 0, 0},
    };

    for (std::size_t language = 0; language < std::size(Shots::LANGUAGES); ++language) {
        Options options;
        // The app's own start installs the setting file of its language, over the one installed below.
        options.lang = std::string(Shots::LANGUAGES[language]);
        // A harness for each language gives each round an empty stage, so the menu and shade of
        // the last one are gone.
        Harness app(options);
        VeskGlobal::setLang(std::string(Shots::LANGUAGES[language]));
        // The setting file is chosen by the same index as the language. It has to be in place
        // before the layouts are built and before counted() and the option lookups below read from
        // it.
        GameSetting::install(GameSetting::decode(
            Files::read(Folders::package() + "/rsrc/setting/" + SETTING_FILES[language])));
        const auto assets = std::make_shared<PrizeListAssets>();
        const auto builder = Engine::makeLayoutBuilder(assets);
        VeskGlobal::addLinkers(builder->classes());
        const auto window = Harness::defaultSize();
        const auto fit = DesignFit::of(window.width, window.height);
        const auto stage = app.display().stage();

        const auto list = build(*builder, "rsrc", "ServiceList");
        ASSERT_TRUE(list);
        list->setPosition(fit.sceneX, fit.sceneY);
        stage->addChild(list);
        setText(list, "txtMoney", ZubrixUtil::getPriceText(12480));
        // On a window wider than the design the grid, the tabs and the backgrounds span the window, as the
        // scene fits them, and the tiles shrink so that a whole number of them fills its width.
        const double spanX = -fit.sceneX, span = fit.stageWidth;
        // The list itself stands at sceneX, so x = -sceneX inside it is the window's left edge:
        // with a sceneX of 100, -100 lands on 0. Names that the layout lacks are skipped here,
        // unlike in setText() and show().
        for (const char* name : {"listService", "listCategory", "quadBG", "imgPattern", "imgStar", "imgTopBG",
                                 "imgUnderMenu", "imgSearchBG"}) {
            if (const auto wide = findNamed(list, name)) {
                wide->setX(spanX);
                wide->setWidth(span);
            }
        }
        if (const auto left = findNamed(list, "imgCategorySideL")) left->setX(spanX);
        // An image mirrored by a negative scaleX extends to the left of its x, so it is placed
        // right on the window's edge; an unmirrored one is set back by its own width.
        if (const auto right = findNamed(list, "imgCategorySideR"))
            right->setX(spanX + span - (right->scaleX() < 0 ? 0 : right->width()));
        // Moves the key right by the scene's left margin, so that with equal margins it keeps its
        // design distance from the window's right edge.
        if (const auto key = findNamed(list, "btnOpenSearch")) key->setX(key->x() + fit.sceneX);
        // A wide window starts from four columns and drops one while the tiles would be smaller
        // than the least scale, but not below two. Were the tile size 320, a width of 852 would
        // give 0.67 with four columns and 0.89 with three, so a limit of 0.75 would settle on
        // three.
        int columns = fit.stageWidth > DesignFit::DESIGN_WIDTH ? 4 : 2;
        const double leastScale = std::stod(GameSetting::getOtherText("service.obj.scale", "0.75"));
        while (columns > 2 && span / (ServiceListItemRenderer::TILE_SIZE * columns) < leastScale) --columns;
        // Exactly fills the width: columns times the scaled tile size is the span again.
        const double tileScale = span / (ServiceListItemRenderer::TILE_SIZE * columns);
        // The fallback is the largest 32-bit int, so without the setting none of the sample counts
        // is shown.
        const int showPlaying = GameSetting::getOtherInt("show.playing.num", 2147483647);
        setText(list, "txtCart", "2");
        show(list, "imgTick");

        // The grid and the tab row are lists: the scene fills them; here they are laid out by hand.
        const auto grid = as<DisplayObjectContainer>(findNamed(list, "listService"));
        // An assertion in the test body ends the whole test, including the languages still to
        // come.
        ASSERT_TRUE(grid);
        const auto banner = build(*builder, "rsrc", "BannerListItem");
        ASSERT_TRUE(banner);
        as<Image>(findNamed(banner, "img"))
            ->setTexture(pictureFile(served + "banner/banner_sale" + BANNER_SUFFIXES[language] + ".png"));
        // Centred within the grid, which was widened to the span above; a banner wider than that
        // gets a negative x and sticks out equally on both sides.
        banner->setX((span - banner->width()) / 2);
        grid->addChild(banner);
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const auto& tile = tiles[i];
            const auto item = build(*builder, "embedded", "ServiceListItem");
            ASSERT_TRUE(item);
            const auto row = i / static_cast<std::size_t>(columns);
            const double size = ServiceListItemRenderer::TILE_SIZE * tileScale;
            item->setScale(tileScale);
            // Tiles run left to right, then down: with two columns, index 3 gives column 1 and row
            // 1. The 260 leaves room for the banner above the first row.
            item->setPosition(size * static_cast<double>(i % static_cast<std::size_t>(columns)),
                              260 + size * static_cast<double>(row));
            as<Image>(findNamed(item, "img"))
                ->setTexture(pictureFile(served + "service/" + std::to_string(tile.service) + ".png"));
            setText(item, "txtName", tile.name.in(language));
            // A sale price of 0 counts as false and gives the plain price; the second tile shows
            // 150 and then 120, joined by the arrow.
            setText(item, "txtPrice",
                    tile.salePrice
                        ? counted("unit.zp", tile.price) + " → " + counted("unit.zp", tile.salePrice)
                        : counted("unit.zp", tile.price));
            show(item, "imgSale", tile.salePrice != 0);
            // The count of players shows only from the setting's number on.
            if (tile.playing >= showPlaying) {
                setText(item, "txtPlaying", counted("playing.num", tile.playing));
                show(item, "txtPlaying");
            }
            // Strictly above 0, so both the plentiful -1 and the sold-out 0 show no remaining
            // count.
            if (tile.rest > 0) {
                setText(item, "txtRest", counted("unit.rest.stock", tile.rest));
                show(item, "imgRest");
                show(item, "txtRest");
            }
            show(item, "imgSoldout", tile.rest == 0);
            // The new and assist marks depend on the position, not on the tile's data, so
            // reordering the samples moves them to another service.
            if (i == 0) {
                show(item, "imgNew");
                show(item, "imgAssist");
                setText(item, "txtAssist", "3");
                show(item, "txtAssist");
            }
            grid->addChild(item);
        }
        const auto tabRow = as<DisplayObjectContainer>(findNamed(list, "listCategory"));
        ASSERT_TRUE(tabRow);
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            const auto tab = build(*builder, "embedded", "CategoryListItem");
            ASSERT_TRUE(tab);
            // Tabs start at x 8 and stand 152 apart: 8, 160, 312, 464 and 616.
            tab->setPosition(8 + 152.0 * static_cast<double>(i), 8);
            setText(tab, "txtName", tabs[i].in(language));
            // The first tab poses as the selected one by hiding its unselected look; the fourth
            // carries the sale mark.
            show(tab, "imgNonSelected", i != 0);
            show(tab, "imgSale", i == 3);
            tabRow->addChild(tab);
        }
        app.frame();
        Shots::save(app, Shots::LANGUAGES[language], "prize-list");

        // Added to the stage instead of the list, so it starts at the window's corner and covers
        // the margins as well. It goes in after the list and before the menu, which keeps the menu
        // undimmed.
        const auto shade = make<Quad>(fit.stageWidth, fit.stageHeight, 0x6C2813);
        shade->setAlpha(0.45);
        stage->addChild(shade);
        const auto menu = build(*builder, "rsrc", "LeftMenu");
        ASSERT_TRUE(menu);
        const std::vector<std::pair<std::string, std::string>> entries = {
            {"txtNickname", "login.name"},      {"txtInfo", "menu.btn.info"},
            {"txtInquiry", "menu.btn.inquiry"}, {"txtTicket", "menu.btn.ticket"},
            {"txtItem", "menu.btn.item"},       {"txtShipping", "menu.btn.shipping"},
            {"txtCheckZC", "menu.btn.checkzc"}, {"txtProtcol", "menu.btn.protcol"},
            {"txtTakeover", "takeover.btn"},    {"txtOption", "option.title"},
            {"txtClose", "menu.btn.close"}};
        // Each label is paired with its key in the setting file, so the captions follow the
        // language installed for this round; the player's name is sample data and is set directly.
        for (const auto& [name, key] : entries) setText(menu, name, GameSetting::getUIText(key));
        setText(menu, "txtName", "Mochi");
        // The menu slides in from the window's left edge, as the scene puts it.
        menu->setPosition(0, fit.sceneY);
        stage->addChild(menu);
        // A further frame is needed after the additions, so that the second picture includes the
        // shade and the menu.
        app.frame();
        Shots::save(app, Shots::LANGUAGES[language], "prize-list-sheet-menu");
    }
}

}  // namespace
}  // namespace zubrix
