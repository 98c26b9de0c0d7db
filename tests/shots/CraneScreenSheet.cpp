/*
 * Composes pictures of the crane game's screens from packaged layouts, without running the game's
 * scene. For each picture the test's "fresh" helper sets up a new Harness and a new Screens,
 * stacks the machine, the game layer and the side bars, and lets a callback turn that common
 * ground into one screen before it is saved. Screens installs the language, the settings and the
 * skeleton source globally when it is constructed, so it has to exist before a text is read or a
 * layout is built. Its helpers report a lacking part as a test failure and return null, and the
 * composing code goes on with what is there.
 */
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SheetParts.h"
#include "Shots.h"
#include "crane/CraneGame2d.h"
#include "crane/CranePrizeListItem.h"
#include "data/GameSetting.h"
#include "data/ZubrixUtil.h"
#include "data/compati/def/CraneGameDef.h"
#include "data/compati/def/CraneItemDef.h"
#include "data/compati/def/SlopeImageDef.h"
#include "data/compati/def/TicketDef.h"
#include "devserver/Catalogue.h"
#include "engine/DesignFit.h"
#include "engine/Engine.h"
#include "platform/core/Services.h"
#include "platform/display/Display.h"
#include "platform/display/DisplayClock.h"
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
#include "platform/runtime/Xml.h"
#include "support/Harness.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/display/ImageButton.h"
#include "toolkit/display/SpineModel.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "toolkit/util/SpineUtil.h"

namespace zubrix {
namespace {

// The crane game's screens over machine 1 (the pictures "crane-screen-..."), built from the packaged layouts
// the way the scene builds them, in each language: a credit being played, the continue panel before the
// first credit and after one, the wait for settling prizes, a bomb being steered, the start, a prize won,
// the practice guide, the item and ticket pickers, the end of a play with recommendations and the prize
// pager. Each layout must build; a part that code finds by name must be there.

constexpr const char* LANGUAGE_ROOTS[] = {"rsrc", "rsrc_en", "rsrc_tw"};

// Takes a path without a leading slash; the slash is added here.
std::string packagePath(const std::string& path) {
    return Folders::package() + "/" + path;
}

// The atlases that the crane game has at hand, its own in the language's tree, and the packaged layouts.
struct CraneScreenAssets : AssetMediator {
    // The first pair spells out its type and the braces after it follow suit. Just "uiAtlas0"
    // comes from the language's tree; the others are shared by the languages.
    explicit CraneScreenAssets(const std::string& root) {
        for (const auto& [folder, name] : {std::pair<std::string, std::string>{"assets/atlas/", "assets0"},
                                           {"assets/atlas/", "icon0"},
                                           {"rsrc/atlas/", "prizeList0"},
                                           {root + "/atlas/", "uiAtlas0"},
                                           {"rsrc/atlas/", "crane0"},
                                           {"rsrc/atlas/", "object0"},
                                           {"rsrc/atlas/", "roulette0"},
                                           {"rsrc/atlas/", "slope1"}}) {
            // Each atlas is a picture and an XML file of the same name. The order of the list is
            // also the order of the search in getTexture.
            atlases.push_back(TextureAtlas::parse(picture(folder + name + ".png"),
                                                  Files::readText(packagePath(folder + name + ".xml"))));
        }
    }
    // Asks the atlases in turn and takes the first that knows the name, so on a duplicate the
    // earlier atlas wins. Region names carry their atlas as a prefix, as in
    // "uiAtlas0@imgPrizeGet". Null when none has it.
    Ref<Texture> getTexture(std::string_view name) override {
        for (const auto& atlas : atlases)
            if (auto texture = atlas->texture(std::string(name))) return texture;
        return nullptr;
    }
    // This lookup and the three at the end of the struct answer with nothing: the screens here are
    // built from single regions and layout texts alone.
    std::vector<Ref<Texture>> getTextures(std::string_view) override { return {}; }
    // Reads from "rsrc" whatever the language is, since the layouts are shared and just the atlas
    // and the texts are translated.
    std::optional<std::string> getExternalData(std::string_view name) override {
        return Files::readText(packagePath("rsrc/json/" + std::string(name) + ".json"));
    }
    Xml getXml(std::string_view) override { return {}; }
    std::shared_ptr<const Json> getObject(std::string_view) override { return nullptr; }
    std::shared_ptr<const Bytes> getByteArray(std::string_view) override { return nullptr; }

