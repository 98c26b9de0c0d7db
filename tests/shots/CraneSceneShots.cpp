/*
 * Plays the crane game against the fixture's server in each language and saves four pictures on
 * the way. The steps follow the play's own order, and each wait ends when the game has reached the
 * state that the next input or picture needs. The play is ended on the server at the foot of the
 * loop, before the next round enters one again.
 */
#include <gtest/gtest.h>

#include "Shots.h"
#include "crane/CraneGame2d.h"
#include "data/compati/CranePlayInfo.h"
#include "devserver/DevServer.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "phys/CraneObject.h"
#include "phys/CraneSimulator.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Bitmap.h"
#include "support/CraneGameFixture.h"

namespace zubrix {
namespace {

using States = CranePlayInfo;

using CraneSceneShots = CraneGameFixture;

// The crane game as a player sees it: the opening's zoom onto the main prize, the position fix, the crane
// steered to the right, and the catch under the roulette.
TEST_F(CraneSceneShots, OpeningSteeringAndCatch) {
    server->script().setForcedRoulette(true);
    for (const auto lang : Shots::LANGUAGES) {
        SCOPED_TRACE(std::string(lang));
        // A round in the language that the fixture already has uses its running app; another
        // language needs a restart and a new login.
        if (lang != language) {
            language = lang;
            startApp();
            logIn();
        }
        enterPlay(TWIN_SERVICE);
        ASSERT_TRUE(app->waitUntil([this] { return crane->focus() == CraneGame2d::FOCUS_MAIN_PRIZE; },
                                   "the zoom onto the main prize"));
        app->waitUntil([this] { return crane->getGameSprite()->scaleX() >= 1.8; }, "the zoom's end");
        Shots::save(*app, lang, "crane-opening");

        waitForState(States::STATE_WAIT_POS_FIX);
        app->frame(1000);
        Shots::save(*app, lang, "crane-position-fix");

        tapPanelYes();
        waitForState(States::STATE_PLAYING);
        app->frame(2000);
        hold("btnRight", 60);
        Shots::save(*app, lang, "crane-steering");

        app->tap("btnStart");
        const auto& claw = crane->getSimulator()->getCraneObject();
        // Both conditions must hold in the same check: the catch state alone does not end the wait
        // until the claw's counter has reached 80.
        ASSERT_TRUE(
            app->waitUntil([&] { return claw->state() == CraneObject::STATE_CATCH && claw->count() >= 80; },
                           "the catch", 120000));
        Shots::save(*app, lang, "crane-catch");
        server->state().endPlay(server->state().runningPlay(accountId())->id);
    }
}

}  // namespace
}  // namespace zubrix
