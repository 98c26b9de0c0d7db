/*
 * Walks through the first run in each language and saves a picture of each slide, each page of the
 * practice guide and the practice machine. It then opens the second practice mode directly and
 * saves that too. Scenes are switched through the engine, and each step waits for a visible
 * condition before it taps or saves.
 */
#include <string>

#include <gtest/gtest.h>

#include "Shots.h"
#include "crane/CraneGame4Practice.h"
#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "engine/Engine.h"
#include "platform/runtime/Bitmap.h"
#include "scene/tutorial/TutorialScene.h"
#include "support/CraneGameFixture.h"

namespace zubrix {
namespace {

using TutorialShots = CraneGameFixture;

// The first run as a new player sees it: each slide, then each page of the practice's guide and the first
// run's machine; then the practice machine of the prize list.
TEST_F(TutorialShots, SlidesAndPracticeGuide) {
    for (const auto lang : Shots::LANGUAGES) {
        SCOPED_TRACE(std::string(lang));
        // SetUp has started an app and logged in, so both are repeated only for a different
        // language.
        if (lang != language) {
            language = lang;
            startApp();
            logIn();
        }
        const auto slides = make<TutorialScene>();
        Engine::switchScene(slides);
        ASSERT_TRUE(app->waitUntil([&] { return Engine::getScene() == slides && !Engine::isSwitching(); },
                                   "the slides"));
        // Pages count from 1 to match the picture names. Next is locked for a while on a slide,
        // and the tap on the last slide leads on to the practice.
        for (unsigned n = 1; n <= slides->pageCount(); ++n) {
            ASSERT_TRUE(app->waitUntil([&] { return slides->nextEnabled(); }, "Next to unlock"));
            Shots::save(*app, lang, "tutorial-slide-" + std::to_string(n));
            app->tap("btnNext");
        }

        DataStorage::getLocalData().setFlag(LocalData::PRACTICE_TUTORIAL, true);
        ASSERT_TRUE(app->waitUntil([] { return as<CraneGame4Practice>(Engine::getScene()) != nullptr; },
                                   "the practice"));
        const auto practice = as<CraneGame4Practice>(Engine::getScene());
        // The guide can be up before the scene takes its touches, so the taps below need both
        // conditions.
        ASSERT_TRUE(app->waitUntil(
            [&] {
                return practice->guideShown() &&
                       practice->displayTouchPhase() == CraneGame2d::PHASE_TOUCH_TUTORIAL;
            },
            "the guide"));
        for (unsigned page = 1; page <= practice->maxTutorialPage(); ++page) {
            app->frame(1000);
            Shots::save(*app, lang, "practice-guide-" + std::to_string(page));
            app->tap("quad4DisplayTouch");
        }
        ASSERT_TRUE(app->waitUntil([&] { return !practice->guideShown(); }, "the guide's end"));
        app->frame(3000);
        Shots::save(*app, lang, "practice-first-run");

        // The prize list's practice machine, on a later visit.
        const auto menuPractice = make<CraneGame4Practice>(CraneGame2d::CRANEGAME_MODE_PRACTICE2);
        // The scene being left has the same class, so the wait compares the object itself; a cast
        // would succeed too early.
        Engine::switchScene(menuPractice);
        ASSERT_TRUE(app->waitUntil(
            [&] {
                return Engine::getScene() == menuPractice &&
                       menuPractice->focus() == CraneGame2d::FOCUS_CRANE_PLAY;
            },
            "the practice machine"));
        app->frame(3000);
        Shots::save(*app, lang, "practice-machine");
    }
}

}  // namespace
}  // namespace zubrix