    std::vector<Ref<TextureAtlas>> atlases;
};

// Gives the skeleton loader a source that reads from the package. Both callbacks answer before
// they return, so a model is complete as soon as its load call is over. The screens below depend
// on this: they assert isLoaded right after loading, with no frame in between.
void readPackagedSkeletons() {
    SpineSource source;
    source.loadBytes = [](const std::string& path, std::function<void(std::optional<Bytes>)> answer) {
        const auto text = Files::readText(packagePath(path));
        // The file is read as text and handed on byte for byte.
        answer(Bytes(text.begin(), text.end()));
    };
    source.loadTexture = [](const std::string& path, std::function<void(Ref<Texture>)> answer) {
        answer(picture(path));
    };
    SpineUtil::setSource(std::move(source));
}

// A UI text with its placeholders filled in order, as the scene fills them.
std::string worded(const std::string& key, const std::vector<std::string>& values = {}) {
    // Placeholders count from 1 and end in $d or $s: with the values {"100"}, "%1$d" or "%1$s"
    // becomes "100". For each value the first occurrence of each of the two forms is replaced. A
    // value whose placeholder the text lacks is dropped silently, and a placeholder without a
    // value stays in the text.
    auto text = GameSetting::getUIText(key);
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (const char* kind : {"$d", "$s"}) {
            // Value 0 belongs to placeholder 1, hence the added one.
            const auto token = "%" + std::to_string(i + 1) + kind;
            if (const auto at = text.find(token); at != std::string::npos)
                text.replace(at, token.size(), values[i]);
        }
    }
    return text;
}

// The tools for one language: its atlases, a layout builder over them, and the parts that several
// screens share. The methods that build return null when a layout does not, and the static helpers
// accept that null, so callers test a result just where they use it directly.
class Screens {
public:
    // The index picks the atlas root, the language code and the setting file from three separate
    // lists, so these must keep the same order.
    explicit Screens(std::size_t language)
        : root(LANGUAGE_ROOTS[language]), assets(std::make_shared<CraneScreenAssets>(root)) {
        VeskGlobal::setLang(std::string(Shots::LANGUAGES[language]));
        GameSetting::install(GameSetting::decode(
            Files::read(packagePath(std::string("rsrc/setting/") + SETTING_FILES[language]))));
        // Has to come before the first layout is built, because a layout may load a skeleton of
        // its own while it is being created, as the practice guide does.
        readPackagedSkeletons();
        builder = Engine::makeLayoutBuilder(assets);
        // Done before the first create call, so that the toolkit's classes are known to the
        // builder when a layout names them.
        VeskGlobal::addLinkers(builder->classes());
    }

    // The tree is the folder that holds the layout, "rsrc" or "embedded", not the language's root.
    // The language enters afterwards, when localize goes over the finished tree.
    Ref<DisplayObject> build(const std::string& tree, const std::string& layout) const {
        auto built =
            builder->create(Files::readText(packagePath(tree + "/json/" + layout + ".json")), false, layout);
        EXPECT_TRUE(built) << layout << " does not build";
        if (built) localize(built);
        return built;
    }

    // Finds a descendant by name and casts it. A null or childless starting object, an unknown
    // name and a part of another class all end the same way: a failed expectation and a null
    // result. That lets calls be chained without a test at each step.
    template <class T = DisplayObject>
    static Ref<T> part(const Ref<DisplayObject>& from, std::string_view name) {
        const auto container = as<DisplayObjectContainer>(from);
        auto found = container ? as<T>(DisplayUtil::find(*container, name)) : nullptr;
        EXPECT_TRUE(found) << "nothing of that kind is named " << name;
        return found;
    }
    // Works on coloured text fields alone; a part of that name with another class counts as not
    // found.
    static void setText(const Ref<DisplayObject>& from, std::string_view name, const std::string& text) {
        if (const auto field = part<ColorTextField>(from, name)) field->setText(text);
    }
    static void show(const Ref<DisplayObject>& from, std::string_view name, bool visible = true) {
        if (const auto object = part(from, name)) object->setVisible(visible);
    }
    // Null when no atlas has the region, as with getTexture.
    Ref<Texture> texture(const std::string& name) const { return assets->getTexture(name); }

