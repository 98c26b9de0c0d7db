/*
 * Plays the tutorial's crane game in three languages and saves a picture at chosen stages. A
 * single routine prepares the account on the development server, logs in, enters the play and
 * follows the guide from the ticket pages to the item pages and the end notice. The page on show
 * sets the pace: a tap is followed by a wait for the page it should bring up. Server data must be
 * ready before the login, and the client's tutorial state is restored after it.
 */
#include <gtest/gtest.h>

#include "Shots.h"
#include "crane/CraneGame4Tutorial.h"
#include "crane/CraneGameExitDialog.h"
#include "crane/CraneItemListItemRenderer.h"
#include "crane/UseTicketListItemRenderer.h"
#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/def/CraneItemDef.h"
#include "devserver/DevServer.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "platform/controls/PopUpManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/runtime/Bitmap.h"
#include "support/CraneGameFixture.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {
namespace {

using States = CranePlayInfo;

class TutorialPlayShots : public CraneGameFixture {
protected:
    // A page that was shown but has since been closed reads as "", the same as no page at all.
    std::string page() const {
        const auto& shown = tutorial->shownPage();
        return shown && PopUpManager::isPopUp(shown.get()) ? shown->name() : "";
    }
    // The wall outlasts the page's arrival, so taps and pictures wait for both.
    void waitForPage(const std::string& name) {
        ASSERT_TRUE(app->waitUntil([&] { return page() == name; }, "the page " + name));
        ASSERT_TRUE(app->waitUntil([&] { return !tutorial->isWallUp(); }, "the wall to go"));
        app->frame(500);
    }
    // Finds a row by its data instead of its name: walks the picker depth first and keeps the
    // first match.
    void tapRowOf(const std::function<bool(const DisplayObject&)>& test) {
        Ref<DisplayObject> found;
        const std::function<void(const DisplayObject&)> search = [&](const DisplayObject& object) {
            if (!found && test(object)) found = refOf(const_cast<DisplayObject*>(&object));
            if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
                for (const auto& child : container->children()) search(*child);
        };
        ASSERT_TRUE(app->waitUntil(
            [&] {
                // Looked up afresh at each try, since the picker may not be open yet.
                if (const auto picker = app->find("CraneItemSelectDialog")) search(*picker);
                return found != nullptr;
            },
            "the row"));
        const auto centre = found->boundsIn(nullptr).center();
        // A drag that ends where it starts is a tap.
        app->drag(centre, centre, 1);
    }
    void shoot(std::string_view lang);
    // The same scene as the fixture's crane, seen as its tutorial class. page() dereferences it,
    // so it must be set before the first wait for a page.
    Ref<CraneGame4Tutorial> tutorial;
};

// The tutorial's crane game in one language, on an app of its own: the ticket guide on the panel and in
// the picker, the item guide on the keys and in the picker, and its end-of-game notice.
void TutorialPlayShots::shoot(std::string_view lang) {
    {
        // SetUp has already started an app, which serves if its language matches.
        if (lang != language) {
            language = lang;
            startApp();
        }
        auto& state = server->state();
        state.setInTutorial(accountId(), true);
        // Adding the negated count empties each kind: 5 held becomes 5 - 5 = 0. The three tickets
        // of id 2 then make the row picked below.
        for (const auto& [id, count] : state.tickets(accountId())) state.addTickets(accountId(), id, -count);
        state.addTickets(accountId(), 2, 3);
        logIn();
        // Has to follow logIn(), which ends by marking the tutorial as finished.
        UserDataWrapper::againTutorialUser();
        // These marks belong to the device's local data, so resetting the account does not touch
        // them.
        DataStorage::getLocalData().clearShownTutorialByRestPlayNum();
        DataStorage::getLocalData().setFlag(LocalData::DONE_ITEM_TUTORIAL, false);
        server->script().setForcedRoulette(false);
        enterPlay(TWIN_SERVICE);
        tutorial = as<CraneGame4Tutorial>(crane);
        ASSERT_TRUE(tutorial);
        waitForState(States::STATE_WAIT_POS_FIX);
        waitForPage("ticket1");
        Shots::save(*app, lang, "tutorial-play-ticket-key");
        app->tap("btnTicket");
        waitForPage("ticket2");
        Shots::save(*app, lang, "tutorial-play-ticket-pick");
        tapRowOf([](const DisplayObject& object) {
            const auto* row = dynamic_cast<const UseTicketListItemRenderer*>(&object);
            return row && row->getTicketId() == 2;
        });
        waitForPage("ticket3");
        // Tickets and items share this dialog's name and its button's.
        tapIn("CraneItemSelectDialog", "btnUse");
        waitForPage("ticket4");
        Shots::save(*app, lang, "tutorial-play-ticket-yes");
        tapIn("spriteContinue", "btnYes");
        waitForState(States::STATE_PLAYING);
        waitForPage("item1");
        Shots::save(*app, lang, "tutorial-play-item-key");
        app->tap("btnItem");
        waitForPage("item2");
        tapRowOf([](const DisplayObject& object) {
            const auto* row = dynamic_cast<const CraneItemListItemRenderer*>(&object);
            // A row may carry no item definition, hence the check before its id is read.
            return row && row->itemDef() && row->itemDef()->id == 1;
        });
        waitForPage("item3");
        Shots::save(*app, lang, "tutorial-play-item-use");
        tapIn("CraneItemSelectDialog", "btnUse");
        waitForPage("item4");
        Shots::save(*app, lang, "tutorial-play-item-done");
        app->drag({320, 600}, {320, 600}, 1);
        // The ending is asked for directly, without winning anything; the answer is ignored.
        crane->confirmGameEnd(CraneGameExitDialog::ALL_GET, [](int) {});
        ASSERT_TRUE(app->waitUntil([&] { return app->find(CraneGame4Tutorial::EXIT_LAYOUT) != nullptr; },
                                   "the notice"));
        app->frame(1000);
        Shots::save(*app, lang, "tutorial-play-all-won");
        tapIn(CraneGame4Tutorial::EXIT_LAYOUT, "btnClose");
        ASSERT_TRUE(app->waitUntil([&] { return PopUpManager::popUpCount() == 0; }, "the notice to close"));
        // A play left running would make the next login offer to resume it.
        state.endPlay(state.runningPlay(accountId())->id);
    }
}

TEST_F(TutorialPlayShots, Japanese) {
    shoot(Shots::LANGUAGES[0]);
}
TEST_F(TutorialPlayShots, English) {
    shoot(Shots::LANGUAGES[1]);
}
TEST_F(TutorialPlayShots, Chinese) {
    shoot(Shots::LANGUAGES[2]);
}

}  // namespace
}  // namespace zubrix
