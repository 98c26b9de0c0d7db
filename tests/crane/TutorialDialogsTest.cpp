#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PanelApp.h"
#include "crane/CraneContinuePanel4Tutorial.h"
#include "crane/CraneGame4Tutorial.h"
#include "crane/CraneGameExitDialog.h"
#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "engine/TweenAnimator.h"
#include "platform/controls/PopUpManager.h"

namespace zubrix {
namespace {

using Exit = CraneGameExitDialog;
using Tutorial = CraneGame4Tutorial;
constexpr std::int32_t TUTORIAL_TICKET = 2;
constexpr std::int32_t FREE_TICKET = 1;

// The tutorial's scene of a play that exists only here, never set up, holding the tutorial's panel over
// the built "CraneGameUI".
struct TutorialApp : PanelApp {
    class Scene : public CraneGame4Tutorial {
    public:
        using CraneGame4Tutorial::CraneGame4Tutorial;
        using CraneGame4Tutorial::getItemRestSec;
        using CraneGame4Tutorial::startTutorial;
        void holdPanel(Ref<CraneContinuePanel> panel) { continuePanel = std::move(panel); }
    };

    CraneContinuePanel4Tutorial& openTutorial(CraneGame2d::TicketMap tickets, std::int32_t resets = 2) {
        auto info = std::make_shared<CranePlayStartInfo>();
        info->state = 2;
        info->price = SERVICE_PRICE;
        info->restPosResetNum = resets;
        info->crane_game_def_id = MACHINE;
        info->z2d_serviceId = 101;
        info->playId = 1;
        tutorial =
            make<Scene>(info, std::move(tickets), CraneGame2d::Services{}, CraneGame2d::MoneyMap{}, true);
        Engine::setupLayout("CraneGameUI", [this](const LayoutResult& result) { layout = result; });
        app.waitUntil([this] { return layout.object != nullptr; }, "the control layout");
        root = as<DisplayObjectContainer>(layout.object);
        Engine::instance()->addChild(root);
        sprite = as<Sprite>(DisplayUtil::find(*root, "spriteContinue"));
        sprite->setVisible(false);
        tutorialPanel = make<CraneContinuePanel4Tutorial>(*tutorial, layout, sprite);
        tutorial->holdPanel(tutorialPanel);
        return *tutorialPanel;
    }
    // The first credit's question, once its keys have woken.
    void ask() {
        tutorialPanel->setType(CraneContinuePanel::TYPE_INIT);
        tutorialPanel->show();
        // The entrance, then the keys' delay.
        for (int i = 0; i < 3; ++i) settle();
    }