    // The machine with prizes on its shelf and the crane above them, scrolled as the camera follows it.
    Ref<Sprite> machine() const {
        // Children are drawn in the order in which they are added, so the machine lies at the
        // back, then the prizes, then the arms, and the crane's body covers the tops of the arms.
        auto field = make<Sprite>();
        const auto layout = build("rsrc", "CraneGame1");
        if (!layout) return field;
        field->addChild(layout);
        // The scene loads and plays the machine's models and keeps the placeholders of its regions out of
        // sight.
        for (const char* region : {"regionLeft", "regionRight", "regionFloor", "regionGet"})
            show(layout, region, false);
        // The shelf stands where machine 1 puts its slope.
        const auto slope = GameSetting::getCraneGameDef(1)->slopeDef;
        // Placed by the game's own function, so the shelf in the picture follows the definition of
        // machine 1 and not a copied position.
        if (const auto image = part<Image>(layout, "imgSlope"); image && slope)
            CraneGame2d::placeSlope(*image, *slope, texture(slope->imageName + "@back0"));
        for (const auto& [name, resource, animation] :
             {std::tuple{"spineBG", "crane_game-background_1_spine", "background_loop"},
              {"spineGoal", "crane_game-goal_spine", "animation_loop"}})
            if (const auto model = part<SpineModel>(layout, name)) {
                model->load(resource, false);
                model->show();
                model->changeAnimation(animation, true);
            }
        // Resting on the shelf, which falls toward the chute at the left.
        const std::vector<std::tuple<std::string, double, double, double>> prizes = {
            {"bear", 300, 706, -0.1}, {"bunny", 390, 698, 0.15}, {"penguin", 480, 686, 0},
            {"donut", 570, 694, 0.3}, {"duck", 660, 690, -0.2},  {"cat", 430, 634, -0.3}};
        // Positions are the middles of the pictures in the machine's coordinates, before the whole
        // field is shifted at the end.
        for (const auto& [name, x, y, rotation] : prizes) {
            auto image = make<Image>(texture("object0@prize_" + name));
            // The pivot is set while the picture still has its full size. After the scaling below,
            // width would give the reduced measure and the pivot would miss the middle.
            image->setPivotX(image->width() / 2);
            image->setPivotY(image->height() / 2);
            image->setScale(0.45);
            image->setPosition(x, y);
            image->setRotation(rotation);
            field->addChild(image);
        }
        const auto crane = build("rsrc", "CraneObject");
        // The arms mirror each other around x 520: side -1 stands at 490 and turns by 0.45, side 1
        // stands at 550 and turns by -0.45. Both are 45 below the crane's own position.
        for (const int side : {-1, 1}) {
            auto arm = make<Image>(texture(side < 0 ? "crane0@crane_L" : "crane0@crane_R"));
            arm->setPivotX(arm->width() / 2);
            arm->setPivotY(arm->height() / 2);
            arm->setScale(0.25);
            arm->setPosition(side * 30.0 + 520, 330 + 45);
            arm->setRotation(-side * 0.45);
            field->addChild(arm);
        }
        // Without the crane layout the arms and prizes are still shown; the failure was already
        // reported by build.
        if (crane) {
            crane->setPosition(520, 330);
            field->addChild(crane);
            for (const auto& [name, animation] :
                 {std::pair{"spineCrane", "idling_loop"}, {"spineRoulette", "init"}})
                if (const auto model = part<SpineModel>(crane, name)) {
                    model->setScale(0.25);
                    model->show();
                    model->changeAnimation(animation, true);
                }
        }
        // The shift plays the part of the camera: the crane at 520 comes to stand at 320, the
        // middle of the design area.
        field->setPosition(-200, 0);
        return field;
    }

    // The game layer as a credit shows it: the strip of the play's prizes, the coins and price, the time.
    Ref<DisplayObject> gameLayer() const {
        // Sets up the state of a running credit, from which the screens depart. The parts hidden
        // here are shown again by the callbacks that need them, such as the continue panel or the
        // bomb's key.
        const auto ui = build("rsrc", "CraneGameUI");
        if (!ui) return ui;
        for (const char* hidden :
             {"spriteContinue", "imgWait", "imgWait2", "spSkip", "btnReturn", "btnUseItem"})
            show(ui, hidden, false);
        setText(ui, "txtMoney", "12,480");
        setText(ui, "txtPrice", worded("unit.zp", {"100"}));
        setText(ui, "txtRestTime", "24");
        const auto strip = part<DisplayObjectContainer>(ui, "spritePrizeList");
        const std::vector<std::string> prizes = {"1011", "1021", "1022", "1023"};
        // Placed as the scene places them: the gaps share what the items leave of the strip's width.
        for (std::size_t i = 0; strip && i < prizes.size(); ++i) {
            // Each prize gets its own copy of the tile, since a display object can stand in just
            // one place.
            const auto item = build("embedded", "CranePrizeListItem");
            if (!item) continue;
            // Measured before the prize's picture is laid into the button, so the picture's size
            // has no part in the spacing.
            const double width = item->width(), count = static_cast<double>(prizes.size());
            // There is one gap more than there are items. With a strip of 600 and four items of
            // 120 the rest is 120, the gap 120 / 5 = 24, and the items stand at 24, 168, 312 and
            // 456, which leaves 24 at the right end. The cast cuts off fractions.
            const double gap = static_cast<int>((strip->width() - width * count) / (count + 1));
            const auto button = part<ContainerButton>(item, "btn");
            if (button)
                CranePrizeListItem::layPicture(
                    *button, Texture::fromBitmap(Bitmap::load(Folders::package() + "/../served/prize/" +
                                                              prizes[i] + ".png")));
            const auto mark = part<Image>(item, "imgGet");
            if (mark) {
                // The mark takes its picture from the language's atlas. The size is readjusted
                // afterwards, because an image otherwise keeps the measures of the texture it had
                // before.
                mark->setTexture(texture("uiAtlas0@imgPrizeGet"));
                mark->readjustSize();
                // The second prize alone is shown as already won.
                mark->setVisible(i == 1);
            }
            item->setPosition(static_cast<int>(gap + i * (width + gap)), 19);
            strip->addChild(item);
        }
        // The wait marks stand centred on their places, as the scene shifts them.
        for (const char* name : {"imgWait", "imgWait2"})
            if (const auto image = part(ui, name)) image->setX(image->x() - image->width() / 2);
        return ui;
    }

