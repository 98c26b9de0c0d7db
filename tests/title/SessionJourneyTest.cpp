#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "crane/CraneGame2d.h"
#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "devserver/Catalogue.h"
#include "devserver/DevServer.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "engine/Engine.h"
#include "native/LocalScript.h"
#include "platform/runtime/Bitmap.h"
#include "scene/prizelist/PrizeListScene.h"
#include "scene/title/TitleScene.h"
#include "scene/tutorial/TutorialScene.h"
#include "support/FirstRun.h"
#include "support/Harness.h"
#include "support/HomeScreen.h"
#include "support/ListSession.h"
#include "support/Painting.h"
#include "support/ScreenParts.h"
#include "support/ServerClock.h"
#include "support/TestServer.h"

namespace zubrix {
namespace {

// The parts of the crane game that every play draws from the shared atlases.
const std::vector<std::string_view> CONTROL_BAR = {"imgControlBG", "btnLeft", "btnRight", "btnItem",
                                                   "btnStart"};
const std::vector<std::string_view> TOP_BAR = {"imgHeader", "imgUseZC", "imgPlayZC"};
const std::vector<std::string_view> ARMS = {CraneGame2d::LEFT_ARM_NAME, CraneGame2d::RIGHT_ARM_NAME};
// The continue panel's stopwatch and ticket key, at the question before the first credit.
const std::vector<std::string_view> PANEL = {"imgClock", "btnTicket"};
// Parts that a crane game always shows while the crane is steered.
const std::set<std::string_view> ALWAYS_SHOWN = {"imgControlBG",
                                                 "btnLeft",
                                                 "btnRight",
                                                 "btnStart",
                                                 "imgHeader",
                                                 CraneGame2d::LEFT_ARM_NAME,
                                                 CraneGame2d::RIGHT_ARM_NAME};

// A part that draws puts its pixels on at least this share of its bounds (an arm, turned, fills little of
// them); one that draws nothing, none.
constexpr double MIN_DRAWN_SHARE = 0.02;
// A part of the bars drawn alone looks the same in every play, to the blending of a few pixels.
constexpr double MAX_BAR_MISMATCH = 0.01;
// Plays of the session.
constexpr std::size_t SERVER_PLAYS = 3;

// A whole session of a new player, by touch, checked in the pixels that the player sees: the first run and
// its practice, three plays from the prize list on machines of different kinds with a shuffle of the prizes
// in one, coins bought in the store, the practice again from the list's menu, and the way back through the
// title. Every crane game of a run draws its keys, its bars and its crane as the first did.
class SessionJourney : public testing::Test, protected TestServer {
protected:
    void SetUp() override {
        paintPixels();
        server->script().setForcedRoulette(false);
        Options options;
        options.lang = "en";
        // The store edition buys in the app, without the charge page's web view.
        options.platform = Engine::PLATFORM_ANDROID;
        // Painting is most of the journey's time on the software rasteriser: half the design's size, in its
        // proportions, lays out the same screen and paints a quarter of its pixels.
        options.size = WindowSize{320, 568};
        app = std::make_unique<Harness>(pointAt(options), true);
        keepServerInStep(*app, server->script());
        session = std::make_unique<ListSession>(*app, *server);
    }
    void TearDown() override {
        session.reset();
        app.reset();
    }

    // Every visible part of the list draws, and those that the screen always shows are there.
    void expectDrawn(const std::vector<std::string_view>& parts, const std::string& where) {
        for (const auto part : parts) {
            const ScreenParts drawn(*app, {part});
            if (drawn.isEmpty()) {
                EXPECT_FALSE(ALWAYS_SHOWN.contains(part)) << where << ": " << part << " is not shown";
                continue;
            }
            EXPECT_GE(drawn.drawnShare(), MIN_DRAWN_SHARE) << where << ": " << part << " draws nothing";
        }
    }
    void expectCraneGameDrawn(const std::string& where) {
        for (const auto* parts : {&CONTROL_BAR, &TOP_BAR, &ARMS}) expectDrawn(*parts, where);
    }

