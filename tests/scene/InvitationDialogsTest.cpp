#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "devserver/InvitePackets.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "platform/controls/TextInput.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/runtime/Browser.h"
#include "platform/runtime/Clipboard.h"
#include "platform/runtime/Input.h"
#include "scene/prizelist/PrizeListScene.h"
#include "support/HomeScreen.h"
#include "support/ServerApp.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {
namespace {

// The invitations as the list's hidden menu entry opens them, against the development server, which
// announces them in the list's header.
class InvitationDialogsTest : public testing::Test {
protected:
    void SetUp() override {
        app.server->script().setCanInvite(true);
        Browser::setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    void openList() { scene = HomeScreen::open(*app, 0); }

    bool dialogShows(const char* name) const {
        const auto dialog = app->find(name);
        return dialog && dialog->stage() && dialog->scaleX() == 1 &&
               !HttpConnector::main().isResponseWaiting();
    }
    void waitFor(const char* name) {
        ASSERT_TRUE(app->waitUntil([&] { return dialogShows(name); }, name));
        for (int frame = 0; frame < 30; ++frame) app->frame();
    }
    std::string message() const {
        const auto box = as<DisplayObjectContainer>(app->find("messageDialog"));
        const auto field = box ? as<ColorTextField>(DisplayUtil::find(*box, "txtInfo")) : nullptr;
        return field && box->stage() ? field->text() : std::string();
    }
    // Waits for the message box, checks its text and closes it.
    void answerMessage(const std::string& key) {
        ASSERT_TRUE(HomeScreen::messageShows(*app, key));
        EXPECT_EQ(message(), GameSetting::getUIText(key));
        HomeScreen::closeMessage(*app);
    }
    // A part of a dialog; the scene below has parts of the same names.
    Ref<DisplayObject> part(const char* dialog, const char* name) const {
        const auto root = as<DisplayObjectContainer>(app->find(dialog));
        return root ? DisplayUtil::find(*root, name) : nullptr;
    }
    Ref<DisplayObject> share(const char* name) const { return part("ConfirmInviteCodeDialog", name); }
    void type(const std::string& text) {
        app->tap(part("InputInviteCodeDialog", "input"));
        Input::send(TextEvent{text});
        app->frame();
    }
    // Game time past the 3 s that a share's app check waits.
    void passTheCheck() {
        for (int second = 0; second < 4; ++second) app->frame(1000);
    }
    void settle(int frames = 30) {
        for (int frame = 0; frame < frames; ++frame) app->frame();
    }

    ServerApp app{Options{}, "Mochi", ServerApp::Account::IN_TUTORIAL};
    Ref<PrizeListScene> scene;
    std::vector<std::string> opened;
};

// A player in the tutorial enters a friend's code: an empty one is never sent, one with a blank is sent as
// typed and refused, and the right one rewards both and reloads the list.
TEST_F(InvitationDialogsTest, AFriendsCodeIsSentAsTypedAndReloadsTheList) {
    ASSERT_TRUE(UserDataWrapper::isTutorialUser());
    auto& state = app.server->state();
    const auto friendId = state.createAccount(state.addDevice(3, "desktop"), "Kuma", 1);
    const auto code = state.inviteCode(friendId);
    openList();
    scene->procInvite();
    scene->procInvite();
    waitFor("InputInviteCodeDialog");
    EXPECT_TRUE(scene->processNow());

    app->tap(part("InputInviteCodeDialog", "btnOk"));
    answerMessage("takeover.err.input.less");
    EXPECT_TRUE(state.gifts(app.account().id).empty());

    type(" " + code);
    app->tap(part("InputInviteCodeDialog", "btnOk"));
    answerMessage("invite.input.error.2");
    EXPECT_FALSE(state.inviterOf(app.account().id));

    as<TextInput>(part("InputInviteCodeDialog", "input"))->setText("");
    type(code);
    app->tap(part("InputInviteCodeDialog", "btnOk"));
    answerMessage("invite.input.success");
    ASSERT_TRUE(app->waitUntil([this] { return Engine::getScene() != scene && !Engine::isSwitching(); },
                               "the reloaded list"));
    EXPECT_EQ(state.inviterOf(app.account().id), friendId);
    EXPECT_EQ(state.gifts(friendId).size(), 1u);
}

// Without the header's flag the entry says so and frees the list.
TEST_F(InvitationDialogsTest, WithoutTheFlagTheEntryOnlySaysSo) {
    app.server->script().setCanInvite(false);
    openList();
    scene->procInvite();
    answerMessage("invite.input.error.already");
    EXPECT_FALSE(scene->processNow());
    UserDataWrapper::endTutorial();
    scene->procInvite();
    answerMessage("invite.show.code.error.-1");
    EXPECT_FALSE(scene->processNow());
}

// The player's own code and its shares: one at a time, each ended by the app check or by the app going
// to the background, and the dialog usable after each.
TEST_F(InvitationDialogsTest, SharesEndByTheAppCheckOrTheFocus) {
    UserDataWrapper::endTutorial();
    openList();
    scene->procInvite();
    waitFor("ConfirmInviteCodeDialog");
    const auto code = app.server->state().inviteCode(app.account().id);
    const auto desc = as<ColorTextField>(share("txtDesc"));
    EXPECT_NE(desc->text().find(code), std::string::npos);

    app->tap(share("btnClipboard"));
    answerMessage("invite.complete.clipboard");
    EXPECT_NE(Clipboard::text().find(code), std::string::npos);

    // A share page that no app takes: the check ends it with a message, and nothing closes meanwhile.
    app->tap(share("btnTwitter"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://twitter.com/intent/tweet?text=", 0), 0u);
    EXPECT_NE(opened[0].find(code), std::string::npos);
    EXPECT_EQ(opened[0].find(' '), std::string::npos) << "the share text is percent-encoded";
    app->pressBack();
    settle();
    EXPECT_TRUE(app->find("ConfirmInviteCodeDialog"));
    EXPECT_EQ(opened.size(), 1u);
    passTheCheck();
    answerMessage("invite.not.found.app");

    // One that the app leaves for: no message, then or on the return.
    app->tap(share("btnWhatsApp"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].rfind("https://wa.me/?text=", 0), 0u);
    app->setActive(false);
    settle();
    app->setActive(true);
    passTheCheck();
    settle();
    EXPECT_EQ(message(), "");

    // The Facebook page takes its text from the clipboard, after a word about it.
    app->tap(share("btnFacebook"));
    ASSERT_TRUE(HomeScreen::messageShows(*app, "the word about the clipboard"));
    EXPECT_EQ(message(), GameSetting::getUIText("invite.notice.facebook"));
    EXPECT_NE(Clipboard::text().find(code), std::string::npos);
    HomeScreen::closeMessage(*app);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2], GameSetting::getOtherText("url.facebook"));
    passTheCheck();
    answerMessage("invite.not.found.app");

    app->tap(share("btnClose"));
    ASSERT_TRUE(app->waitUntil(
        [this] { return !app->find("ConfirmInviteCodeDialog") && !scene->processNow(); }, "the close"));

    // The word that no app was found ends the share as it shows: the back key closes the dialog below it.
    scene->procInvite();
    waitFor("ConfirmInviteCodeDialog");
    app->tap(share("btnLINE"));
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[3].rfind("https://line.me/R/msg/text/?", 0), 0u);
    passTheCheck();
    ASSERT_TRUE(HomeScreen::messageShows(*app, "invite.not.found.app"));
    app->pressBack();
    ASSERT_TRUE(
        app->waitUntil([this] { return !app->find("ConfirmInviteCodeDialog") && !scene->processNow(); },
                       "the back key", 2000));
    answerMessage("invite.not.found.app");
}

}  // namespace
}  // namespace zubrix
