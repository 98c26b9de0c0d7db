/*
 * Builds the title screen and its dialogs from their packaged layouts, without running the title
 * scene, and saves a picture of each in each language. TitleAssets hands the textures to the
 * layout builder, build() makes a layout and puts its keyed texts into words, and setText() fills
 * in what code would write. Each language and screen shape gets its own harness, with the language
 * and its setting file in place before any layout is built. The dialogs are drawn one after
 * another over the same title, at the design size only, so each must be taken off before the next.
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
#include "engine/DesignFit.h"
#include "engine/Engine.h"
#include "platform/controls/TextInput.h"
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
#include "scene/title/TitleScene.h"
#include "support/Harness.h"
#include "toolkit/core/VeskGlobal.h"
#include "toolkit/text/ColorTextField.h"

namespace zubrix {
namespace {

// Writes to the first element of that name, whether a text field or an input. A missing element,
// or one of another type, fails the test, but the assertion returns only from this function and
// the caller carries on.
void setText(const Ref<DisplayObject>& root, std::string_view name, const std::string& text) {
    const auto object = findNamed(root, name);
    ASSERT_TRUE(object) << "nothing is named " << name;
    if (const auto field = as<ColorTextField>(object))
        field->setText(text);
    else if (const auto input = as<TextInput>(object)) {
        // The dialogs type in the game's body font, as their labels read.
        input->setTextFactory([] {
            auto field = make<ColorTextField>(0, 0, "", "std_thin", 28, 0x6C2813);
            field->setBasefont("std_thin");
            return Ref<DisplayObject>(field);
        });
        // The text comes after the factory, so the input already knows the font when it gets its
        // wording.
        input->setText(text);
    } else
        ADD_FAILURE() << name << " takes no text";
}

// The packaged textures that the title's layouts name, read the way the game reads them.
struct TitleAssets : AssetMediator {
    // The two atlases lie in different folders, so each name comes with its own. The backdrop, the
    // cat and the rule button are single pictures, kept under their file names without the ending.
    TitleAssets() {
        for (const auto& [folder, name] :
             {std::pair{"assets/atlas/", "assets0"}, {"rsrc/atlas/", "titleLogo"}}) {
            const std::string path = Folders::package() + "/" + folder + name;
            atlases.push_back(TextureAtlas::parse(picture(std::string(folder) + name + ".png"),
                                                  Files::readText(path + ".xml")));
        }
        for (const auto* name : {"title_bg", "title_cat", "btn_rule"})
            pictures[name] = picture(std::string("rsrc/png/") + name + ".png");
    }
    // Single pictures are tried first, then the atlases in the order they were loaded, so the
    // first match wins. A name that none of them has gives null.
    Ref<Texture> getTexture(std::string_view name) override {
        if (const auto found = pictures.find(std::string(name)); found != pictures.end())
            return found->second;
        for (const auto& atlas : atlases)
            if (auto texture = atlas->texture(std::string(name))) return texture;
        return nullptr;
    }
    // This and the overrides below answer with nothing, since only textures are supplied here.
    std::vector<Ref<Texture>> getTextures(std::string_view) override { return {}; }
    std::optional<std::string> getExternalData(std::string_view) override { return std::nullopt; }
    Xml getXml(std::string_view) override { return {}; }
    std::shared_ptr<const Json> getObject(std::string_view) override { return nullptr; }
    std::shared_ptr<const Bytes> getByteArray(std::string_view) override { return nullptr; }

    std::vector<Ref<TextureAtlas>> atlases;
    std::map<std::string, Ref<Texture>> pictures;
};

// A packaged layout as the game builds it, untrimmed, with its keyed texts in words.
Ref<DisplayObject> build(const LayoutBuilder& builder, const std::string& layout) {
    // The builder gets the JSON text itself, and the layout's name goes along as the last
    // argument.
    const auto built =
        builder.create(Files::readText(Folders::package() + "/rsrc/json/" + layout + ".json"), false, layout);
    localize(built);
    return built;
}

// What code writes into a dialog: element names and the keys of their wording.
using Wording = std::vector<std::pair<std::string, std::string>>;

// The layout names the JSON file and the shot names the picture. They are separate because
// GeneralDialog is drawn twice with different wordings.
struct DialogShot {
    std::string layout;
    std::string shot;
    Wording wording;
};

// The title screen at each screen shape that it fills, with the start text that a failed connection
// shows, and the title's dialogs above it, in each language.
TEST(Shots, TitleSheet) {
    ZUBRIX_SHOTS_ON_DESIGN_SCREEN_ONLY();
    // The design size, then a taller and a wider screen. The dialogs are drawn only on the first.
    const std::vector<std::pair<int, int>> screens = {{640, 1136}, {640, 1422}, {852, 1136}};
    const Words country = {"日本", "Japan", "日本"};
    const Words notice = {"いつも遊んでくれてありがとう！\n週末はぬいぐるみの\n新しい台が登場するよ！",
                          "Thanks for playing!\nNew plush machines arrive\nthis weekend!",
                          "感謝你一直以來的支持！\n週末將推出新的娃娃機台喔。"};
    const std::vector<Words> countries = {{"日本", "Japan", "日本"},
                                          {"台湾", "Taiwan", "台灣"},
                                          {"アメリカ合衆国", "United States", "美國"},
                                          {"オーストラリア", "Australia", "澳洲"},
                                          {"カナダ", "Canada", "加拿大"},
                                          {"シンガポール", "Singapore", "新加坡"},
                                          {"タイ", "Thailand", "泰國"},
                                          {"フランス", "France", "法國"},
                                          {"ブラジル", "Brazil", "巴西"}};
    // Each entry pairs an element with a text key, looked up only once the setting file of the
    // language is installed. Texts that have no key, such as the sample name and the notice, are
    // filled in further down.
    const std::vector<DialogShot> dialogs = {
        {"UserCreateDialogWithCountry",
         "title-create-country",
         {{"txtDesc", "login.desc"},
          {"txtName", "login.name"},
          {"titleCountry", "common.country"},
          {"txtLogin", "login.btn.new"},
          {"txtTakeover", "takeover.btn"}}},
        {"UserCreateDialog",
         "title-create",
         {{"txtDesc", "login.desc"},
          {"txtName", "login.name"},
          {"txtLogin", "login.btn.new"},
          {"txtTakeover", "takeover.btn"}}},
        {"UserTakeoverDialog",
         "title-takeover",
         {{"txtDesc", "takeover.desc"},
          {"txtMail", "login.mail"},
          {"txtPass", "login.pw"},
          {"txtForgetPassword", "takeover.btn.forget"},
          {"txtYes", "takeover.btn.yes"},
          {"txtClose", "common.cancel"}}},
        {"CountrySelectGuideDialog",
         "title-country-guide",
         {{"txtDesc", "need.select.country"},
          {"titleCountry", "common.country"},
          {"txtCountry", "please.select.country"},
          {"txtOk", "common.ok"}}},
        {"CountrySelectDialog", "title-country-list", {{"txtInfo", "select.country.info"}}},
        {"GeneralDialog", "title-notice", {{"txtYes", "notice.btn.open"}, {"txtNo", "notice.btn.later"}}},
        {"GeneralDialog",
         "title-takeover-confirm",
         {{"txtInfo", "takeover.confirm.2d.noplay.user"},
          {"txtYes", "takeover.btn.z2d.noplay.user"},
          {"txtNo", "common.cancel"}}},
    };

    for (std::size_t language = 0; language < std::size(Shots::LANGUAGES); ++language) {
        for (const auto& [width, height] : screens) {
            Options options;
            options.size = WindowSize{width, height};
            // The app's own boot loads the setting file of its language, which must be the one drawn.
            options.lang = std::string(Shots::LANGUAGES[language]);
            Harness app(options);
            VeskGlobal::setLang(std::string(Shots::LANGUAGES[language]));
            // Must come before the first build(), which already puts keyed texts into words, and
            // before the getUIText() calls for the dialogs.
            GameSetting::install(GameSetting::decode(
                Files::read(Folders::package() + "/rsrc/setting/" + SETTING_FILES[language])));
            // Made anew for each harness, so no texture is carried over from the one before.
            const auto assets = std::make_shared<TitleAssets>();
            const auto builder = Engine::makeLayoutBuilder(assets);
            VeskGlobal::addLinkers(builder->classes());
            const auto fit = DesignFit::of(width, height);
            const auto stage = app.display().stage();

            const auto title = build(*builder, "TitleLayoutTest2");
            ASSERT_TRUE(title);
            title->setPosition(fit.sceneX, fit.sceneY);
            // Shown by hand, because no connection is tried here that could fail and bring it up.
            findNamed(title, "txtStart")->setVisible(true);
            setText(title, "txtVersion", TitleScene::versionText());
            stage->addChild(title);
            // The scene puts the logo of the language on, as the title atlas names it.
            const auto logo = as<Image>(findNamed(title, "imgTitleLogo"));
            ASSERT_TRUE(logo);
            // An empty language means Japanese, so the name becomes titleLogo@title_logo_ja.
            // Otherwise the language is appended as it is.
            const std::string lang = VeskGlobal::getConstLang();
            const auto logoTexture =
                assets->getTexture("titleLogo@title_logo_" + (lang.empty() ? "ja" : lang));
            ASSERT_TRUE(logoTexture) << "the title atlas lacks the logo of " << lang;
            logo->setTexture(logoTexture);

            const auto shot = app.screenshot();
            // Looks at the middle of the top edge, 4 pixels down, where plain black would mean
            // that the backdrop does not reach. The mask leaves out the top byte.
            EXPECT_NE(shot.pixel(width / 2, 4) & 0xFFFFFF, 0x000000u) << "the backdrop leaves the top bare";
            // The size goes into the name, as in title-852x1136, so the three shapes do not
            // overwrite each other.
            Shots::save(shot, Shots::LANGUAGES[language],
                        "title-" + std::to_string(width) + "x" + std::to_string(height));
            if (width != 640 || height != 1136) continue;

            // The start text shows only after a failed connection, never under the login's dialogs.
            findNamed(title, "txtStart")->setVisible(false);

            for (const auto& dialog : dialogs) {
                // Added before the panel, so it dims the title but not the dialog.
                const auto shade = make<Quad>(fit.stageWidth, fit.stageHeight, 0x6C2813);
                shade->setAlpha(0.45);
                stage->addChild(shade);
                const auto panel = build(*builder, dialog.layout);
                ASSERT_TRUE(panel);
                // Runs after build(), so this wording replaces whatever the layout's own texts
                // say.
                for (const auto& [name, key] : dialog.wording)
                    setText(panel, name, GameSetting::getUIText(key));
                if (dialog.layout == "UserCreateDialogWithCountry") {
                    setText(panel, "txtCountry", country.in(language));
                    setText(panel, "inputName", "Mochi");
                }
                if (dialog.layout == "UserTakeoverDialog") {
                    setText(panel, "inputMail", "mochi@example.com");
                    setText(panel, "inputPass", "crane2go");
                }
                // Told apart by shot, not by layout: the other GeneralDialog has its txtInfo from
                // a key.
                if (dialog.shot == "title-notice") setText(panel, "txtInfo", notice.in(language));
                if (dialog.layout == "CountrySelectDialog") {
                    // The country list is filled by hand, with one built layout for each row. The
                    // rows are 85 apart, so the nine start at y 5, 90 and so on down to 685,
                    // measured from (40, 116) in the panel.
                    const auto rows = make<Sprite>();
                    rows->setPosition(40, 116);
                    for (std::size_t i = 0; i < countries.size(); ++i) {
                        const auto row = build(*builder, "CountrySelectItem");
                        ASSERT_TRUE(row);
                        setText(row, "txtName", countries[i].in(language));
                        row->setPosition(0, 5 + i * 85.0);
                        rows->addChild(row);
                    }
                    // build() returns a plain DisplayObject, so the panel must be cast before it
                    // can take children.
                    as<DisplayObjectContainer>(panel)->addChild(rows);
                }
                panel->setPosition(fit.stageWidth / 2.0, fit.stageHeight / 2.0);
                stage->addChild(panel);
                // The inputs make their text displays as they first lay out.
                app.frame();
                // Saving through the harness also checks the texts on the stage, which the title
                // pictures above, saved as bitmaps, do not go through.
                Shots::save(app, Shots::LANGUAGES[language], dialog.shot);
                // Both go, so that the next dialog stands over the title alone. A shade left
                // behind would darken every later picture further.
                stage->removeChild(panel.get());
                stage->removeChild(shade.get());
            }
        }
    }
}

}  // namespace
}  // namespace zubrix