    // A play from its tile, with its checks at the first question and while the crane is steered, where
    // the bars must look as in the first play.
    void play(std::int32_t service, bool shuffle, const std::string& where) {
        session->startPlay(service);
        expectDrawn(PANEL, where + ", the first question");
        if (shuffle) {
            session->shuffle();
            expectDrawn(PANEL, where + ", the question after the shuffle");
        }
        session->payTheCredit();
        expectCraneGameDrawn(where);
        // The bars' parts of later plays, each drawn alone, as the first play's.
        for (const auto* parts : {&CONTROL_BAR, &TOP_BAR})
            for (const auto name : *parts) {
                const auto part = app->find(name);
                if (!part) continue;
                auto picture = ScreenParts::pictureOf(*part);
                const auto first = firstPlay.find(name);
                if (first == firstPlay.end())
                    firstPlay.emplace(name, std::move(picture));
                else
                    EXPECT_LE(ScreenParts::mismatch(picture, first->second), MAX_BAR_MISMATCH)
                        << where << ": " << name << " differs from the first play's";
            }
        session->dropAndLeave();
    }

    void buyCoins() {
        const auto& product = server->catalogue().products().front();
        LocalScript::get().prices[product.productId] = {product.productId, "US$0.99", 990000, "USD"};
        const auto coins = [&] {
            const auto account = server->state().account(UserDataWrapper::getZubrix_Uid());
            return account->paidCoins + account->freeCoins;
        };
        const auto before = coins();
        FirstRun::tapWhenReachable(*app, "btnCharge");
        FirstRun::tapWhenReachable(*app, "btnBuy");
        session->answer("purchase.success");
        EXPECT_EQ(coins(), before + product.paidCoins + product.freeCoins);
        EXPECT_EQ(UserDataWrapper::getTotalMoney(), static_cast<double>(coins()));
    }

    std::unique_ptr<Harness> app;
    std::unique_ptr<ListSession> session;
    std::map<std::string_view, Bitmap> firstPlay;
};

TEST_F(SessionJourney, EveryCraneGameOfARunDrawsItsKeysBarsAndCrane) {
    const auto practice = FirstRun::reachPractice(*app, "Mochi");
    ASSERT_TRUE(practice);
    ASSERT_TRUE(app->waitUntil([&] { return FirstRun::keysEnabled(*app); }, "the practice's keys"));
    expectCraneGameDrawn("the first practice");
    // The list's one-shot guides have a journey of their own.
    HomeScreen::skipGuides();
    session->playPracticeAndLeave(*practice);
    auto list = as<PrizeListScene>(Engine::getScene());
    ASSERT_TRUE(list);

    const auto services = session->servicesToPlay(*list, SERVER_PLAYS);
    ASSERT_EQ(services.size(), SERVER_PLAYS);
    for (std::size_t at = 0; at < SERVER_PLAYS; ++at) {
        const auto where =
            "play " + std::to_string(at + 1) + " (service " + std::to_string(services[at]) + ")";
        play(services[at], at == 1, where);
        if (HasFatalFailure()) return;
    }

    buyCoins();
    const auto again = session->openPracticeFromTheMenu();
    ASSERT_TRUE(again);
    expectCraneGameDrawn("the menu's practice");
    session->playPracticeAndLeave(*again);

    // Back through the title, which logs in again and leads to the list, or to the slides while the first
    // run waits for its practice prize.
    list = as<PrizeListScene>(Engine::getScene());
    ASSERT_TRUE(list);
    const bool firstRunOver = !DataStorage::getLocalData().flag(LocalData::TUTORIAL_MODE);
    list->returnTitle();
    ASSERT_TRUE(app->waitUntil([] { return as<TitleScene>(Engine::getScene()) != nullptr; }, "the title"));
    if (firstRunOver)
        EXPECT_TRUE(session->waitForList("the prize list after the title"));
    else
        EXPECT_TRUE(app->waitUntil([] { return as<TutorialScene>(Engine::getScene()) != nullptr; },
                                   "the slides after the title"));
}

}  // namespace
}  // namespace zubrix
