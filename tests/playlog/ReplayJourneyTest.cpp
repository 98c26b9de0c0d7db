/*
 * Plays on the development server, downloads the play's log through the list dialog and steps
 * through it in the viewer, comparing what is shown with the log's own values. The way goes from
 * the server's record to a kept file, from there to a row in the list, and from the row's button
 * to the replay scene. Two further tests cover a play with no log and files that cannot be
 * replayed. Lookups start at the dialog or the panel, because the scene has parts of the same
 * names.
 */
#include <string>

#include <gtest/gtest.h>

#include "PlayJourney.h"
#include "data/CranePlayStartInfoWrapper.h"
#include "data/compati/record/CraneObjPosDataSimple.h"
#include "devserver/PlayLogs.h"
#include "phys/BodyInfo.h"
#include "phys/CranePlayLogData.h"
#include "phys/CraneSimulator.h"
#include "platform/controls/List.h"
#include "platform/controls/TextInput.h"
#include "platform/physics/Body.h"
#include "platform/physics/World.h"
#include "platform/runtime/Files.h"
#include "playlog/CraneGame4LogCheck.h"
#include "playlog/ReplayListDialog.h"
#include "playlog/ReplayListItemRenderer.h"
#include "playlog/ReplayManager.h"
#include "scene/title/TitleScene.h"
#include "toolkit/display/ContainerButton.h"
#include "util/StringUtil.h"

namespace zubrix {
namespace {

using Action = PlayLogAction;

// Plays on the development server through the crane game's own keys, then looks at the play's log in the
// replay viewer.
class ReplayJourney : public PlayJourney {
protected:
    // A lost credit of a new play, steered right and lowered by its keys, and the continue into the next;
    // the play's id.
    std::int32_t playIntoSecondCredit() {
        holdOnly({}, 1000);
        enterPlay();
        app->tap(yesButton());
        playCredit();
        app->tap(yesButton());
        EXPECT_TRUE(app->waitUntil([this] { return scene->getPlayState() == 4; }, "the second credit"));
        return scene->getPlayInfo()->info().playId;
    }

    void openList() {
        TitleScene::showReplayList();
        EXPECT_TRUE(app->waitUntil(
            [&] {
                const auto root = find("ReplaySelectDialog");
                // Finding the dialog is not enough: the wait goes on until it stands at full
                // scale, so that later taps meet its parts where they belong.
                return root && root->scaleX() == 1;
            },
            "the list of kept logs"));
    }

    // A part of the dialog; the scene below has parts of the same names.
    Ref<DisplayObject> inDialog(std::string_view name) const {
        const auto root = as<DisplayObjectContainer>(find("ReplaySelectDialog"));
        return root ? DisplayUtil::find(*root, name) : nullptr;
    }

    void download(std::int32_t playId) {
        as<TextInput>(inDialog("inputPlayId"))->setText(std::to_string(playId));
        app->tap(inDialog("btnDL"));
    }

    // A text of the viewer's panel; the scene has fields of the same names.
    std::string panelText(std::string_view name) const {
        // A missing panel or field gives "(none)", which makes a comparison fail with a readable
        // text and avoids a null access.
        const auto panel = as<DisplayObjectContainer>(find("ReplayInfoPanel"));
        const auto field = panel ? as<ColorTextField>(DisplayUtil::find(*panel, name)) : nullptr;
        return field ? field->text() : "(none)";
    }

    std::vector<Ref<ListItemRenderer>> rows() const {
        const auto list = as<List>(inDialog("list"));
        return list ? list->activeRenderers() : std::vector<Ref<ListItemRenderer>>{};
    }

    static std::string keptFile(std::int32_t playId) {
        // Play 5 is kept as "5.cpl" in the dialog's folder. The resolved path is dereferenced
        // unchecked, so the name has to be one the folder accepts.
        return *Files::resolve(*ReplayListDialog::folder(), std::to_string(playId) + ".cpl");
    }

