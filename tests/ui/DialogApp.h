#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GameSetting.h"
#include "engine/AppAssetMediator.h"
#include "engine/Engine.h"
#include "engine/IScene.h"
#include "engine/TextureCollector.h"
#include "engine/TweenTemplate.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/layout/AssetMediator.h"
#include "platform/layout/LayoutBuilder.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "support/Harness.h"
#include "toolkit/core/VeskGlobal.h"

namespace zubrix {

// The message box's layout as its art describes it, drawn in plain quads: the panel 530 x 378 with a light
// inner area, the message, and the two buttons with their labels.
inline constexpr const char* GENERAL_DIALOG = R"({"layout": {"cls": "display.Sprite",
  "params": {"name": "root", "pivotX": 264.96, "pivotY": 189}, "children": [
  {"cls": "display.Quad", "constructorParams": [{"value": 530}, {"value": 378}, {"value": 16777215}],
   "params": {"name": "imgBG"}},
  {"cls": "display.Quad", "constructorParams": [{"value": 530}, {"value": 325}, {"value": 15921906}],
   "params": {"name": "imgBG2", "y": 37, "touchable": false}},
  {"cls": "vesk.text.ColorTextField",
   "constructorParams": [{"value": 474}, {"value": 170}, {"value": ""}, {"value": "std"}, {"value": 30},
                         {"value": 7088147}],
   "params": {"name": "txtInfo", "x": 23, "y": 67, "basefont": "std"}},
  {"cls": "controls.Button", "params": {"name": "btnYes", "x": 282, "y": 272, "width": 200, "height": 64},
   "children": [
    {"cls": "display.Quad", "constructorParams": [{"value": 200}, {"value": 64}, {"value": 16733986}]},
    {"cls": "vesk.text.ColorTextField",
     "constructorParams": [{"value": 200}, {"value": 64}, {"value": ""}, {"value": "std_bold"},
                           {"value": 28}, {"value": 16777215}],
     "params": {"name": "txtYes", "basefont": "std_bold", "touchable": false}}]},
  {"cls": "controls.Button", "params": {"name": "btnNo", "x": 42, "y": 272, "width": 200, "height": 64},
   "children": [
    {"cls": "display.Quad", "constructorParams": [{"value": 200}, {"value": 64}, {"value": 10395294}]},
    {"cls": "vesk.text.ColorTextField",
     "constructorParams": [{"value": 200}, {"value": 64}, {"value": ""}, {"value": "std_bold"},
                           {"value": 28}, {"value": 16777215}],
     "params": {"name": "txtNo", "basefont": "std_bold", "touchable": false}}]}]}})";

// Layouts of quads and text need no assets; any texture that a layout names is a blank one.
struct NoAssets : AssetMediator {
    Ref<Texture> getTexture(std::string_view) override { return Texture::empty(64, 64); }
    std::vector<Ref<Texture>> getTextures(std::string_view) override { return {}; }
    std::optional<std::string> getExternalData(std::string_view) override { return std::nullopt; }
    Xml getXml(std::string_view) override { return {}; }
    std::shared_ptr<const Json> getObject(std::string_view) override { return nullptr; }
    std::shared_ptr<const Bytes> getByteArray(std::string_view) override { return nullptr; }
};

// The boot installs the setting file of the app's language, so the app runs in the language of the class.
inline Options inLanguageOf(Options options, const std::string& languageClass) {
    if (!options.lang) options.lang = languageClass.empty() ? "ja" : languageClass == "tw" ? "zh-TW" : "en";
    return options;
}

// The design area in the cream that lies behind the screens, ready as soon as it is asked: a scene for a
// dialog to stand on, so that a wider window shows the side bars beside it as the game does.
class CreamScene : public Sprite, public IScene {
public:
    static constexpr std::uint32_t CREAM = 0xFFF6E9;
    void setupProgress(Progress onProgress) override {
        addChild(make<Quad>(Engine::SCENE_WIDTH, Engine::SCENE_HEIGHT, CREAM));
        onProgress(1);
    }
};

// The app with what the dialogs need of start-up: the layout builder with the toolkit's classes, the
// shipped tween templates, the packaged setting file of the language class ("", "en" or "tw"), and the
// message box's layout: the packaged one with the packaged art, or one of quads.
struct DialogApp {
    explicit DialogApp(Options options = {}, const std::string& languageClass = {},
                       bool packagedLayout = false)
        : app(inLanguageOf(std::move(options), languageClass)) {
        const auto suffix = languageClass.empty() ? "" : "." + languageClass;
        GameSetting::install(
            GameSetting::decode(Files::read(Folders::package() + "/rsrc/setting/0" + suffix + ".dat")));
        std::shared_ptr<AssetMediator> assets = std::make_shared<NoAssets>();
        if (packagedLayout) {
            // The packaged art, which the engine loads at boot, and the texture scan before each build.
            app.waitUntil([] { return !Engine::assetManager().isLoading(); }, "the packaged assets");
            auto mediator = std::make_shared<AppAssetMediator>(refOf(&Engine::assetManager()));
            Engine::hooks().preloadLayout = [mediator](std::shared_ptr<const Json> layout, Callback loaded) {
                TextureCollector::preloadForBuild(std::move(layout), mediator, std::move(loaded));
            };
            assets = mediator;
        }
        auto builder = Engine::makeLayoutBuilder(assets);
        VeskGlobal::addLinkers(builder->classes());
        Engine::setUiBuilder(builder);
        templates->addObject(
            std::string(TweenTemplate::ASSET),
            Json::parse(Files::readText(Folders::package() + "/assets/tween_template.json")));
        TweenTemplate::setAssetManager(templates);
        if (!packagedLayout) Engine::assetManager().addObject("GeneralDialog", Json::parse(GENERAL_DIALOG));
        Engine::hideLoading();
    }

    // Puts a scene under the dialogs, as every dialog of the game has one: the engine then adds its side
    // bars, which the packaged art brings.
    void standOnScene() {
        Engine::switchScene(make<CreamScene>());
        app.waitUntil([] { return Engine::getScene() != nullptr; }, "the scene under the dialogs");
    }

    // Presses and releases at a point of the stage.
    void tapAt(Point point) { app.drag(point, point, 1); }
    // Frames until the show or close animation of half a second is surely over.
    void settle() {
        for (int i = 0; i < 45; ++i) app.frame();
    }

    Harness app;
    Ref<AssetManager> templates = make<AssetManager>();
};

}  // namespace zubrix
