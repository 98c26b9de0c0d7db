#include <string>

#include <gtest/gtest.h>

#include "Shots.h"
#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "data/compati/record/ServiceCategoryInfo.h"
#include "engine/Engine.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Http.h"
#include "scene/prizelist/PrizeListScene.h"
#include "support/HomeScreen.h"
#include "support/ServerApp.h"
#include "ui/BasicTutorialManager.h"
#include "ui/TutorialPages.h"

namespace zubrix {
namespace {

void settle(Harness& app) {
    for (int frame = 0; frame < 90 || Http::isBusy(); ++frame) app.frame();
}

// Each page of an overlay, then its end.
void shootPages(Harness& app, const std::string& language, const std::string& name) {
    settle(app);
    for (int page = 1; app.find("btnNext"); ++page) {
        Shots::save(app.screenshot(), language, name + "-" + std::to_string(page));
        app.tap("btnNext");
        settle(app);
    }
}

// The prize list's guides as a new player meets them: the first visit's pages, the frames that they leave,
// the tabs' and the search's guides.
TEST(Shots, ListGuides) {
    for (const auto language : Shots::LANGUAGES) {
        Options options;
        options.lang = std::string(language);
        ServerApp app(options);
        DataStorage::getLocalData().setFlag(LocalData::NEED_ASSIST_TUTORIAL, false);
        auto scene = HomeScreen::open(*app, -1, false, true);
        shootPages(*app, std::string(language), "list-guide-first-visit");
        HomeScreen::closeNotices(*app, *scene);
        settle(*app);
        Shots::save(app->screenshot(), language, "list-guide-frames");

        ASSERT_GE(scene->tabs().size(), 3U);
        scene->changeCategoryByCategoryId(scene->tabs()[2]->id);
        shootPages(*app, std::string(language), "list-guide-tabs");

        app->tap("btnOpenSearch");
        shootPages(*app, std::string(language), "list-guide-search");
    }
}

// On a wide screen the frames still reach both edges of the stage.
TEST(Shots, ListGuidesWide) {
    Options options;
    options.lang = "en";
    options.size = WindowSize{852, 1136};
    ServerApp app(options);
    HomeScreen::open(*app, -1, false, true);
    settle(*app);
    Shots::save(app->screenshot(), "en", "list-guide-first-visit-wide");
}

}  // namespace
}  // namespace zubrix
