#include <string>

#include <gtest/gtest.h>

#include "Shots.h"
#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "engine/Engine.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Http.h"
#include "scene/prizelist/PrizeListScene.h"
#include "support/ServerApp.h"
#include "ui/SceneRoutes.h"

namespace zubrix {
namespace {

// The prize list as a new player meets it, on the development server's catalogue: the New tab, and every
// service, scrolled down a little so that the grid shows its tiles under the banner.
TEST(Shots, PrizeListScene) {
    for (const auto language : Shots::LANGUAGES) {
        Options options;
        options.lang = std::string(language);
        ServerApp app(options);
        for (const auto& [category, name] :
             {std::pair{-1, "prize-list-scene"}, {0, "prize-list-scene-all"}}) {
            DataStorage::getLocalData().categoryId = category;
            const auto scene = as<PrizeListScene>(SceneRoutes::get().prizeList(0));
            Engine::switchScene(scene);
            ASSERT_TRUE(app->waitUntil([&] { return Engine::getScene() == scene && !scene->processNow(); },
                                       "the prize list"));
            // The pictures of the tiles in view.
            for (int frame = 0; frame < 120 || Http::isBusy(); ++frame) app->frame();
            Shots::save(app->screenshot(), language, name);
        }
    }
}

}  // namespace
}  // namespace zubrix
