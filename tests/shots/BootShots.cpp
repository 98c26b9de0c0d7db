#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "data/DataStorage.h"
#include "engine/Engine.h"
#include "engine/IScene.h"
#include "platform/core/Bytes.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "scene/initial/InitialScene.h"
#include "shots/Shots.h"
#include "support/Harness.h"
#include "toolkit/core/VeskGlobal.h"

namespace zubrix {
namespace {

// The boot on a fresh data folder, under the loading pop-up, and the message that ends a boot whose
// identifier store cannot be opened.
TEST(Shots, Boot) {
    for (const auto language : Shots::LANGUAGES) {
        Options options;
        options.lang = std::string(language);
        {
            Harness app(options);
            ASSERT_TRUE(app.waitUntil([] { return VeskGlobal::uitext() != nullptr; }, "the setting file"));
            Shots::save(app.screenshot(), language, "boot-loading");
        }

        std::string folder = testing::TempDir() + "zubrix-boot-shot-XXXXXX";
        ASSERT_TRUE(mkdtemp(folder.data()));
        Folders::setDataFolder(folder);
        Files::write(Folders::storage() + "/" + DataStorage::UIID_STORE + ".sqlite",
                     toBytes(std::string(4096, 'x')));
        options.dataDir = folder;
        {
            Harness app(options);
            ASSERT_TRUE(app.waitUntil([&] { return app.find("storageFailure") != nullptr; }, "the message"));
            Shots::save(app.screenshot(), language, "boot-storage-failure");
        }
        std::filesystem::remove_all(folder);
    }
}

// A scene of one colour over the design area, ready as soon as it is asked.
class PlainScene : public Sprite, public IScene {
public:
    explicit PlainScene(std::uint32_t colour) : colour(colour) {}
    void setupProgress(Progress onProgress) override {
        addChild(make<Quad>(Engine::SCENE_WIDTH, Engine::SCENE_HEIGHT, colour));
        onProgress(1);
    }

private:
    std::uint32_t colour;
};

// The transition of a scene switch, its picture grown halfway over the old scene.
TEST(Shots, SceneTransition) {
    Harness app;
    ASSERT_TRUE(app.waitUntil([] { return VeskGlobal::uitext() != nullptr; }, "the setting file"));
    Engine::switchScene(make<PlainScene>(0xFFF6E9));
    ASSERT_TRUE(app.waitUntil([] { return Engine::getScene() != nullptr; }, "the first scene"));
    Engine::switchScene(make<PlainScene>(0x4DD0B1));
    Ref<DisplayObject> picture;
    ASSERT_TRUE(app.waitUntil(
        [&] {
            const auto transition = as<DisplayObjectContainer>(app.find("SwitchSceneLayout"));
            picture = transition ? transition->childByName("loading_crim") : nullptr;
            return picture && picture->scaleX() > 2;
        },
        "the transition"));
    const auto shot = app.screenshot();
    for (const auto language : Shots::LANGUAGES) Shots::save(shot, language, "shell-transition");
}

}  // namespace
}  // namespace zubrix