    Ref<physics::Body> bodyOf(const CraneGame4LogCheck& viewer, std::int32_t modelId) const {
        for (const auto& body : viewer.getSimulator()->getSpace()->bodies()) {
            // The pointer form of any_cast gives null for a body with other user data, where the
            // reference form would throw. Sensor copies are passed over, as they carry a model id
            // too and could be taken for the body itself.
            const auto* info = std::any_cast<BodyInfo>(&body->userData());
            if (info && info->modelId == modelId && !info->isSensorCopy) return body;
        }
        return nullptr;
    }
};

TEST_F(ReplayJourney, APlayedPlayIsDownloadedKeptAndSteppedThroughAsItWasPlayed) {
    const auto playId = playIntoSecondCredit();
    openList();
    EXPECT_TRUE(rows().empty());
    download(playId);
    ASSERT_TRUE(app->waitUntil([&] { return Files::isFile(keptFile(playId)); }, "the kept log"));
    ASSERT_TRUE(app->waitUntil([&] { return rows().size() == 1; }, "the kept log in the list"));
    // What the server recorded is kept as it came.
    const auto kept = Files::read(keptFile(playId));
    // Compared byte for byte, before any parsing, so that the download is shown to change nothing.
    EXPECT_EQ(kept, devserver::PlayLogs(app.server->state()).replay(playId));
    const auto log = CranePlayLogData::read(kept);
    EXPECT_EQ(log.playId, playId);
    ASSERT_EQ(log.playList.size(), 2u);
    const auto& first = log.playList[0].actionList;
    ASSERT_GE(first.size(), 4u);
    EXPECT_EQ(first[0].type, Action::ACTION_START);
    EXPECT_EQ(first[1].type, Action::ACTION_FIRST_CRANE_ARM);
    EXPECT_EQ(first.back().type, Action::ACTION_1PLAY_END);
    std::optional<std::size_t> upload;
    bool descended = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        descended = descended || first[i].type == Action::ACTION_CRANE_DOWN;
        // Remembers the first upload that carries poses; an upload without them would give the
        // replay nothing to compare.
        if (!upload && first[i].type == Action::ACTION_OBJ_MOVE2 && !first[i].posDatas.empty()) upload = i;
    }
    EXPECT_TRUE(descended);
    ASSERT_TRUE(upload) << "the crane's moves were uploaded";
    const auto& second = log.playList[1].actionList;
    EXPECT_EQ(second.front().type, Action::ACTION_CONTINUE);
    // Times run on through the whole log and do not begin again at zero with each credit.
    EXPECT_GE(second.front().timeMs, first.back().timeMs);
    EXPECT_EQ(log.getPrizeImageNames().size(), 1u);

    app->tap(as<ReplayListItemRenderer>(rows().front())->button());
    Ref<CraneGame4LogCheck> viewer;
    ASSERT_TRUE(app->waitUntil(
        [&] {
            viewer = as<CraneGame4LogCheck>(Engine::getScene());
            // The button has to be on the stage and not merely exist, since it is tapped next.
            return viewer && find("btnNext") && find("btnNext")->stage();
        },
        "the replay"));
    EXPECT_EQ(panelText("txtInfo"), "info");
    EXPECT_EQ(panelText("txtTotalTime"), StringUtil::replaceFirst(ui("replay.time.total"), "%1$s", "0"));

