#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "data/DataStorage.h"
#include "data/GameSetting.h"
#include "engine/Engine.h"
#include "engine/IScene.h"
#include "platform/core/Bytes.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Store.h"
#include "scene/initial/InitialScene.h"
#include "shots/Shots.h"
#include "support/Harness.h"
#include "toolkit/core/VeskGlobal.h"
#include "ui/MessageDialog.h"

namespace zubrix {
namespace {

// Long enough for a message box to open.
void settle(Harness& app) {
    for (int i = 0; i < 45; ++i) app.frame();
}

// The boot on a fresh data folder, under the loading pop-up; the message that ends a boot whose identifier
// store cannot be opened; and the fresh start offered for a damaged store, with and without the account.
TEST(Shots, Boot) {
    const struct {
        const char* name;
        const char* damaged;
        const char* shown;
    } failures[] = {
        {"boot-storage-failure", nullptr, "storageFailure"},
        {"boot-damaged-store", DataStorage::LOCAL_DATA_STORE, "messageDialog"},
        {"boot-damaged-identifier", DataStorage::UIID_STORE, "messageDialog"},
    };
    for (const auto language : Shots::LANGUAGES) {
        Options options;
        options.lang = std::string(language);
        {
            Harness app(options);
            ASSERT_TRUE(app.waitUntil([] { return VeskGlobal::uitext() != nullptr; }, "the setting file"));
            Shots::save(app, language, "boot-loading");
            // What the player is told when the disk keeps no identifier.
            for (const char* key : {"storage.error.uiid", "takeover.err.storage"}) {
                const auto box = MessageDialog::show(MessageDialog::TYPE_ERROR, GameSetting::getUIText(key));
                settle(app);
                Shots::save(app, language, std::string("message-") + key);
                box->dispose();
            }
        }

        for (const auto& failure : failures) {
            std::string folder = testing::TempDir() + "zubrix-boot-shot-XXXXXX";
            ASSERT_TRUE(mkdtemp(folder.data()));
            Folders::setDataFolder(folder);
            if (failure.damaged)
                Files::write(Store::fileOf(failure.damaged), toBytes(std::string(4096, 'x')));
            else
                Files::makeFolder(Store::fileOf(DataStorage::UIID_STORE));
            options.dataDir = folder;
            {
                Harness app(options);
                ASSERT_TRUE(app.waitUntil([&] { return app.find(failure.shown) != nullptr; }, failure.name));
                settle(app);
                Shots::save(app, language, failure.name);
            }
            std::filesystem::remove_all(folder);
        }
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
