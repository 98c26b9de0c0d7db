/*
 * Takes a new player through the first login and saves the notices in the order in which they
 * arrive. TitleFixture supplies the server, the app and the taps; the test waits for a sign of
 * each notice, saves it, and dismisses it to bring up the next.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Shots.h"
#include "devserver/Script.h"
#include "platform/runtime/Bitmap.h"
#include "title/TitleFixture.h"

namespace zubrix {
namespace {

// The notices that follow a new player's first login, against the development server's sample: an admin
// message, the day-count and the weekday login bonus, and the presents, in each language.
class NoticeScreens : public TitleFixture, public testing::WithParamInterface<std::string_view> {
protected:
    void settle(int frames = 60) {
        for (int frame = 0; frame < frames; ++frame) app->frame();
    }
    void save(std::string_view language, const std::string& name) {
        settle();
        Shots::save(*app, language, name);
    }
    // Both login bonuses use this panel name, so the check tells whether a bonus is fully shown
    // but not which one.
    bool panelShows() const {
        const auto panel = app->find("LoginBonusPanel");
        return panel && panel->stage() && panel->alpha() == 1;
    }
};

TEST_P(NoticeScreens, Shots) {
    // The script is set before the app starts, so the notices are already switched on at login.
    server->script().setNotices(true);
    const auto language = GetParam();
    start(std::string(language));
    ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog"));
    type("inputName", "Mochi");
    tap("btnLogin");
    ASSERT_TRUE(app->waitUntil([&] { return !message().empty(); }, "the first message"));
    save(language, "notices-admin-message");
    tap("btnYes");
    ASSERT_TRUE(app->waitUntil([&] { return app->find("btnNo") != nullptr; }, "the second message"));
    tap("btnNo");
    ASSERT_TRUE(app->waitUntil([&] { return panelShows(); }, "the first bonus"));
    save(language, "notices-login-bonus-days");
    settle(60);
    app->tap("btnClose");
    // These frames let the first bonus begin to leave; without them the next wait could be met at
    // once by the panel just closed.
    settle(10);
    ASSERT_TRUE(app->waitUntil([&] { return panelShows(); }, "the weekday bonus"));
    save(language, "notices-login-bonus-week");
    settle(60);
    app->tap("btnClose");
    // The bonus panel must be gone too, since its close key has the same name as that of the
    // presents.
    ASSERT_TRUE(app->waitUntil([&] { return app->find("PresentDialog") && !app->find("LoginBonusPanel"); },
                               "the presents"));
    save(language, "notices-presents");
    tap("btnClose");
    ASSERT_TRUE(app->waitUntil([&] { return onPrizeListScene(); }, "the prize list"));
    // The app is ended before its data folder is emptied, so it no longer works with the files
    // being removed.
    app.reset();
    std::filesystem::remove_all(root / "data");
    std::filesystem::create_directories(root / "data");
}

ZUBRIX_SHOTS_IN_EACH_LANGUAGE(NoticeScreens);

}  // namespace
}  // namespace zubrix
