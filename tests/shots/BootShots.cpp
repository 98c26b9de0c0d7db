#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "data/DataStorage.h"
#include "engine/Engine.h"
#include "platform/core/Bytes.h"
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

}  // namespace
}  // namespace zubrix