    Ref<Scene> tutorial;
    Ref<CraneContinuePanel4Tutorial> tutorialPanel;
};

TEST(TutorialPanel, TheFirstCreditsYesWaitsForTheTicketGuideButTheTwoKeyRowDoesNot) {
    const struct {
        const char* what;
        std::int32_t resets;
        bool guideShown;
        const char* yes;
        bool yesEnabled;
        bool ticketEnabled;
    } cases[] = {
        {"three keys, guide to follow", 2, false, "btnYes", false, true},
        {"three keys, guide followed", 2, true, "btnYes", true, false},
        {"two keys, guide to follow", 0, false, "btnYes2", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialApp app;
        DataStorage::getLocalData().clearShownTutorialByRestPlayNum();
        if (c.guideShown) DataStorage::getLocalData().shownTutorialByRestPlayNum(Tutorial::FULL_TICKETS);
        app.openTutorial({{TUTORIAL_TICKET, PanelApp::held(3)}, {FREE_TICKET, PanelApp::held(2)}}, c.resets);
        app.ask();
        EXPECT_TRUE(app.shown(c.yes));
        EXPECT_EQ(app.enabled(c.yes), c.yesEnabled);
        EXPECT_EQ(app.enabled("btnTicket"), c.ticketEnabled);
        // No ticket is chosen for the player, not even the free one.
        EXPECT_EQ(app.tutorialPanel->ticketId(), 0);
        EXPECT_EQ(app.text("txtTicket"), PanelApp::ui("game.ticket.nouse"));
    }
}

TEST(TutorialPanel, WhileTutorialTicketsCountOnlyTheyMakeTheTicketKeyWorthPressing) {
    TutorialApp app;
    // The guide is followed, so the key's state is the panel's own choice again once no tickets count.
    app.openTutorial({{FREE_TICKET, PanelApp::held(2)}, {TUTORIAL_TICKET, PanelApp::held(0)}});
    app.ask();
    EXPECT_EQ(app.tutorial->getRestTutorialTicketNum(), 0);
    EXPECT_TRUE(app.enabled("btnYes"));
    EXPECT_TRUE(app.enabled("btnTicket"));
}

// Only tutorial tickets count. While any are left, items are offered until 40 s before the end of a credit;
// the guide for none left ends that, and the plain scene's 10 s apply.
TEST(TutorialCraneGame, TheTutorialTicketsLeftDecideTheItemWindow) {
    const struct {
        const char* what;
        CraneGame2d::TicketMap tickets;
        std::int32_t left;
        int itemSecAfterGuide;
    } cases[] = {
        {"one left", {{FREE_TICKET, PanelApp::held(5)}, {TUTORIAL_TICKET, PanelApp::held(1)}}, 1, 60 - 40},
        {"none left", {{FREE_TICKET, PanelApp::held(5)}, {TUTORIAL_TICKET, PanelApp::held(0)}}, 0, 60 - 10},
        {"none held", {{FREE_TICKET, PanelApp::held(5)}}, 0, 60 - 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TutorialApp app;
        app.openTutorial(c.tickets);
        EXPECT_EQ(app.tutorial->getRestTutorialTicketNum(), c.left);
        EXPECT_EQ(app.tutorial->getItemRestSec(60), 60 - 40);
        app.tutorial->startTutorial();
        EXPECT_EQ(app.tutorial->getItemRestSec(60), c.itemSecAfterGuide);
    }
}

// A handler put on the ticket button runs on the tap and the picker follows half a second later; taking it
// off gives the button back its own tap, which opens the picker at once.
TEST(TutorialPanel, AHandlerOnTheTicketKeyRunsFirstAndThePickerFollows) {
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "handler taken off" : "handler on");
        TutorialApp app;
        DataStorage::getLocalData().clearShownTutorialByRestPlayNum();
        auto& panel = app.openTutorial({{TUTORIAL_TICKET, PanelApp::held(3)}});
        app.ask();
        int heard = 0;
        panel.setTicketBtnAddEventListener([&heard] { ++heard; });
        if (removed) panel.removeTicketBtnAddEventListener();
        ASSERT_TRUE(app.enabled("btnTicket"));
        app.tapAt(app.find("btnTicket")->boundsIn(nullptr).center());
        app.app.frame();
        EXPECT_EQ(heard, removed ? 0 : 1);
        EXPECT_EQ(panel.ticketSelectDialog() != nullptr, removed);
        app.settle();
        EXPECT_TRUE(panel.ticketSelectDialog());
        EXPECT_EQ(heard, removed ? 0 : 1);
    }
}

// The end-of-game dialog of the tutorial's scene.
struct TutorialExitApp : TutorialApp {
    TutorialExitApp() { openTutorial({}); }
    Ref<DisplayObjectContainer> dialog() const {
        return as<DisplayObjectContainer>(app.find(Tutorial::EXIT_LAYOUT));
    }
    bool opened() {
        return app.waitUntil([this] { return dialog() && dialog()->scaleX() == 1; }, "the dialog");
    }
    bool shownIn(std::string_view part) const {
        const auto object = DisplayUtil::find(*dialog(), part);
        return object && object->isVisible();
    }
    std::string info() const {
        return std::get<std::string>(*DisplayUtil::find(*dialog(), "txtInfo")->property("text"));
    }
};

TEST(TutorialExitDialog, EachTypeSaysAWordOnTheTutorialAndAQuestionNeverReplacesANotice) {
    const struct {
        int type;
        std::string text;
        bool question;
    } cases[] = {
        {Exit::USER_CANCEL, "play.continue.nocheck", true},
        {Exit::ALL_GET, "", false},
        {Exit::TIME_OVER_BEFORE_PLAY, "game.before.timeover", false},
        {Exit::TIME_OVER_BEFORE_PLAY_NOSEND, "game.before.timeover", false},
        {Exit::TIME_OVER_PLAYING, "play.time.over", false},
        {Exit::TIME_OVER_PLAYING_NOSEND, "play.time.over", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        TutorialExitApp app;
        const auto word = PanelApp::ui("game.confirm.exit.tutorial");
        std::vector<int> answers;
        app.tutorial->confirmGameEnd(c.type, [&answers](int answer) { answers.push_back(answer); });
        ASSERT_TRUE(app.opened());
        // The all-won notice is the tutorial's own, with no further word.
        EXPECT_EQ(app.info(),
                  c.text.empty() ? PanelApp::ui("play.all.get.tutorial") : PanelApp::ui(c.text) + word);
        EXPECT_EQ(app.shownIn("btnYes"), c.question);
        EXPECT_EQ(app.shownIn("btnNo"), c.question);
        EXPECT_EQ(app.shownIn("btnClose"), !c.question);
        if (c.question) {
            app.app.pressBack();
            ASSERT_TRUE(app.app.waitUntil([&] { return !app.dialog(); }, "the close"));
            EXPECT_EQ(answers, std::vector<int>{Exit::NO_ANSWER});
            continue;
        }
        app.tutorial->confirmGameEnd(Exit::USER_CANCEL, [&answers](int) { answers.push_back(99); });
        EXPECT_FALSE(app.shownIn("btnYes"));
        EXPECT_EQ(PopUpManager::popUpCount(), 1);
    }
}

// The guide pages as their layout makes them.
TEST(TutorialGuidePages, EveryGuideHasItsPagesAndEveryPageEndsItsExitAndCoversNoKeyThatItWaitsFor) {
    PanelApp app;
    LayoutResult built;
    Engine::setupLayout(Tutorial::LAYOUT, [&built](const LayoutResult& result) { built = result; });
    ASSERT_TRUE(app.app.waitUntil([&] { return built.object != nullptr; }, "the guide layout"));
    const auto root = as<DisplayObjectContainer>(built.object);
    const auto pagesOf = [&root](const std::string& prefix) {
        std::vector<Ref<DisplayObjectContainer>> pages;
        for (int n = 1;; ++n) {
            const auto page =
                as<DisplayObjectContainer>(DisplayUtil::find(*root, prefix + std::to_string(n)));
            if (!page) return pages;
            pages.push_back(page);
        }
    };
    // The ticket guide steps at the picker shown, the ticket picked and the choice confirmed; the item guide
    // at the picker shown, item 1 picked and used: a first page and one page a step.
    const struct {
        std::string prefix;
        std::size_t pages;
        // The pages that wait for a key, from the first.
        std::size_t waiting;
    } guides[] = {{"ticket", 4, 4}, {"item", 4, 3},   {"forceItem", 1, 0},
                  {"page1-", 1, 0}, {"page2-", 1, 0}, {"page3-", 1, 0}};
    EXPECT_TRUE(pagesOf("page4-").empty());
    ASSERT_TRUE(DisplayUtil::find(*root, "displayWall"));
    for (const auto& guide : guides) {
        const auto pages = pagesOf(guide.prefix);
        ASSERT_EQ(pages.size(), guide.pages) << guide.prefix;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const auto& page = pages[i];
            SCOPED_TRACE(page->name());
            const bool waits = i < guide.waiting;
            EXPECT_EQ(DisplayUtil::find(*page, "displayTouch") == nullptr, waits);
            EXPECT_TRUE(DisplayUtil::find(*page, "txt"));
            if (waits) {
                const auto frame = DisplayUtil::find(*page, "imgFrame");
                const auto card = DisplayUtil::find(*page, "imgCard");
                ASSERT_TRUE(frame && card);
                EXPECT_TRUE(frame->boundsIn(page.get()).intersected(card->boundsIn(page.get())).isEmpty());
                EXPECT_FALSE(frame->isTouchable() || card->isTouchable());
            }
            for (const auto* tween : {"pageOn", "pageOff"}) {
                bool ended = false;
                EXPECT_TRUE(TweenAnimator::startItself(page, tween, false, [&ended](DisplayObject&) {
                    ended = true;
                })) << tween;
                EXPECT_TRUE(app.app.waitUntil([&] { return ended; }, tween, 2000));
            }
        }
    }
    root->dispose();
}

}  // namespace
}  // namespace zubrix
