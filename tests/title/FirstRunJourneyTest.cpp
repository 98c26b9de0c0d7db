#include <gtest/gtest.h>

#include "TitleFixture.h"
#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "engine/Engine.h"
#include "scene/tutorial/TutorialScene.h"
#include "ui/SceneRoutes.h"

namespace zubrix {
namespace {

class FirstRunJourney : public TitleFixture {
protected:
    void startWithSlides() {
        start();
        SceneRoutes::get().firstRun = firstRun;
    }
    bool onSlides() const { return as<TutorialScene>(Engine::getScene()) != nullptr; }
};

// A new player goes from the account to the slides, not to the prize list; once the first run is over,
// the next start goes to the prize list.
TEST_F(FirstRunJourney, ANewPlayerSeesTheSlidesAndALaterStartThePrizeList) {
    startWithSlides();
    ASSERT_TRUE(firstRun);
    ASSERT_TRUE(app->waitUntil([&] { return dialogShown(); }, "the account dialog"));
    type("inputName", "Mochi");
    tap("btnLogin");
    ASSERT_TRUE(app->waitUntil([&] { return onSlides(); }, "the slides"));
    EXPECT_EQ(prizeLists, 0);

    DataStorage::finishPracticeTutorial();
    startWithSlides();
    ASSERT_TRUE(app->waitUntil([&] { return onPrizeListScene(); }, "the prize list"));
}

}  // namespace
}  // namespace zubrix