    // The disabled picture is set first, so that it is in place when the button changes its state.
    static void disable(const Ref<DisplayObject>& ui, std::string_view name, const Ref<Texture>& look) {
        if (const auto button = part<ImageButton>(ui, name)) {
            button->setDisabledState(look);
            button->setEnabled(false);
        }
    }

    // The continue panel worded for a type: the question, the coins and price, the ticket, one row of keys.
    void continuePanel(const Ref<DisplayObject>& ui, bool beforePlay, bool withCountdown) const {
        // Rewords the panel that gameLayer left hidden in the same tree. beforePlay chooses
        // between the question for the position, with three keys, and the question whether to go
        // on, with two; withCountdown adds the countdown above the question, independently of that
        // choice.
        const auto panel = part<DisplayObjectContainer>(ui, "spriteContinue");
        if (!panel) return;
        panel->setVisible(true);
        setText(panel, "txtRestTime", beforePlay ? "18" : "@[0xFF0000]8");
        setText(panel, "txtHasMoney", "12,480");
        setText(panel, "txtUseTicket", GameSetting::getUIText("game.use.ticket"));
        show(panel, "btnConsumeDetail", false);
        // The layout holds both rows of keys at once, so one is hidden whenever the other is
        // shown. The second row has its own names, ending in 2, and its own text fields.
        const bool threeKeys = beforePlay;
        for (const char* name : {"btnYes", "btnNo", "btnResetPos"}) show(panel, name, threeKeys);
        for (const char* name : {"btnYes2", "btnNo2"}) show(panel, name, !threeKeys);
        if (beforePlay) {
            setText(
                panel, "txtInfo",
                GameSetting::getUIText("game.confirm.pos.fix") + "\n" + worded("game.rest.pos.fix", {"2"}));
            setText(panel, "txtYes", GameSetting::getUIText("game.btn.pos.fix"));
            setText(panel, "txtNo", GameSetting::getUIText("game.btn.back.prizelist"));
            setText(panel, "txtResetPos", GameSetting::getUIText("game.btn.pos.reset"));
            // Filled from the inside out: "100" goes into the unit's text, and the result goes as
            // one value into the text for a single play.
            setText(panel, "txtPrice", worded("unit.1play.zp2", {worded("unit.zp", {"100"})}));
            setText(panel, "txtTicket", GameSetting::getUIText("game.ticket.nothing"));
            if (const auto ticket = part<ContainerButton>(panel, "btnTicket")) {
                // No ticket can be chosen in this state, so the key takes the disabled look before
                // it is switched off.
                ticket->setDisableTex(texture("uiAtlas0@btn_item_disable"));
                ticket->setEnabled(false);
            }
            show(panel, "spAssistPriceZero", false);
        } else {
            // Three plays before the ultra power: no free play yet, and the ticket takes 50 coins off.
            show(panel, "spAssistPriceZero", false);
            setText(panel, "txtInfo", GameSetting::getUIText("game.continue"));
            setText(panel, "txtYes2", GameSetting::getUIText("game.continue.yes"));
            setText(panel, "txtNo2", GameSetting::getUIText("game.continue.no"));
            // The old price of 100 and the new one of 50 are worded separately, each with its
            // unit, then joined into one string that fills the single placeholder of the outer
            // text.
            setText(panel, "txtPrice",
                    worded("unit.1play.zp2", {worded("discount.before.price", {worded("unit.zp", {"100"})}) +
                                              worded("discount.after.price", {worded("unit.zp", {"50"})})}));
            // Ticket 4 is shown as held three times; the icon below is its bare form from
            // "prizeList0", without the frame of the picker's icons.
            setText(panel, "txtTicket", ZubrixUtil::getNameWithNum(GameSetting::getTicketDef(4)->name, 3));
            if (const auto icon = part<Image>(panel, "imgTicket"))
                icon->setTexture(texture("prizeList0@icon_ticket_discount"));
        }
        if (!withCountdown) return;
        // The countdown goes 130 above the question, and the question just below the countdown.
        const auto countdown = build("rsrc", "CraneCountdownPanel");
        // Both are needed for the placing below: the countdown is set by the question's place and
        // the question then by the countdown's.
        const auto info = part(panel, "spriteInfo");
        if (!countdown || !info) return;
        show(countdown, "quad4Num", false);
        // The digit 3 of the number strip, centred on the placeholder.
        auto digit =
            make<Image>(Texture::region(texture("assets0@countdown_number"), Rectangle{192, 0, 64, 96}));
        // The cell cut out above starts at 192, which is 3 times the cell width of 64. The place
        // is 88 wide, so the digit has (88 - 64) / 2 = 12 to spare on either side and stands at x
        // 188.
        digit->setPosition(176 + (88 - 64) / 2.0, 58);
        if (const auto counting = part<DisplayObjectContainer>(countdown, "spriteUltraCountdown"))
            counting->addChild(digit);
        // Centred on a width of 600. The question's height is read here before the next line
        // changes it: with the question at 200 and a countdown 180 high, the countdown goes to 70
        // and the question down to 250.
        countdown->setPosition((600 - countdown->width()) / 2, info->y() - 130);
        info->setY(countdown->y() + countdown->height());
        panel->addChild(countdown);
    }

