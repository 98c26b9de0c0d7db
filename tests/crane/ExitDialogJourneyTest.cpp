/*
 * Opens a crane play against a test server and leaves it through the end-of-game dialog, checking
 * where the client ends up and what the server still holds. Each test calls enterPlay and then
 * askToStop, which has to succeed first because the dialog helpers look the dialog up by name and
 * dereference it. Leaving for the prize list shows in leftFor, a direct switch to another play
 * shows in Engine::getScene, and the server's side shows in runningPlay.
 */
#include <gtest/gtest.h>

#include "PlayJourney.h"
#include "crane/CraneGameExitDialog.h"
#include "data/compati/record/ServiceInfo.h"
#include "devserver/CranePlays.h"
#include "devserver/Fault.h"
#include "platform/controls/List.h"
#include "platform/display/Image.h"
#include "toolkit/display/ContainerButton.h"
#include "ui/ServiceListItemRenderer.h"

namespace zubrix {
namespace {

constexpr const char* DIALOG = "RecommendServicePanel";

// A new account is still in the tutorial, so the panel's No asks through the end-of-game dialog.
class ExitDialogJourney : public PlayJourney {
protected:
    // Being in the display tree is not enough: the dialog must have reached full scale and the
    // scene's own controls must be hidden, so that a tap that follows meets the settled dialog.
    bool dialogShows() {
        return app->waitUntil(
            [this] {
                const auto root = find(DIALOG);
                return root && root->scaleX() == 1 && !scene->getUISprite()->isVisible();
            },
            "the end-of-game dialog");
    }
    bool dialogGone() {
        return app->waitUntil([this] { return !find(DIALOG) && scene->getUISprite()->isVisible(); },
                              "the dialog to close");
    }
    std::string dialogText() const {
        const auto field =
            as<ColorTextField>(DisplayUtil::find(*as<DisplayObjectContainer>(find(DIALOG)), "txtInfo"));
        // A missing field yields a text that matches no expected message, so the comparison fails
        // with something readable.
        return field ? field->text() : "(none)";
    }
    // A part that is absent and one that is merely hidden both count as not shown.
    bool dialogShowsPart(std::string_view part) const {
        const auto object = DisplayUtil::find(*as<DisplayObjectContainer>(find(DIALOG)), part);
        return object && object->isVisible();
    }
    void askToStop() {
        app->tap(noButton());
        ASSERT_TRUE(dialogShows());
    }