    // On to the first upload with the panel's key: its bodies stand at the uploaded poses, and drawn there.
    auto& manager = viewer->manager();
    while (manager.currentActionIndex() < *upload - 1) app->tap("btnNext");
    // The replay now stands one action short of the upload: with the upload at index 5 it has
    // shown action 4. The positions taken here are therefore those that btnBack has to restore.
    const auto& poses = first[*upload].posDatas;
    std::vector<Point> before;
    for (const auto& pose : poses) before.push_back(bodyOf(*viewer, pose->mid)->position());
    app->tap("btnNext");
    EXPECT_EQ(panelText("txtInfo"), "OBJ_MOVE");
    app->frame();
    for (const auto& pose : poses) {
        const auto body = bodyOf(*viewer, pose->mid);
        ASSERT_TRUE(body) << "model " << int(pose->mid);
        // The body has to take the uploaded pose as it is, while its view may be off by up to one
        // unit. A body without a view is skipped.
        EXPECT_NEAR(body->position().x, pose->x, 1e-9);
        EXPECT_NEAR(body->position().y, pose->y, 1e-9);
        if (const auto* view = viewer->bodyView(*body)) {
            EXPECT_NEAR(view->x(), pose->x, 1);
        }
    }
    app->tap("btnBack");
    for (std::size_t i = 0; i < poses.size(); ++i) {
        EXPECT_NEAR(bodyOf(*viewer, poses[i]->mid)->position().x, before[i].x, 1e-9);
        EXPECT_NEAR(bodyOf(*viewer, poses[i]->mid)->position().y, before[i].y, 1e-9);
    }

    // The next credit begins with its continue, at no time into the credit.
    app->tap("btnNextPlay");
    EXPECT_EQ(manager.currentPlay(), 1u);
    EXPECT_EQ(panelText("txtInfo"), "CONTINUE");
    EXPECT_EQ(panelText("txtPlayNum"), StringUtil::replaceFirst(ui("replay.playnum"), "%1$d", "2"));
    EXPECT_EQ(panelText("txtTime"), StringUtil::replaceFirst(ui("replay.time.play"), "%1$s", "0"));
    // The replay is at the credit's first action, so this key goes to the credit before. From
    // further inside a credit it would first return to that credit's own beginning.
    app->tap("btnBackPlay");
    EXPECT_EQ(manager.currentPlay(), 0u);
    EXPECT_EQ(panelText("txtInfo"), "START");
}

TEST_F(ReplayJourney, APlayWithoutALogIsSaidToHaveNoneAndNothingIsKept) {
    openList();
    // No play with this id has been made in this test, so the server has no log to give.
    download(987654);
    ASSERT_TRUE(messageShows("the message"));
    EXPECT_EQ(messageText(), ui("replay.notfound"));
    EXPECT_FALSE(Files::isFile(keptFile(987654)));
    EXPECT_TRUE(rows().empty());
}

// A log that cannot be replayed opens nothing, as an unreadable one does.
TEST_F(ReplayJourney, ALogThatCannotBeReplayedOpensNothing) {
    // One log is changed step by step into four bad forms: no credits, a credit without actions,
    // an unknown machine, and a file that is cut short.
    CranePlayLogData log;
    log.playId = 5;
    log.craneGameDefId = 1;
    const auto write = [](const std::string& name, const Bytes& bytes) {
        const auto path = *Files::resolve(*ReplayListDialog::folder(), name);
        Files::write(path, bytes);
        return path;
    };
    const auto noCredits = write("5.cpl", log.write());
    log.playList.resize(1);
    const auto emptyCredit = write("6.cpl", log.write());
    log.playList[0].actionList.emplace_back();
    log.craneGameDefId = 99;
    const auto unknownMachine = write("7.cpl", log.write());
    log.craneGameDefId = 1;
    auto bytes = log.write();
    // Only the written bytes lose their last two; the log object stays whole for the check at the
    // end.
    bytes.resize(bytes.size() - 2);
    const auto cut = write("8.cpl", bytes);

    const auto current = Engine::getScene();
    for (const auto& path : {noCredits, emptyCredit, unknownMachine, cut})
        EXPECT_FALSE(CraneGame4LogCheck::openFile(path)) << path;
    // Gives a scene change, had one been asked for, a frame to take place before the scenes are
    // compared.
    app->frame();
    EXPECT_EQ(Engine::getScene(), current);
    // By now the log has a known machine and one credit with one action. An empty answer means no
    // complaint, so the four refusals above come from the changes and not from the log's common
    // parts.
    EXPECT_TRUE(CraneGame4LogCheck::checkLog(log).empty()) << "the good form of the same log opens";
}

}  // namespace
}  // namespace zubrix
