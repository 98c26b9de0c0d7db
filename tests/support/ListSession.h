#pragma once

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "crane/CraneContinuePanel.h"
#include "crane/CraneGame2d.h"
#include "crane/CraneGame4Practice.h"
#include "data/GameSetting.h"
#include "data/UserDataWrapper.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/record/ServiceInfo.h"
#include "devserver/Catalogue.h"
#include "devserver/DevServer.h"
#include "engine/Engine.h"
#include "platform/controls/List.h"
#include "scene/prizelist/PrizeListScene.h"
#include "support/FirstRun.h"
#include "support/Harness.h"
#include "support/HomeScreen.h"
#include "toolkit/display/ContainerButton.h"
#include "toolkit/text/ColorTextField.h"
#include "toolkit/util/DisplayUtil.h"
#include "ui/ServiceListItemRenderer.h"

namespace zubrix {

// A player on the real prize list against the development server, by touch: plays started from their
// tiles, and the practice from the list's menu. Each step waits for what the player would wait for.
class ListSession {
public:
    ListSession(Harness& app, const devserver::DevServer& server) : app(app), server(server) {}

    static CraneGame2d* crane() { return dynamic_cast<CraneGame2d*>(Engine::getScene().get()); }

    // The list, current, with the notices of its chain answered.
    Ref<PrizeListScene> waitForList(std::string_view what) {
        Ref<PrizeListScene> list;
        EXPECT_TRUE(app.waitUntil(
            [&] { return (list = as<PrizeListScene>(Engine::getScene())) && !Engine::isSwitching(); }, what));
        if (list) HomeScreen::closeNotices(app, *list);
        return list;
    }

    // The named part of a container, once a finger reaches it.
    void tapIn(std::string_view container, std::string_view part) {
        FirstRun::tapWhenReachable(
            app,
            [&] {
                const auto root = as<DisplayObjectContainer>(app.find(container));
                return root ? DisplayUtil::find(*root, part) : nullptr;
            },
            std::string(part) + " of " + std::string(container));
    }

    // Up to `count` services of the list that the account's coins pay for, one of each machine kind first.
    std::vector<std::int32_t> servicesToPlay(const PrizeListScene& list, std::size_t count) const {
        std::vector<std::int32_t> picked;
        std::set<std::int32_t> machines;
        auto coins = static_cast<std::int64_t>(UserDataWrapper::getTotalMoney());
        for (const bool anyMachine : {false, true})
            for (const auto& info : list.currentServices()) {
                const auto* service = info ? server.catalogue().service(info->id) : nullptr;
                if (!service || picked.size() == count || service->price > coins) continue;
                if (std::find(picked.begin(), picked.end(), service->id) != picked.end()) continue;
                if (!anyMachine && !machines.insert(service->machine).second) continue;
                picked.push_back(service->id);
                coins -= service->price;
            }
        EXPECT_GE(machines.size(), std::min<std::size_t>(count, 2)) << "the list shows too few machine kinds";
        return picked;
    }

    void waitForTheQuestion(std::int32_t state, const CraneGame2d* other = nullptr) {
        ASSERT_TRUE(app.waitUntil(
            [&] {
                const auto* scene = crane();
                return scene && scene != other && !Engine::isSwitching() && scene->getPlayState() == state &&
                       scene->getContinuePanel() && scene->getContinuePanel()->visible() &&
                       !scene->getContinuePanel()->isProcessing();
            },
            "the panel's question in state " + std::to_string(state), 120000));
    }

    // The service's tile, and the play's question before its first credit.
    void startPlay(std::int32_t service) {
        const auto list = as<PrizeListScene>(Engine::getScene());
        ASSERT_TRUE(list);
        const auto& services = list->currentServices();
        int index = -1;
        for (std::size_t at = 0; at < services.size() && index < 0; ++at)
            if (services[at] && services[at]->id == service) index = static_cast<int>(at);
        ASSERT_GE(index, 0) << "the list has no tile of service " << service;
        const auto grid = as<List>(app.find("listService"));
        grid->scrollToDisplayIndex(index);
        FirstRun::tapWhenReachable(
            app,
            [&]() -> Ref<DisplayObject> {
                const auto tile = as<ServiceListItemRenderer>(grid->rendererAt(index));
                return tile ? tile->button() : nullptr;
            },
            "the tile of service " + std::to_string(service));
        waitForTheQuestion(CranePlayInfo::STATE_WAIT_POS_FIX);
    }

