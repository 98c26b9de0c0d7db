#include <string>

#include <gtest/gtest.h>

#include "Shots.h"
#include "crane/CraneGame2d.h"
#include "data/compati/CranePlayInfo.h"
#include "devserver/DevServer.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "platform/controls/List.h"
#include "platform/controls/TextInput.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/runtime/Bitmap.h"
#include "playlog/CraneGame4LogCheck.h"
#include "playlog/ReplayListItemRenderer.h"
#include "playlog/ReplayManager.h"
#include "scene/title/TitleScene.h"
#include "support/CraneGameFixture.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {
namespace {

using States = CranePlayInfo;
using ReplayShots = CraneGameFixture;

// The replay viewer on a play that the server recorded: the list of kept logs after the download, and the
// viewer on the first position upload of the play.
TEST_F(ReplayShots, ListAndViewer) {
    // The log's download comes in real time while the play's continue question counts down in frames:
    // drawn frames leave the download the real time that it takes before the question runs out.
    Harness::drawOnlyForScreenshots(false);
    struct DrawingRestored {
        ~DrawingRestored() { Harness::drawOnlyForScreenshots(true); }
    } restored;
    server->script().setForcedRoulette(false);
    enterPlay(TWIN_SERVICE);
    waitForState(States::STATE_WAIT_POS_FIX);
    tapPanelYes();
    waitForState(States::STATE_PLAYING);
    app->frame(2000);
    hold("btnRight", 40);
    app->tap("btnStart");
    waitForState(States::STATE_WAIT_CONTINUE, 120000);
    const auto playId = server->state().runningPlay(accountId())->id;
    server->state().endPlay(playId);

    const auto inDialog = [this](std::string_view name) -> Ref<DisplayObject> {
        const auto root = as<DisplayObjectContainer>(app->find("ReplaySelectDialog"));
        return root ? DisplayUtil::find(*root, name) : nullptr;
    };
    for (const auto lang : Shots::LANGUAGES) {
        SCOPED_TRACE(std::string(lang));
        if (lang != language) {
            language = lang;
            startApp();
            logIn();
        }
        TitleScene::showReplayList();
        ASSERT_TRUE(app->waitUntil(
            [&] { return inDialog("btnDL") && app->find("ReplaySelectDialog")->scaleX() == 1; },
            "the list of kept logs"));
        as<TextInput>(inDialog("inputPlayId"))->setText(std::to_string(playId));
        app->tap(inDialog("btnDL"));
        const auto list = as<List>(inDialog("list"));
        ASSERT_TRUE(app->waitUntil([&] { return !list->activeRenderers().empty(); }, "the kept log"));
        app->frame(500);
        Shots::save(*app, lang, "replay-list");

        app->tap(as<ReplayListItemRenderer>(list->activeRenderers().front())->button());
        Ref<CraneGame4LogCheck> viewer;
        ASSERT_TRUE(app->waitUntil(
            [&] {
                viewer = as<CraneGame4LogCheck>(Engine::getScene());
                return viewer && app->find("btnNext") && app->find("btnNext")->stage();
            },
            "the replay"));
        for (int step = 0; step < 40; ++step) {
            const auto* action = viewer->manager().getCurrentAction();
            if (action && action->type == PlayLogAction::ACTION_OBJ_MOVE2 && step > 3) break;
            app->tap("btnNext");
        }
        app->frame(500);
        Shots::save(*app, lang, "replay-viewer");
    }
}

}  // namespace
}  // namespace zubrix