    // A dialog in the middle of the design area over the dimmed game, whose shade reaches over the side bars
    // as a dialog's does.
    Ref<DisplayObject> dialog(const Ref<DisplayObjectContainer>& stage, const std::string& layout) const {
        // The shade takes the size of the window, not of the design area, and starts at the
        // window's corner.
        const auto window = Harness::defaultSize();
        // The stage cuts its children off at the design area, so the shade and the dialog go to
        // its parent. The side bars were added there earlier and therefore lie below the shade.
        const auto root = stage->parent();
        auto shade = make<Quad>(window.width, window.height, 0x6C2813);
        shade->setAlpha(0.45);
        root->addChild(shade);
        const auto built = build("rsrc", layout);
        if (built) {
            // As a child of the parent the dialog does not move with the stage, so the stage's own
            // offset is added to the middle of the design area.
            built->setPosition(stage->x() + 320, stage->y() + 568);
            root->addChild(built);
        }
        return built;
    }

    // Must stay declared before the assets: members are initialised in this order, and the assets
    // are built from the root.
    std::string root;
    std::shared_ptr<CraneScreenAssets> assets;
    Ref<LayoutBuilder> builder;
};

// One frame runs between the last change and the picture, so what the callback composed has been
// through an update.
void save(Harness& app, std::size_t language, const std::string& name) {
    app.frame();
    Shots::save(app, Shots::LANGUAGES[language], name);
}

TEST(Shots, CraneGameScreens) {
    for (std::size_t language = 0; language < std::size(Shots::LANGUAGES); ++language) {
        // Builds the common ground, lets the callback change it and saves the result. The callback
        // gets the design area and the game layer, and what it adds to the stage lies above the
        // game layer.
        const auto fresh = [&](const std::function<void(Screens&, const Ref<DisplayObjectContainer>&,
                                                        const Ref<DisplayObject>&)>& compose,
                               const std::string& name) {
            // Made anew for each picture, so hidden parts, disabled keys and running animations do
            // not carry over to the next. The Screens come second and are destroyed first, while
            // the app still exists.
            Harness app;
            Screens screens(language);
            // The screens are composed in design points, on the design area where the window puts it. The
            // machine reaches past the design area's sides, where the side bars cover it in the game.
            const auto window = Harness::defaultSize();
            const auto fit = DesignFit::of(window.width, window.height);
            const auto stage = make<Sprite>();
            stage->setPosition(fit.sceneX, fit.sceneY);
            // Keeps the machine, which is wider than the design area, from reaching into the space
            // at the sides.
            stage->setClipRect(Rectangle{0, 0, DesignFit::DESIGN_WIDTH, DesignFit::DESIGN_HEIGHT});
            app.display().stage()->addChild(stage);
            stage->addChild(screens.machine());
            const auto ui = screens.gameLayer();
            // A failed ASSERT leaves just the function it stands in. Here that skips this picture;
            // inside a callback it ends the composing, and the picture is saved as far as it got.
            ASSERT_TRUE(ui);
            stage->addChild(ui);
            // Added to the display's stage after the design area, so the bars cover its edges.
            addSideBars(*app.display().stage(), fit.sceneX);
            compose(screens, stage, ui);
            save(app, language, "crane-screen-" + name);
        };
        // Switches off the four keys with which a credit is steered, for the screens in which the
        // player is asked or has to wait.
        const auto disabledControls = [](Screens& screens, const Ref<DisplayObject>& ui) {
            // Both names come from one word: "left" gives the key "btnLeft", by raising the first
            // letter and appending the rest, and the region "uiAtlas0@btn_left_disable".
            for (const char* name : {"left", "right", "start", "item"})
                Screens::disable(ui, std::string("btn") + (char)std::toupper(name[0]) + (name + 1),
                                 screens.texture(std::string("uiAtlas0@btn_") + name + "_disable"));
        };

        // Nothing to change: the common ground is itself the picture of a credit being played.
        fresh([](Screens&, const auto&, const auto&) {}, "play");
        fresh(
            [&](Screens& screens, const auto&, const auto& ui) {
                disabledControls(screens, ui);
                // Emptied because the panel shows a rest time of its own.
                Screens::setText(ui, "txtRestTime", "");
                screens.continuePanel(ui, true, false);
            },
            "position");
        fresh(
            [&](Screens& screens, const auto&, const auto& ui) {
                disabledControls(screens, ui);
                Screens::setText(ui, "txtRestTime", "");
                // After a credit: the row of two keys, with the countdown above the question.
                screens.continuePanel(ui, false, true);
            },
            "continue");
        fresh(
            [&](Screens& screens, const auto&, const auto& ui) {
                disabledControls(screens, ui);
                // Hidden by gameLayer, which also centred the two wait marks already.
                for (const char* name : {"imgWait", "imgWait2", "spSkip"}) Screens::show(ui, name);
                Screens::show(ui, "txtRestTime", false);
                Screens::setText(ui, "txtSkip", GameSetting::getUIText("fast.forward.num.3"));
            },
            "wait");
        fresh(
            [&](Screens& screens, const auto&, const auto& ui) {
                // The arrows stay enabled, unlike on the other waiting screens, since the bomb is
                // steered with them.
                for (const char* name : {"start", "item"})
                    Screens::disable(ui, std::string("btn") + (char)std::toupper(name[0]) + (name + 1),
                                     screens.texture(std::string("uiAtlas0@btn_") + name + "_disable"));
                Screens::show(ui, "btnUseItem");
                Screens::setText(ui, "txtRestTime", "@[0xFF0000]5");
            },
            "bomb");
        fresh(
            [&](Screens& screens, const auto& stage, const auto& ui) {
                disabledControls(screens, ui);
                Screens::show(ui, "txtRestTime", false);
                const auto start = screens.build("rsrc", "CraneStart");
                ASSERT_TRUE(start);
                // The layout is moved 30 to the left of the design area's edge.
                start->setX(-30);
                stage->addChild(start);
                const auto model = Screens::part<SpineModel>(start, "spineStart");
                ASSERT_TRUE(model);
                model->load("crane_game-start_spine", true);
                // Can be asked at once, because the skeleton source answers within the load call.
                ASSERT_TRUE(model->isLoaded());
                model->show();
                model->changeAnimation("animation", true);
                // Moves the clock forward by hand, so the picture shows the animation under way
                // and not its first moment.
                service<DisplayClock>().advanceTime(0.7);
            },
            "start");
        fresh(
            [&](Screens& screens, const auto& stage, const auto& ui) {
                disabledControls(screens, ui);
                Screens::show(ui, "txtRestTime", false);
                const auto get = screens.build("rsrc", "PrizeGet");
                ASSERT_TRUE(get);
                stage->addChild(get);
                const auto model = Screens::part<SpineModel>(get, "spineGet");
                ASSERT_TRUE(model);
                model->load("crane_game-prize_get_spine", true);
                ASSERT_TRUE(model->isLoaded());
                // Exchanged after the load, when the skeleton's slots exist. The slot name is one
                // that the asset test demands of each language.
                model->changeTexture(
                    Texture::fromBitmap(Bitmap::load(Folders::package() + "/../served/prize/1021.png")),
                    "images/success_item");
                model->show();
                // The entrance runs for 1.0 before the loop takes over and runs for 0.5 more, so
                // the picture shows the standing prize and not the entrance.
                model->changeAnimation("animationA", true);
                service<DisplayClock>().advanceTime(1.0);
                model->changeAnimation("animationB_loop");
                service<DisplayClock>().advanceTime(0.5);
                Screens::setText(get, "txtPrizeName",
                                 language == 0   ? "ロボットくん"
                                 : language == 1 ? "Robo Buddy"
                                                 : "機器人小子");
            },
            "prize-get");
        fresh(
            [&](Screens& screens, const auto& stage, const auto& ui) {
                // A first practice: no strip, coins or price, and neither the item key nor the way back yet.
                for (const char* name :
                     {"spritePrizeList", "imgUseZC", "imgPlayZC", "imgCoin", "txtMoney_text", "txtMoney",
                      "txtPrice_text", "txtPrice", "txtRestTime", "btnItem"})
                    Screens::show(ui, name, false);
                // The item key was hidden just above, but disabling it does no harm: parts are
                // found by name whether visible or not.
                disabledControls(screens, ui);
                const auto guide = screens.build("rsrc", "TutorialCraneGameLayout2");
                ASSERT_TRUE(guide);
                stage->addChild(guide);
                // The pages lie on top of each other in one layout, so the second is shown by
                // hiding the other two.
                for (const char* name : {"page1", "page3"}) Screens::show(guide, name, false);
                // The guide's shade reaches over the side bars, as the game lays it.
                if (const auto shade = Screens::part<Quad>(guide, "quadShade")) {
                    // The guide is a child of the clipped stage, so its own shade ends at the
                    // design area. Two further bars on the parent continue it to the window's
                    // edges.
                    const auto window = Harness::defaultSize();
                    const double right = stage->x() + DesignFit::DESIGN_WIDTH;
                    // The left bar runs from 0 to the stage, the right one from the stage's right
                    // edge to the window's. With a window of 1000 and a design area of 640 at 180,
                    // the bars cover 0 to 180 and 820 to 1000.
                    for (const auto& [x, width] :
                         {std::pair{0.0, stage->x()}, {right, window.width - right}}) {
                        // A window no wider than the design area leaves nothing to cover.
                        if (width <= 0) continue;
                        auto bar = make<Quad>(width, window.height, shade->color());
                        // Same colour and same alpha as the guide's shade, so that the three areas
                        // read as one.
                        bar->setAlpha(shade->alpha());
                        bar->setX(x);
                        stage->parent()->addChild(bar);
                    }
                }
                const auto page = Screens::part<DisplayObjectContainer>(guide, "page2");
                ASSERT_TRUE(page);
                // Looked up from the second page and not from the whole guide, so that the search
                // stays within the page on show.
                const auto model = Screens::part<SpineModel>(page, "spineChara");
                // There is no load call here: the layout itself loads this model while it is being
                // built, and the source has answered by then.
                ASSERT_TRUE(model && model->isLoaded());
                model->show();
                model->changeAnimation("game04_loop", true);
                service<DisplayClock>().advanceTime(0.3);
            },
            "practice-guide");
        fresh(
            [&](Screens& screens, const auto& stage, const auto&) {
                const auto dialog = screens.dialog(stage, "CraneItemSelectDialog");
                ASSERT_TRUE(dialog);
                Screens::setText(dialog, "txtUseableNum", worded("game.use.item.num", {"2"}));
                Screens::setText(dialog, "txtRestTime", worded("game.use.item.time", {"12"}));
                Screens::setText(dialog, "txtUse", GameSetting::getUIText("game.btn.use.item"));
                // The details at the top describe item 1, which is also the item in the first
                // slot, the one marked as selected below. The two have to be changed together.
                const auto chosen = GameSetting::getCraneItemDef(1);
                if (const auto icon = Screens::part<Image>(dialog, "icon"))
                    icon->setTexture(screens.texture(chosen->icon));
                Screens::setText(dialog, "txtName", chosen->name);
                Screens::setText(dialog, "txtDesc", chosen->desc);
                const auto list = Screens::part<DisplayObjectContainer>(dialog, "list");
                // Pairs of an item's id and the number held, which becomes the text of its tile.
                const std::vector<std::pair<int, int>> items = {{1, 2}, {2, 1}, {3, 4}};
                // Six slots are filled in any case: three with items, the rest with the empty
                // tile.
                for (std::size_t slot = 0; list && slot < 6; ++slot) {
                    const bool item = slot < items.size();
                    const auto row = screens.build("embedded", item ? "CraneItemListItem" : "EmptyIcon");
                    if (!row) continue;
                    if (item) {
                        const auto def = GameSetting::getCraneItemDef(items[slot].first);
                        if (const auto icon = Screens::part<Image>(row, "icon"))
                            icon->setTexture(screens.texture(def->icon));
                        Screens::setText(row, "txtName",
                                         worded("unit.common", {std::to_string(items[slot].second)}));
                        // Both marks are set for each tile, shown or hidden, since the layout
                        // holds them all.
                        Screens::show(row, "quadSelect", slot == 0);
                        Screens::show(row, "spriteUsed", slot == 1);
                    }
                    // Slots are 98 apart, so the sixth starts at 490.
                    row->setPosition(98.0 * static_cast<double>(slot), 0);
                    list->addChild(row);
                }
            },
            "item-picker");
        fresh(
            [&](Screens& screens, const auto& stage, const auto&) {
                const auto dialog = screens.dialog(stage, "CraneItemSelectDialog");
                ASSERT_TRUE(dialog);
                // The ticket picker's changes to the shared window.
                Screens::show(dialog, "txtUseableNum", false);
                Screens::show(dialog, "btnClose", false);
                // The use key takes over the place of the close key. That one is hidden by now but
                // still found, and its position still holds.
                if (const auto use = Screens::part(dialog, "btnUse");
                    use && Screens::part(dialog, "btnClose"))
                    use->setPosition(Screens::part(dialog, "btnClose")->x(),
                                     Screens::part(dialog, "btnClose")->y());
                Screens::setText(dialog, "txtUse", GameSetting::getUIText("game.btn.change.use.ticket"));
                Screens::setText(dialog, "txtRestTime", worded("game.use.ticket.time", {"@[0xFF0000]9"}));
                // Ticket 3 stands in the second slot of the list below, the one that gets the
                // selection mark.
                const auto chosen = GameSetting::getTicketDef(3);
                if (const auto icon = Screens::part<Image>(dialog, "icon"))
                    icon->setTexture(screens.texture("icon0@item_" + chosen->icon));
                Screens::setText(dialog, "txtName", chosen->name);
                Screens::setText(dialog, "txtDesc", chosen->desc);
                const auto list = Screens::part<DisplayObjectContainer>(dialog, "list");
                // The 0 stands for playing without a ticket. It has no definition, so its tile
                // takes its icon from a UI text and shows no number.
                const std::vector<int> tickets = {0, 3, 1, 4};
                for (std::size_t slot = 0; list && slot < 6; ++slot) {
                    const bool ticket = slot < tickets.size();
                    const auto row = screens.build("embedded", ticket ? "CraneItemListItem" : "EmptyIcon");
                    if (!row) continue;
                    if (ticket) {
                        const auto def = tickets[slot] ? GameSetting::getTicketDef(tickets[slot]) : nullptr;
                        // Either way a bare icon name, to which the next step adds the prefix of
                        // the framed icons in "icon0".
                        const auto icon = def ? def->icon : GameSetting::getUIText("game.ticket.nouse.icon");
                        if (const auto image = Screens::part<Image>(row, "icon"))
                            image->setTexture(screens.texture("icon0@item_" + icon));
                        Screens::setText(row, "txtName", def ? worded("unit.common", {"1"}) : "");
                        Screens::show(row, "txtName", def != nullptr);
                        Screens::show(row, "quadSelect", slot == 1);
                        Screens::show(row, "spriteUsed", slot == 3);
                        // Emptied on each ticket tile, so the last slot shows the used mark
                        // without its wording.
                        Screens::setText(row, "txtUsed", "");
                    }
                    row->setPosition(98.0 * static_cast<double>(slot), 0);
                    list->addChild(row);
                }
            },
            "ticket-picker");
        fresh(
            [&](Screens& screens, const auto& stage, const auto&) {
                const auto dialog = screens.dialog(stage, "RecommendServicePanel");
                ASSERT_TRUE(dialog);
                Screens::setText(dialog, "txtInfo", GameSetting::getUIText("play.continue.nocheck"));
                // The question is answered with yes or no, so the close key of the shared layout
                // goes.
                Screens::show(dialog, "btnClose", false);
                Screens::setText(dialog, "txtYes", GameSetting::getUIText("common.yes"));
                Screens::setText(dialog, "txtNo", GameSetting::getUIText("common.no"));
                Screens::setText(dialog, "txtRecommend", GameSetting::getUIText("recommend.info"));
                Screens::setText(dialog, "txtRecommend2", GameSetting::getUIText("recommend.info2"));
                const auto list = Screens::part<DisplayObjectContainer>(dialog, "list");
                // Named and priced as the development server offers them in the picture's language.
                const auto catalogue =
                    devserver::Catalogue::load(std::filesystem::path(SERVED_DIR) / "setting");
                // These ids must be in the served catalogue, and each needs a picture of the same
                // number in the served folder.
                const std::int32_t services[] = {103, 105, 106};
                for (std::size_t i = 0; list && i < std::size(services); ++i) {
                    const auto* service = catalogue.service(services[i]);
                    ASSERT_TRUE(service) << services[i];
                    const auto tile = screens.build("embedded", "ServiceListItem");
                    if (!tile) continue;
                    if (const auto image = Screens::part<Image>(tile, "img"))
                        image->setTexture(
                            Texture::fromBitmap(Bitmap::load(Folders::package() + "/../served/service/" +
                                                             std::to_string(services[i]) + ".png")));
                    Screens::setText(tile, "txtName", service->name.in(Shots::LANGUAGES[language]));
                    // Null for a service without a discount; the price then stays as it is.
                    const auto discount = GameSetting::getDiscountDef(service->discount);
                    const auto discounted =
                        discount ? ZubrixUtil::getDiscountPrice(*discount, service->price) : service->price;
                    // The form with both prices is used when they differ. A discount that leaves
                    // the price unchanged gives the plain price.
                    Screens::setText(tile, "txtPrice",
                                     discounted == service->price ? ZubrixUtil::getPriceText(service->price)
                                                                  : ZubrixUtil::getDiscountPriceBeforeAfter(
                                                                        service->price, discounted));
                    for (const char* mark : {"imgSoldout", "imgRest", "txtRest", "imgNew", "imgAssist",
                                             "imgAssist2", "txtAssist", "txtPlaying"})
                        Screens::show(tile, mark, false);
                    // Follows the discount's existence and not the price, so it does not depend on
                    // the comparison above.
                    Screens::show(tile, "imgSale", discount != nullptr);
                    tile->setScale(0.75);
                    // Three tiles at three quarters of their size, 244 apart: they start at 8, 252
                    // and 496.
                    tile->setPosition(8 + 244.0 * static_cast<double>(i), 12);
                    list->addChild(tile);
                }
            },
            "recommend");
        fresh(
            [&](Screens& screens, const auto& stage, const auto&) {
                const auto dialog = screens.dialog(stage, "PrizeListDialog");
                ASSERT_TRUE(dialog);
                // A fixed text: the picture holds a single page, and no pager runs behind it.
                Screens::setText(dialog, "txtPrizePage", "2/4");
                const auto list = Screens::part<DisplayObjectContainer>(dialog, "list");
                const auto page = screens.build("embedded", "PrizeListItem");
                // Checks both at once, because the page is of use just when there is a list to put
                // it in.
                ASSERT_TRUE(list && page);
                if (const auto image = Screens::part<Image>(page, "img"))
                    image->setTexture(
                        Texture::fromBitmap(Bitmap::load(Folders::package() + "/../served/prize/1022.png")));
                Screens::show(page, "imgUsed");
                // Chosen by the language's index, so the three names must follow the order of
                // Shots::LANGUAGES.
                Screens::setText(page, "txtName",
                                 language == 0   ? "ロボットくん ミント"
                                 : language == 1 ? "Robo Buddy, mint"
                                                 : "機器人小子 薄荷");
                list->addChild(page);
            },
            "prize-pager");
    }
}

}  // namespace
}  // namespace zubrix