    // The tiles that the dialog shows, once the list has laid them out.
    std::vector<Ref<ServiceListItemRenderer>> tiles() {
        std::vector<Ref<ServiceListItemRenderer>> found;
        const auto list = as<List>(DisplayUtil::find(*as<DisplayObjectContainer>(find(DIALOG)), "list"));
        app->waitUntil(
            [&] {
                // The condition runs again on each poll, so the list starts afresh or tiles would
                // be collected twice. Renderers without a service id are skipped, and if the wait
                // runs out the result is empty.
                found.clear();
                for (const auto& renderer : list->activeRenderers())
                    if (const auto tile = as<ServiceListItemRenderer>(renderer);
                        tile && tile->getZ2dServiceId())
                        found.push_back(tile);
                return !found.empty();
            },
            "the recommended tiles");
        return found;
    }
    void tapTile(const Ref<ServiceListItemRenderer>& tile) {
        // Tiles are told apart by position, not by name: the drag starts and ends at the button's
        // centre, so the touch does not travel.
        const auto centre = tile->button()->boundsIn(nullptr).center();
        app->drag(centre, centre, 1);
    }
    bool playRunsOnTheServer() { return app.server->state().runningPlay(accountId()).has_value(); }
};

TEST_F(ExitDialogJourney, NoAndTheBackKeyReturnToThePanelAndYesEndsThePlay) {
    enterPlay();
    askToStop();
    EXPECT_EQ(dialogText(), ui("play.continue.nocheck"));
    EXPECT_TRUE(dialogShowsPart("btnYes"));
    EXPECT_FALSE(dialogShowsPart("btnClose"));
    // The play's own service is not offered.
    for (const auto& tile : tiles()) EXPECT_NE(tile->getZ2dServiceId(), SERVICE);

    tapIn(DIALOG, "btnNo");
    ASSERT_TRUE(dialogGone());
    // The next askToStop taps the panel's No, so the panel has to be awake and finished with the
    // first request.
    ASSERT_TRUE(
        app->waitUntil([this] { return panelAwake() && !panel().isProcessing(); }, "the panel again"));
    askToStop();
    app->pressBack();
    ASSERT_TRUE(dialogGone());
    EXPECT_FALSE(panel().isProcessing());
    EXPECT_TRUE(playRunsOnTheServer());

    askToStop();
    tapIn(DIALOG, "btnYes");
    ASSERT_TRUE(app->waitUntil([this] { return leftFor.has_value(); }, "the prize list"));
    EXPECT_EQ(*leftFor, SERVICE);
    EXPECT_FALSE(playRunsOnTheServer());
    expectCoinsAsTheServer();
}

TEST_F(ExitDialogJourney, TheTimeRunningOutTurnsTheQuestionIntoItsNoticeWhoseCloseEndsThePlay) {
    enterPlay();
    askToStop();
    // In long steps: the answer time runs on the real clock, which the steps move as they come.
    for (int step = 0; step < 2 * devserver::CranePlays::POSITION_FIX_MS / 250; ++step) {
        // Each 1000 ms of POSITION_FIX_MS allows 2 * 1000 / 250 = 8 frames. The loop stops early
        // once the notice is up; the assertion after it catches the case where the frames ran out.
        if (dialogText() == ui("game.before.timeover")) break;
        app->frame(250);
    }
    ASSERT_EQ(dialogText(), ui("game.before.timeover"));
    EXPECT_FALSE(dialogShowsPart("btnYes"));
    EXPECT_FALSE(dialogShowsPart("btnNo"));
    tapIn(DIALOG, "btnClose");
    ASSERT_TRUE(app->waitUntil([this] { return leftFor.has_value(); }, "the prize list"));
    EXPECT_EQ(*leftFor, SERVICE);
    EXPECT_FALSE(playRunsOnTheServer());
}

TEST_F(ExitDialogJourney, ATileEndsThisPlayAndStartsThatOneAndASecondTapStartsNothing) {
    enterPlay();
    askToStop();
    const auto shown = tiles();
    // Two tiles are needed, as the second is tapped right after the first.
    ASSERT_GE(shown.size(), 2U);
    // The picture takes the placeholder's box but not its slicing, which would stretch a picture of
    // another size (the stand-in for one that failed, above all) out of shape.
    const auto picture = as<Image>(DisplayUtil::find(*shown[0], "img"));
    ASSERT_TRUE(picture);
    ASSERT_TRUE(app->waitUntil([&] { return !picture->scale9Grid(); }, "the tile's picture"));
    EXPECT_EQ(picture->width(), 240);
    const auto next = shown[0]->getZ2dServiceId();
    tapTile(shown[0]);
    tapTile(shown[1]);
    ASSERT_TRUE(app->waitUntil(
        [&] {
            // The old scene is a CraneGame2d too, so the type alone would not prove the switch; it
            // must also be another object with the tapped service.
            const auto now = as<CraneGame2d>(Engine::getScene());
            return now && now != scene && now->getZ2dServiceId() == next;
        },
        "the next play's scene"));
    // The tile goes straight to the next play, without passing through the prize list.
    EXPECT_FALSE(leftFor.has_value());
    const auto running = app.server->state().runningPlay(accountId());
    ASSERT_TRUE(running);
    EXPECT_EQ(running->serviceId, next);
    expectCoinsAsTheServer();
}

TEST_F(ExitDialogJourney, ARefusedTileLeavesOnlyTheWayToThePrizeListAndEndsNothingTwice) {
    enterPlay();
    askToStop();
    const auto tile = tiles().front();
    // The prize ids emptied below derive from this id: for 105 they would be 1051, 1052 and 1053.
    const auto next = tile->getZ2dServiceId();
    // Its last prizes go while the dialog is open.
    for (int spot = 1; spot <= 3; ++spot) app.server->state().setStock(next * 10 + spot, 0);
    tapTile(tile);
    ASSERT_TRUE(messageShows("the refusal"));
    EXPECT_EQ(messageText(), ui("play.err.prize.stock.none"));
    // The old play is ended before the new one is refused, so the refusal leaves the account with
    // no play at all.
    EXPECT_FALSE(playRunsOnTheServer());
    answerMessage(MessageDialog::ANSWER_YES);

    ASSERT_TRUE(find(DIALOG));
    EXPECT_TRUE(tile->tap()->soldout);
    // The question no longer stands: the play is over, and a sold-out tile starts nothing.
    EXPECT_FALSE(dialogShowsPart("btnYes"));
    EXPECT_FALSE(dialogShowsPart("btnNo"));
    // Counted after the refusal: neither the second tap nor Close may send another request, such
    // as a second end of the same play.
    const int requests = mainRequests();
    tapTile(tile);
    app->frame();
    EXPECT_FALSE(message());
    tapIn(DIALOG, "btnClose");
    ASSERT_TRUE(app->waitUntil([this] { return leftFor.has_value(); }, "the prize list"));
    EXPECT_EQ(mainRequests(), requests);
    expectCoinsAsTheServer();
}

TEST_F(ExitDialogJourney, ATileWhoseEndOfThePlayIsLostLetsTheSceneLeaveForTheTitle) {
    enterPlay();
    askToStop();
    const auto tile = tiles().front();
    devserver::Fault cut;
    cut.servlet = "main";
    cut.answer = devserver::Fault::Answer::Malformed;
    // The position uploads, whose answers nobody reads, take most of them.
    cut.times = 1000;
    // Added only once the tiles are up, so that entering the play still gets proper answers.
    app.server->script().add(cut);
    tapTile(tile);
    ASSERT_TRUE(messageShows("the lost answer's message"));
    answerMessage(MessageDialog::ANSWER_YES);
    // The Blank scene stands for the title here, and leftFor staying empty shows that the prize
    // list was not opened instead.
    ASSERT_TRUE(
        app->waitUntil([] { return as<ServerApp::Blank>(Engine::getScene()) != nullptr; }, "the title"));
    EXPECT_FALSE(find(DIALOG));
    EXPECT_FALSE(leftFor.has_value());
}

}  // namespace
}  // namespace zubrix