    // The prizes laid anew, which builds a new scene of the same play.
    void shuffle() {
        const auto* before = crane();
        tapIn("spriteContinue", "btnResetPos");
        waitForTheQuestion(CranePlayInfo::STATE_WAIT_POS_FIX, before);
    }

    // The first credit, paid with coins, until the panel has gone and the crane may be steered.
    void payTheCredit() {
        tapIn("spriteContinue", shownOf("btnYes", "btnYes2"));
        ASSERT_TRUE(app.waitUntil(
            [&] {
                return crane() && crane()->getPlayState() == CranePlayInfo::STATE_PLAYING &&
                       !crane()->getContinuePanel()->visible() &&
                       crane()->getSimulator()->isCraneControlable() && FirstRun::keysEnabled(app);
            },
            "the crane's keys"));
    }

    // A move (the start key waits for one), the crane lowered, and the player's stop, back to the list.
    void dropAndLeave() {
        const auto right = app.find("btnRight")->boundsIn(nullptr).center();
        app.drag(right, right, MOVE_FRAMES);
        FirstRun::tapWhenReachable(app, "btnStart");
        waitForTheQuestion(CranePlayInfo::STATE_WAIT_CONTINUE);
        tapIn("spriteContinue", shownOf("btnNo", "btnNo2"));
        // The end asks through the recommendations' panel, or a message box where there are none.
        ASSERT_TRUE(app.waitUntil(
            [&] {
                const auto panel = app.find("RecommendServicePanel");
                return (panel && panel->scaleX() == 1) || HomeScreen::message(app);
            },
            "the end's question"));
        tapIn(app.find("RecommendServicePanel") ? "RecommendServicePanel" : "messageDialog", "btnYes");
        waitForList("the prize list again");
    }

    // The menu's practice, with its keys enabled.
    Ref<CraneGame4Practice> openPracticeFromTheMenu() {
        const auto list = as<PrizeListScene>(Engine::getScene());
        EXPECT_TRUE(list);
        if (!list) return nullptr;
        FirstRun::tapWhenReachable(app, "btnMenu");
        EXPECT_TRUE(app.waitUntil([&] { return list->isLeftMenuOpen() && !list->processNow(); }, "the menu"));
        tapIn("leftMenu", "btnPractice");
        if (!HomeScreen::messageShows(app, "the practice question")) return nullptr;
        tapIn("messageDialog", "btnYes");
        const auto practice = FirstRun::waitForPractice(app);
        EXPECT_TRUE(app.waitUntil([&] { return FirstRun::keysEnabled(app); }, "the practice's keys"));
        return practice;
    }

    // One credit of the practice, and the way back to the list, with the prize or by the return key.
    void playPracticeAndLeave(CraneGame4Practice& practice) {
        FirstRun::aimAndDrop(app, practice);
        bool won = false;
        ASSERT_TRUE(app.waitUntil(
            [&] {
                won = practice.displayTouchPhase() == CraneGame2d::PHASE_TOUCH_PRIZE_GET;
                const auto back = app.find("btnReturn");
                return won || (FirstRun::keysEnabled(app) && back && back->isVisible());
            },
            "the practice credit's end", 120000));
        if (won)
            app.tap("quad4DisplayTouch");
        else
            FirstRun::tapWhenReachable(app, "btnReturn");
        ASSERT_TRUE(HomeScreen::messageShows(app, "the practice's end"));
        tapIn("messageDialog", "btnYes");
        waitForList("the prize list after the practice");
    }

    // Waits for the message box with that text and answers Yes.
    void answer(const std::string& key) {
        ASSERT_TRUE(app.waitUntil(
            [&] {
                const auto box = HomeScreen::message(app);
                const auto text = box ? as<ColorTextField>(DisplayUtil::find(*box, "txtInfo")) : nullptr;
                return box && box->scaleX() == 1 && text && text->text() == GameSetting::getUIText(key);
            },
            key));
        tapIn("messageDialog", "btnYes");
    }

private:
    static constexpr int MOVE_FRAMES = 20;

    std::string_view shownOf(std::string_view first, std::string_view second) const {
        const auto object = app.find(first);
        return object && object->isVisible() ? first : second;
    }

    Harness& app;
    const devserver::DevServer& server;
};

}  // namespace zubrix
