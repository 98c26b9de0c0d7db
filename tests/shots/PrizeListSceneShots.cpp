#include <string>

#include <gtest/gtest.h>

#include "Shots.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/record/ServiceCategoryInfo.h"
#include "devserver/Fault.h"
#include "devserver/Script.h"
#include "engine/Engine.h"
#include "platform/controls/List.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Http.h"
#include "scene/prizelist/PrizeListScene.h"
#include "support/HomeScreen.h"
#include "support/ServerApp.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {
namespace {

void settle(Harness& app) {
    // The pictures of the tiles in view, and the end of every slide.
    for (int frame = 0; frame < 120 || Http::isBusy(); ++frame) app.frame();
}

using PrizeListSceneShots = EachLanguage;

// The prize list as a new player meets it, on the development server's catalogue: its first notice, the New
// tab, every service and their end, a server category further along the tabs, the search panel and the left
// menu.
TEST_P(PrizeListSceneShots, PrizeListScene) {
    const auto language = GetParam();
    Options options;
    options.lang = std::string(language);
    ServerApp app(options);

    auto scene = HomeScreen::open(*app, -1, false);
    ASSERT_TRUE(HomeScreen::messageShows(*app, "the first notice"));
    settle(*app);
    Shots::save(*app, language, "prize-list-notice");
    HomeScreen::closeNotices(*app, *scene);
    settle(*app);
    Shots::save(*app, language, "prize-list-scene");

    scene = HomeScreen::open(*app, 0);
    settle(*app);
    Shots::save(*app, language, "prize-list-scene-all");
    // Its foot, whose last row stands clear of the search key.
    const auto grid = as<List>(app->find("listService"));
    ASSERT_TRUE(grid);
    grid->scrollToPosition(0, grid->maxVerticalScrollPosition());
    settle(*app);
    Shots::save(*app, language, "prize-list-scene-end");
    grid->scrollToPosition(0, 0);
    settle(*app);

    const auto& tabs = scene->tabs();
    ASSERT_GE(tabs.size(), 6u);
    scene->changeCategoryByCategoryId(tabs[5]->id);
    settle(*app);
    Shots::save(*app, language, "prize-list-tab");

    app->tap("btnOpenSearch");
    settle(*app);
    Shots::save(*app, language, "prize-list-search");
    app->tap(DisplayUtil::find(*as<DisplayObjectContainer>(app->find("spriteSearch")), "btnClose"));
    settle(*app);

    app->tap("btnMenu");
    settle(*app);
    Shots::save(*app, language, "prize-list-menu");
}

// On a tall screen the bars keep to the edges and the menu reaches from top to bottom.
TEST(Shots, PrizeListSceneTall) {
    ZUBRIX_SHOTS_ON_DESIGN_SCREEN_ONLY();
    Options options;
    options.lang = "ja";
    options.size = WindowSize{640, 1422};
    ServerApp app(options);
    HomeScreen::open(*app, -1);
    settle(*app);
    Shots::save(*app, "ja", "prize-list-scene-tall");
    app->tap("btnMenu");
    settle(*app);
    Shots::save(*app, "ja", "prize-list-menu-tall");
}

// A reload that the server refuses: its dialog over the list as it was.
TEST(Shots, PrizeListSceneReloadError) {
    Options options;
    options.lang = "en";
    ServerApp app(options);
    HomeScreen::open(*app, -1);
    settle(*app);
    devserver::Fault refusal;
    refusal.servlet = "main";
    refusal.errorCode = VtvServletConstants::RESPONSE_INVALID_REQUEST;
    app.server->script().add(refusal);
    app->tap("btnReload");
    ASSERT_TRUE(HomeScreen::messageShows(*app, "the error"));
    settle(*app);
    Shots::save(app->screenshot(), "en", "prize-list-reload-error");
}

// On a wide screen the banners beside the one in the centre show at the edges.
TEST(Shots, PrizeListSceneWide) {
    ZUBRIX_SHOTS_ON_DESIGN_SCREEN_ONLY();
    Options options;
    options.lang = "en";
    options.size = WindowSize{852, 1136};
    ServerApp app(options);
    HomeScreen::open(*app, 0);
    settle(*app);
    Shots::save(*app, "en", "prize-list-scene-wide");
}

ZUBRIX_SHOTS_IN_EACH_LANGUAGE(PrizeListSceneShots);

}  // namespace
}  // namespace zubrix
