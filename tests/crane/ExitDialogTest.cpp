/*
 * Checks the dialog that the crane scene puts up when a play is to end: the text and buttons of
 * each end type, the number its callback receives, and what happens when ends overlap. A test
 * calls confirmGameEnd, waits for opened(), reads or taps parts inside the dialog, and waits for
 * closed() before it looks at the answers. Callbacks from record() append to one list, so its
 * order is the order in which they ran.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PanelApp.h"
#include "crane/CraneGameExitDialog.h"
#include "data/compati/record/ServiceInfo.h"
#include "platform/controls/PopUpManager.h"

namespace zubrix {
namespace {

using Exit = CraneGameExitDialog;

// The end-of-game dialog of a scene that recommends one service, as the scene opens it.
struct ExitApp : PanelApp {
    // No tickets, one credit played, no position resets.
    ExitApp() { open({}, 1, 0, {std::make_shared<ServiceInfo>()}); }

    // Looked up anew on each call, so it is null before the layout arrives and after the close.
    // The helpers below that read or tap a part dereference it, so opened() must have succeeded
    // first.
    Ref<DisplayObjectContainer> dialog() const {
        return as<DisplayObjectContainer>(app.find("RecommendServicePanel"));
    }
    bool opened() {
        return app.waitUntil([this] { return dialog() && dialog()->scaleX() == 1; }, "the dialog");
    }
    bool shownIn(std::string_view part) const {
        const auto object = DisplayUtil::find(*dialog(), part);
        return object && object->isVisible();
    }
    std::string info() const {
        return std::get<std::string>(*DisplayUtil::find(*dialog(), "txtInfo")->property("text"));
    }
    void tapIn(std::string_view part) {
        // Bounds relative to null are in stage coordinates, which tapAt takes.
        const auto centre = DisplayUtil::find(*dialog(), part)->boundsIn(nullptr).center();
        tapAt(centre);
    }
    bool closed() {
        return app.waitUntil([this] { return !dialog(); }, "the dialog to close");
    }

    std::vector<int> answers;
    // The callback holds a pointer to this ExitApp, which must outlive the dialog.
    Exit::CloseCallback record() {
        return [this](int answer) { answers.push_back(answer); };
    }
};

TEST(ExitDialog, EachTypeShowsItsTextAndItsButtons) {
    const struct {
        int type;
        const char* key;  // empty: the scene's all-won message
        bool question;
    } cases[] = {
        {Exit::USER_CANCEL, "play.continue.nocheck", true},
        {Exit::ALL_GET, "", false},
        {Exit::TIME_OVER_BEFORE_PLAY, "game.before.timeover", false},
        {Exit::TIME_OVER_BEFORE_PLAY_NOSEND, "game.before.timeover", false},
        {Exit::TIME_OVER_PLAYING, "play.time.over", false},
        {Exit::TIME_OVER_PLAYING_NOSEND, "play.time.over", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // A new app for each type keeps the answers of one case out of the next, so a single
        // NO_ANSWER is the whole list.
        ExitApp app;
        app.scene->confirmGameEnd(c.type, app.record());
        ASSERT_TRUE(app.opened());
        EXPECT_EQ(app.info(), *c.key ? PanelApp::ui(c.key) : app.scene->getMessage4AllPrizeGet());
        EXPECT_EQ(app.shownIn("btnYes"), c.question);
        EXPECT_EQ(app.shownIn("btnNo"), c.question);
        EXPECT_EQ(app.shownIn("btnClose"), !c.question);
        // A notice answers nothing.
        if (!c.question) {
            app.tapIn("btnClose");
            ASSERT_TRUE(app.closed());
            EXPECT_EQ(app.answers, std::vector<int>{Exit::NO_ANSWER});
        }
    }
}

TEST(ExitDialog, TheQuestionAnswersWithItsButtonOrTheBackKey) {
    ExitApp app;
    for (const auto* part : {"btnYes", "btnNo", ""}) {
        app.scene->confirmGameEnd(Exit::USER_CANCEL, app.record());
        ASSERT_TRUE(app.opened());
        if (*part)
            app.tapIn(part);
        else
            app.app.pressBack();
        // The next question needs the dialog gone, or it would meet the old one instead of opening
        // its own.
        ASSERT_TRUE(app.closed());
    }
    // One app serves all three rounds, so the answers add up in order; the back key gives the same
    // NO_ANSWER as closing a notice.
    EXPECT_EQ(app.answers, (std::vector<int>{Exit::YES, Exit::NO, Exit::NO_ANSWER}));
}

TEST(ExitDialog, ALaterEndReTypesTheOneDialogAndAQuestionNeverReplacesANotice) {
    ExitApp app;
    std::vector<std::string> calls;
    // The second and third arrive before the layout has.
    app.scene->confirmGameEnd(Exit::USER_CANCEL, [&](int) { calls.push_back("question"); });
    // The notice takes over the waiting question, text and callback alike; the question after it
    // is dropped.
    app.scene->confirmGameEnd(Exit::TIME_OVER_PLAYING, [&](int) { calls.push_back("time over"); });
    app.scene->confirmGameEnd(Exit::USER_CANCEL, [&](int) { calls.push_back("question again"); });
    ASSERT_TRUE(app.opened());
    EXPECT_EQ(PopUpManager::popUpCount(), 1);
    EXPECT_EQ(app.info(), PanelApp::ui("play.time.over"));
    EXPECT_FALSE(app.shownIn("btnYes"));
    app.scene->confirmGameEnd(Exit::USER_CANCEL, [&](int) { calls.push_back("late question"); });
    // Read with no wait in between: the late question must leave the open notice untouched.
    EXPECT_EQ(app.info(), PanelApp::ui("play.time.over"));
    app.tapIn("btnClose");
    ASSERT_TRUE(app.closed());
    // The callbacks of the replaced and the refused questions are never called, not even with
    // NO_ANSWER.
    EXPECT_EQ(calls, std::vector<std::string>{"time over"});
    // The scene forgot it: the next end opens a new one.
    app.scene->confirmGameEnd(Exit::USER_CANCEL, app.record());
    ASSERT_TRUE(app.opened());
    EXPECT_TRUE(app.shownIn("btnYes"));
}

}  // namespace
}  // namespace zubrix
