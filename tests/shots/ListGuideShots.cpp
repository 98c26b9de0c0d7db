#include <string>

#include <gtest/gtest.h>

#include "Shots.h"
#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "data/compati/PacketUtil.h"
#include "data/compati/VtvServletConstants.h"
#include "data/compati/record/ServiceCategoryInfo.h"
#include "devserver/DevServer.h"
#include "devserver/Missions.h"
#include "devserver/PlayEvent.h"
#include "engine/Engine.h"
#include "net/HttpConnector.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Http.h"
#include "scene/prizelist/PrizeListScene.h"
#include "support/HomeScreen.h"
#include "support/ServerApp.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/BasicTutorialManager.h"
#include "ui/MissionDialog.h"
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
        Shots::save(app, language, name + "-" + std::to_string(page));
        app.tap("btnNext");
        settle(app);
    }
}

using ListGuideShots = EachLanguage;

// The prize list's guides as a new player meets them: the first visit's pages, the frames that they leave,
// the tabs' and the search's guides.
TEST_P(ListGuideShots, ListGuides) {
    const auto language = GetParam();
    Options options;
    options.lang = std::string(language);
    ServerApp app(options);
    DataStorage::getLocalData().setFlag(LocalData::NEED_ASSIST_TUTORIAL, false);
    auto scene = HomeScreen::open(*app, -1, false, true);
    shootPages(*app, std::string(language), "list-guide-first-visit");
    HomeScreen::closeNotices(*app, *scene);
    settle(*app);
    Shots::save(*app, language, "list-guide-frames");

    ASSERT_GE(scene->tabs().size(), 3U);
    scene->changeCategoryByCategoryId(scene->tabs()[2]->id);
    shootPages(*app, std::string(language), "list-guide-tabs");

    app->tap("btnOpenSearch");
    shootPages(*app, std::string(language), "list-guide-search");
}

// The missions of a player who has played a little: the guide of the first opening, the daily tab with a
// cleared mission, the weekly tab, the tab without a time limit, and the assist guide of the notices.
TEST_P(ListGuideShots, Missions) {
    const auto language = GetParam();
    Options options;
    options.lang = std::string(language);
    ServerApp app(options);
    const auto account = app.account().id;
    for (const auto& [event, amount] : {std::pair{devserver::PlayEvent::CREDIT, 3},
                                        {devserver::PlayEvent::COINS_SPENT, 300},
                                        {devserver::PlayEvent::ITEM_USED, 1}})
        app.server->missions().record(account, event, amount);
    HomeScreen::skipGuides();
    DataStorage::getLocalData().setFlag(LocalData::MISSION_TUTORIAL, true);
    DataStorage::getLocalData().setFlag(LocalData::NEED_ASSIST_TUTORIAL, true);
    auto scene = HomeScreen::open(*app, -1, false, true);
    // The assist guide runs among the notices.
    app->waitUntil([&] { return app->find("TutorialGetAssistLayout") || !scene->processNow(); }, "the guide");
    shootPages(*app, std::string(language), "list-guide-assist");
    HomeScreen::closeNotices(*app, *scene);
    settle(*app);
    Shots::save(*app, language, "missions-key");

    app->tap("btnMission");
    app->waitUntil([&] { return app->find("PresentDialog4Mission") != nullptr; }, "the rewards");
    settle(*app);
    Shots::save(*app, language, "missions-rewards");
    const auto rewards = as<DisplayObjectContainer>(app->find("PresentDialog4Mission"));
    app->tap(DisplayUtil::find(*rewards, "btnClose"));
    app->waitUntil([&] { return app->find("TutorialMissionLayout") != nullptr; }, "the missions' guide");
    shootPages(*app, std::string(language), "missions-guide");
    Shots::save(*app, language, "missions-daily");
    const auto dialog = as<DisplayObjectContainer>(app->find("MissionDialog"));
    const auto list = DisplayUtil::find(*dialog, "list");
    const auto centre = list->boundsIn(nullptr).center();
    app->drag(centre, {centre.x - 200, centre.y});
    settle(*app);
    Shots::save(*app, language, "missions-weekly");
    app->drag(centre, {centre.x - 200, centre.y});
    settle(*app);
    Shots::save(*app, language, "missions-general");
}

// On a wide screen the frames still reach both edges of the stage.
TEST(Shots, ListGuidesWide) {
    ZUBRIX_SHOTS_ON_DESIGN_SCREEN_ONLY();
    Options options;
    options.lang = "en";
    options.size = WindowSize{852, 1136};
    ServerApp app(options);
    HomeScreen::open(*app, -1, false, true);
    settle(*app);
    Shots::save(*app, "en", "list-guide-first-visit-wide");
}

// On a tall screen the first visit's frames and pointers keep to the bars that they are about.
TEST_P(ListGuideShots, ListGuidesTall) {
    ZUBRIX_SHOTS_ON_DESIGN_SCREEN_ONLY();
    const auto language = GetParam();
    Options options;
    options.lang = std::string(language);
    options.size = WindowSize{640, 1422};
    ServerApp app(options);
    HomeScreen::open(*app, -1, false, true);
    shootPages(*app, std::string(language), "list-guide-first-visit-tall");
}

ZUBRIX_SHOTS_IN_EACH_LANGUAGE(ListGuideShots);

}  // namespace
}  // namespace zubrix
