/*
 * Drives a running app through the dialogs above the prize list and saves a picture at each stop.
 * The script and the seeded plays go into the server before the home screen opens; the review
 * request and the card guide are then waited for, while the settings and the takeover are reached
 * by taps in the left menu. The steps form one chain: a step waits until its dialog stands open,
 * saves it and closes it, and the next one starts from the state left behind.
 */
#include <string>

#include <gtest/gtest.h>

#include "Shots.h"
#include "devserver/ListPackets.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/runtime/Bitmap.h"
#include "scene/prizelist/CreditCardRegisterGuideDialog.h"
#include "scene/prizelist/PrizeListScene.h"
#include "scene/prizelist/option/OptionDialog.h"
#include "scene/title/UserTakeoverDialog.h"
#include "support/HomeScreen.h"
#include "support/ServerApp.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/ReviewGuidePanel.h"

namespace zubrix {
namespace {

// The review request in its phases, the card guide, the settings and the takeover, over the prize list of
// a player whom the server asks for both guides.
class MenuDialogShots : public testing::Test, public testing::WithParamInterface<std::string_view> {
protected:
    void settle(Harness& app, int frames = 60) {
        for (int frame = 0; frame < frames; ++frame) app.frame();
    }

    // Lets 60 frames pass before the picture, so a tap just made has time to take effect and its
    // animation to end.
    void save(Harness& app, std::string_view language, const std::string& name) {
        settle(app);
        Shots::save(app, language, name);
    }

    // A button of the named panel or dialog, whose name others share.
    void tapIn(Harness& app, const char* root, const char* name) {
        const auto container = as<DisplayObjectContainer>(app.find(root));
        ASSERT_TRUE(container) << root;
        const auto button = DisplayUtil::find(*container, name);
        ASSERT_TRUE(button) << name;
        // The harness taps by name, so the button gets a name of its own for the tap, such as
        // "leftMenu.btnOption", and its old one back afterwards. Without the last step a second
        // call for the same button would not find it.
        const auto unique = std::string(root) + "." + name;
        button->setName(unique);
        app.tap(unique);
        button->setName(name);
    }

    // True once the layout is on the stage at full size and full opacity. The comparisons are
    // exact, so a dialog that is still growing or fading in counts as not yet open.
    static bool standsOpen(Harness& app, const char* layout) {
        const auto root = app.find(layout);
        return root && root->stage() && root->scaleX() == 1 && root->alpha() == 1;
    }
};

TEST_P(MenuDialogShots, Shots) {
    const auto language = GetParam();
    Options options;
    options.lang = std::string(language);
    ServerApp app(options);
    app.server->script().setGuides(true);
    auto& state = app.server->state();
    // Plays are started and ended in pairs, before the home screen opens, because the card guide
    // awaited below depends on them.
    for (int play = 0; play < devserver::ListPackets::CARD_GUIDE_AFTER_PLAYS; ++play)
        state.endPlay(state.startPlay(app.account().id, 101, 2));
    const auto scene = HomeScreen::open(*app, -1, false);

    ASSERT_TRUE(app->waitUntil([&] { return standsOpen(*app, ReviewGuidePanel::LAYOUT); }, "the review"));
    save(*app, language, "guide-review-ask");
    // Yes leads to the confirming phase and No from there to the thanks; the panel stays the same,
    // so its one layout name serves for all three taps.
    tapIn(*app, ReviewGuidePanel::LAYOUT, "btnYes");
    save(*app, language, "guide-review-confirm");
    tapIn(*app, ReviewGuidePanel::LAYOUT, "btnNo");
    save(*app, language, "guide-review-thanks");
    tapIn(*app, ReviewGuidePanel::LAYOUT, "btnClose");

    ASSERT_TRUE(app->waitUntil([&] { return standsOpen(*app, CreditCardRegisterGuideDialog::LAYOUT); },
                               "the card guide"));
    save(*app, language, "guide-card-register");
    tapIn(*app, CreditCardRegisterGuideDialog::LAYOUT, "btnClose");
    HomeScreen::closeNotices(*app, *scene);

    app->tap("btnMenu");
    ASSERT_TRUE(app->waitUntil([&] { return scene->isLeftMenuOpen() && !scene->processNow(); }, "the menu"));
    tapIn(*app, "leftMenu", "btnOption");
    ASSERT_TRUE(app->waitUntil([&] { return standsOpen(*app, OptionDialog::LAYOUT); }, "the options"));
    save(*app, language, "menu-options");
    // The help keys' balloons: below the size key near the top, above the push key lower down.
    for (const auto* block : {OptionDialog::SIZE_LAYOUT, OptionDialog::PUSH_LAYOUT}) {
        // Both blocks hold a key named btnHelp, so the tap goes through the block. The closer is
        // tapped before the next round, or the check for "balloon" could find the old one.
        tapIn(*app, block, "btnHelp");
        ASSERT_TRUE(app->find("balloon"));
        save(*app, language, std::string("menu-options-help-") + block);
        app->tap("balloonCloser");
    }
    app->pressBack();
    // The left menu is still open beneath the options, so the takeover key can be tapped without
    // opening it again once nothing is in progress.
    ASSERT_TRUE(app->waitUntil([&] { return !app->find(OptionDialog::LAYOUT) && !scene->processNow(); },
                               "the options to go"));

    tapIn(*app, "leftMenu", "btnTakeover");
    ASSERT_TRUE(app->waitUntil([&] { return standsOpen(*app, UserTakeoverDialog::LAYOUT); }, "the takeover"));
    save(*app, language, "menu-takeover");
}

ZUBRIX_SHOTS_IN_EACH_LANGUAGE(MenuDialogShots);

}  // namespace
}  // namespace zubrix
