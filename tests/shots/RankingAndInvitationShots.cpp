#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Shots.h"
#include "data/UserDataWrapper.h"
#include "devserver/ChargePages.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "net/HttpConnector.h"
#include "platform/runtime/Bitmap.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/Input.h"
#include "platform/webview/WebView.h"
#include "scene/prizelist/PrizeListScene.h"
#include "scene/prizelist/RankingPanel.h"
#include "scene/prizelist/ServiceListWebView.h"
#include "support/HomeScreen.h"
#include "support/ServerApp.h"

namespace zubrix {
namespace {

void settle(Harness& app, int frames = 60) {
    for (int frame = 0; frame < frames || Http::isBusy() || HttpConnector::main().isResponseWaiting();
         ++frame)
        app.frame();
}

bool shows(Harness& app, const char* name) {
    const auto dialog = app.find(name);
    return dialog && dialog->stage() && dialog->scaleX() == 1 && !HttpConnector::main().isResponseWaiting();
}

using RankingAndInvitationShots = EachLanguage;

// What no control opens, over the prize list of the development server: the rankings with the player's
// rank on the second page, the invitation code's entry and the player's own code, and the service list's
// web page. The account starts in the tutorial, the only time a friend's code can be entered; ending it
// turns the entry into the player's own code.
TEST_P(RankingAndInvitationShots, RankingAndInvitations) {
    const auto language = GetParam();
    Options options;
    options.lang = std::string(language);
    ServerApp app(options, "Mochi", ServerApp::Account::IN_TUTORIAL);
    auto& state = app.server->state();
    state.updatePlay(state.startPlay(app.account().id, 101, 2), 2, 300);
    app.server->script().setCanInvite(true);
    const auto scene = HomeScreen::open(*app, 0);
    settle(*app, 120);

    const auto panel = make<RankingPanel>(*scene);
    ASSERT_TRUE(app->waitUntil([&] { return shows(*app, "RankingPanel"); }, "the rankings"));
    settle(*app);
    Shots::save(*app, language, "ranking-panel");
    panel->selectTab(1);
    settle(*app);
    Shots::save(*app, language, "ranking-panel-plays");
    panel->procClose();
    settle(*app);

    scene->procInvite();
    ASSERT_TRUE(app->waitUntil([&] { return shows(*app, "InputInviteCodeDialog"); }, "the code's entry"));
    settle(*app);
    app->tap("input");
    Input::send(TextEvent{"K7QX2MPA9D"});
    settle(*app);
    Shots::save(*app, language, "invite-input");
    app->pressBack();
    settle(*app);

    UserDataWrapper::endTutorial();
    scene->procInvite();
    ASSERT_TRUE(app->waitUntil([&] { return shows(*app, "ConfirmInviteCodeDialog"); }, "the player's code"));
    settle(*app);
    Shots::save(*app, language, "invite-code");
    app->pressBack();
    settle(*app);

    const auto view = make<ServiceListWebView>(*scene);
    if (!view->webView()) return;
    // Framed as the grid is, between the bars and across the stage.
    const auto grid = app->find("listService")->boundsIn(scene.get());
    view->setWebViewRect(grid.x, grid.y, grid.width, grid.height);
    view->setURL("http://" + app.server->address().text() + devserver::ChargePages::SERVICES_PATH +
                 "?lang=" + std::string(language));
    view->setWebViewVisible(true);
    app->waitUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return !view->webView()->isLoading() && view->webView()->hasPicture();
        },
        "the service page", 20 * 60 * 1000);
    for (int i = 0; i < 60; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        app->frame();
    }
    Shots::save(*app, language, "service-list-webview");
    view->dispose();
}

ZUBRIX_SHOTS_IN_EACH_LANGUAGE(RankingAndInvitationShots);

}  // namespace
}  // namespace zubrix
