#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SheetParts.h"
#include "Shots.h"
#include "crane/CraneItemListItemRenderer.h"
#include "crane/CraneItemSelectDialog.h"
#include "crane/ItemSceneApp.h"
#include "crane/PrizeGetUI.h"
#include "platform/controls/List.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureAtlas.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "toolkit/display/SpineModel.h"

namespace zubrix {
namespace {

Ref<Texture> prizePicture(const std::string& region) {
    const std::string folder = Folders::package() + "/rsrc/atlas/";
    const auto atlas = TextureAtlas::parse(Texture::fromBitmap(Bitmap::load(folder + "object0.png")),
                                           Files::readText(folder + "object0.xml"));
    return atlas->texture(region);
}

// The item picker of a credit with the power arm chosen and the bomb already used, the prize list's view of
// the held items, and a prize won with its name plate, in each language.
TEST(Shots, CraneItemPickerAndPrizePresentation) {
    const char* prizeNames[] = {"ふわふわクマ", "Fluffy Bear", "軟綿綿小熊"};
    for (std::size_t language = 0; language < std::size(Shots::LANGUAGES); ++language) {
        const std::string lang(Shots::LANGUAGES[language]);
        ItemSceneApp app(lang);
        // The scene's layer on the design area, where a wide window puts it off the stage's edge.
        const auto designArea = make<Sprite>();
        designArea->setPosition(Engine::sceneX(), Engine::sceneY());
        designArea->addChild(make<Quad>(Engine::SCENE_WIDTH, Engine::SCENE_HEIGHT, 0xFFF6E9));
        Engine::instance()->addChildAt(designArea, 0);
        auto& scene = app.makeScene();
        ItemSceneApp::holdItems({{1, 2}, {2, 1}, {3, 1}});
        scene.usedItemIds = std::vector<std::int32_t>{3};
        scene.showItemDialog();
        const auto picker = scene.itemSelectDialog;
        ASSERT_TRUE(picker);
        app.app.waitUntil([&] { return picker->isBuilt(); }, "the picker");
        app.settle();
        for (const auto& renderer : picker->itemList()->activeRenderers()) {
            const auto row = as<CraneItemListItemRenderer>(renderer);
            if (row && row->itemDef() && row->itemDef()->id == 1) app.tapAt(row->boundsIn(nullptr).center());
        }
        picker->updateRestTime(23);
        app.settle();
        Shots::save(app.app, lang, "crane-item-picker");
        picker->procClose();
        app.settle();

        const auto view = make<CraneItemSelectDialog>(nullptr, [] {});
        app.app.waitUntil([&] { return view->isBuilt(); }, "the view");
        app.settle();
        Shots::save(app.app, lang, "crane-item-view");
        view->procClose();
        app.settle();

        LayoutResult built;
        Engine::setupLayout("PrizeGet", [&built](const LayoutResult& result) { built = result; });
        app.app.waitUntil([&] { return built.object != nullptr; }, "the presentation");
        // The prize won stands in the scene, between the side bars of a wide window.
        addSideBars(*Engine::instance(), Engine::sceneX());
        const auto presentation = make<PrizeGetUI>(scene, built);
        designArea->addChild(presentation->sprite());
        const auto model = as<SpineModel>(app.app.find("spineGet"));
        app.app.waitUntil([&] { return model && model->isLoaded(); }, "the skeleton");
        presentation->showGets({prizePicture("object0@prize_bear")},
                               std::vector<std::string>{prizeNames[language]});
        app.app.waitUntil([&] { return app.app.find("txtPrizeName")->isVisible(); }, "the name plate");
        app.settle();
        Shots::save(app.app, lang, "crane-prize-get");
    }
}

}  // namespace
}  // namespace zubrix
