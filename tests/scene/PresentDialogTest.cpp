#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/UserDataWrapper.h"
#include "data/compati/record/PresentInfo.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "net/HttpConnector.h"
#include "platform/runtime/Audio.h"
#include "support/ServerApp.h"
#include "ui/PresentDialog.h"
#include "ui/PresentDialog4Mission.h"

namespace zubrix {
namespace {

// Both present dialogs close through the server, which credits what waited; a report that ends without
// its answer leaves the dialog open for another try.
TEST(PresentDialogs, CloseCreditsTheGiftsAndALostReportCanBeSentAgain) {
    struct Case {
        const char* layout;
        std::function<Ref<PresentDialog>(std::vector<std::any>, std::function<void()>)> open;
        // The mission that the gifts reward; the presents' report leaves such gifts alone, and the other.
        int missionId;
    };
    for (const auto& dialog :
         {Case{"PresentDialog", [](auto items, auto closed) { return make<PresentDialog>(items, closed); },
               0},
          Case{"PresentDialog4Mission",
               [](auto items, auto closed) { return make<PresentDialog4Mission>(items, closed); }, 101}}) {
        ServerApp app;
        const auto accountId = app.account().id;
        app.server->state().addGift(
            accountId, {devserver::Gift::FREE_COINS, 0, 250, "sorry", 0, 0, dialog.missionId, 1});
        app.server->state().addGift(accountId,
                                    {devserver::Gift::TICKETS, 1, 2, "again", 0, 0, dialog.missionId, 1});
        // A gift of the other kind waits on.
        app.server->state().addGift(accountId,
                                    {devserver::Gift::TICKETS, 1, 1, "", 0, 0, 101 - dialog.missionId, 1});
        auto present = std::make_shared<PresentInfo>();
        present->item_type = 2;
        present->item_num = 250;
        int closes = 0;
        dialog.open({present}, [&closes] { ++closes; });
        ASSERT_TRUE(
            app->waitUntil([&] { return app->find(dialog.layout) && app->find("btnClose"); }, dialog.layout));
        for (int frame = 0; frame < 40; ++frame) app->frame();

        app->tap("btnClose");
        ASSERT_TRUE(HttpConnector::main().cancel()) << "the report is on its way";
        for (int frame = 0; frame < 40; ++frame) app->frame();
        EXPECT_TRUE(app->find(dialog.layout)) << dialog.layout << " stays after a lost report";
        EXPECT_EQ(closes, 0);

        const auto coins = UserDataWrapper::getTotalMoney();
        app->tap("btnClose");
        ASSERT_TRUE(app->waitUntil([&] { return closes == 1 && !app->find(dialog.layout); }, "the close"));
        EXPECT_EQ(app.server->state().gifts(accountId).size(), 1U);
        EXPECT_EQ(UserDataWrapper::getTotalMoney(), coins + 250) << dialog.layout;
        EXPECT_EQ(UserDataWrapper::getTotalMoney(), app.serverCoins());
    }
}

// The close is the server's acknowledgement and makes no cancel sound. The mission prizes lead to the
// missions, which the close callback opens: that dialog, shown at once from its cached layout, keeps the
// back key, which the closing dialog must not take with it.
TEST(PresentDialogs, CloseIsSilentAndTheDialogItLeadsToKeepsTheBackKey) {
    ServerApp app;
    const auto owner = make<Object>();
    std::vector<std::string> sounds;
    Audio::started().connect(owner.get(),
                             [&](const SoundChannel& channel) { sounds.push_back(channel.sound().name()); });
    const auto shown = [&](const Ref<PresentDialog>& dialog) {
        return dialog && dialog->displaySprite() && dialog->displaySprite()->stage() &&
               dialog->displaySprite()->scaleX() == 1;
    };
    // Opened once before, so that its layout is at hand when the rewards close.
    auto warm = make<PresentDialog>(std::vector<std::any>{}, [] {});
    ASSERT_TRUE(app->waitUntil([&] { return shown(warm); }, "the first presents"));
    app->tap("btnClose");
    ASSERT_TRUE(app->waitUntil([&] { return warm->isDisposed(); }, "their close"));

    Ref<PresentDialog> next;
    bool nextClosed = false;
    auto rewards = make<PresentDialog4Mission>(std::vector<std::any>{}, [&] {
        next = make<PresentDialog>(std::vector<std::any>{}, [&] { nextClosed = true; });
    });
    ASSERT_TRUE(app->waitUntil([&] { return shown(rewards); }, "the rewards"));
    ASSERT_TRUE(app->waitUntil([&] { return std::count(sounds.begin(), sounds.end(), "se_002") >= 2; },
                               "the show sound"));
    sounds.clear();
    app->tap("btnClose");
    ASSERT_TRUE(app->waitUntil([&] { return rewards->isDisposed() && shown(next); }, "the next dialog"));
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), CustomDialog::CLOSE_SOUND), 0);

    app->pressBack();
    ASSERT_TRUE(app->waitUntil([&] { return nextClosed; }, "the back key to close the next dialog"));
}

}  // namespace
}  // namespace zubrix
