#pragma once

#include <cstdint>
#include <string_view>

#include <gtest/gtest.h>

#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "engine/Engine.h"
#include "scene/prizelist/PrizeListScene.h"
#include "support/Harness.h"
#include "ui/MessageDialog.h"
#include "ui/SceneRoutes.h"

namespace zubrix {

// The prize list as the title reaches it, and the notices that it shows before it takes input.
struct HomeScreen {
    static Ref<MessageDialog> message(Harness& app) { return as<MessageDialog>(app.find("messageDialog")); }

    // Waits for a message box to stand open, and tells whether one did.
    static bool messageShows(Harness& app, std::string_view what) {
        return app.waitUntil(
            [&] { return message(app) && message(app)->scaleX() == 1 && app.find("btnYes"); }, what);
    }

    static void closeMessage(Harness& app) {
        app.tap("btnYes");
        app.waitUntil([&] { return message(app) == nullptr; }, "the message to close");
    }

    // The one-shot guides of the prize list and the missions, which lie over the list when they are due.
    static constexpr LocalData::Flag GUIDES[] = {
        LocalData::PRIZE_LIST_TUTORIAL, LocalData::CATEGORY_TAB_TUTORIAL, LocalData::PRIZE_SEARCH_TUTORIAL,
        LocalData::MISSION_TUTORIAL, LocalData::NEED_ASSIST_TUTORIAL};

    // Marks every guide as seen, as for a player who has been here before.
    static void skipGuides() {
        for (const auto guide : GUIDES) DataStorage::getLocalData().setFlag(guide, false);
    }

    // Switches to a new prize list on the tab (-1 is what a fresh run opens on, 0 loads every service)
    // and waits until it is shown; with `closeNotices`, every notice of its chain is answered until the
    // list takes input. Unless `guides`, the player has seen the list's guides before.
    static Ref<PrizeListScene> open(Harness& app, std::int32_t category = -1, bool closeNotices = true,
                                    bool guides = false) {
        if (!guides) skipGuides();
        DataStorage::getLocalData().categoryId = category;
        const auto scene = as<PrizeListScene>(SceneRoutes::get().prizeList(0));
        Engine::switchScene(scene);
        EXPECT_TRUE(app.waitUntil([&] { return Engine::getScene() == scene && !Engine::isSwitching(); },
                                  "the prize list"));
        if (closeNotices) HomeScreen::closeNotices(app, *scene);
        return scene;
    }

    // Answers every notice of the list's chain until the list takes input.
    static void closeNotices(Harness& app, const PrizeListScene& scene) {
        EXPECT_TRUE(app.waitUntil(
            [&] {
                if (!scene.processNow()) return true;
                if (const auto box = message(app); box && box->scaleX() == 1 && app.find("btnYes"))
                    app.tap("btnYes");
                return false;
            },
            "the notices to end"));
        app.waitUntil([&] { return message(app) == nullptr; }, "the last notice to close");
    }
};

}  // namespace zubrix
