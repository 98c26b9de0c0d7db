/*
 * Plays the tutorial's crane game through its keys, lists and guide pages, and compares what the
 * client shows with what the development server holds for the account. `enterTutorial` has to run
 * first in a test: it sets the account's tickets, logs in and stops at the position fix. From
 * there the tests move from page to page by name, since a page's arrival is the sign that the last
 * step was taken. Locally stored marks for guides already shown decide which guide a test meets.
 */
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "crane/CraneContinuePanel.h"
#include "crane/CraneGame4Tutorial.h"
#include "crane/CraneItemListItemRenderer.h"
#include "crane/UseTicketListItemRenderer.h"
#include "crane/UseTicketSelectDialog.h"
#include "data/DataStorage.h"
#include "data/LocalData.h"
#include "data/UserDataWrapper.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/def/CraneItemDef.h"
#include "devserver/DevServer.h"
#include "devserver/Script.h"
#include "devserver/State.h"
#include "platform/controls/List.h"
#include "platform/controls/PopUpManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "support/CraneGameFixture.h"
#include "toolkit/util/DisplayUtil.h"

namespace zubrix {
namespace {

using States = CranePlayInfo;
constexpr std::int32_t TUTORIAL_TICKET = 2;
constexpr std::int32_t POWER = 1;
constexpr std::int32_t QUAKE = 2;

// A player still in the tutorial, in the tutorial's crane game against the development server.
class TutorialPlayTest : public CraneGameFixture {
protected:
    // The account goes back into its tutorial with `tickets` tutorial tickets; the login tells the client.
    void enterTutorial(int tickets, bool ticketGuideShown) {
        auto& state = server->state();
        state.setInTutorial(accountId(), true);
        // Adding the negative of each held count brings the account's tickets to zero, so the
        // tutorial tickets added next are the only ones that the picker and the later counts can
        // see.
        for (const auto& [id, count] : state.tickets(accountId())) state.addTickets(accountId(), id, -count);
        state.addTickets(accountId(), TUTORIAL_TICKET, tickets);
        logIn();
        // The fixture's login leaves every player past the tutorial; this one is not, as the server says.
        UserDataWrapper::againTutorialUser();
        // With this mark set the ticket guide stays away, and a test can press the panel's yes key
        // without choosing a ticket first.
        if (ticketGuideShown)
            DataStorage::getLocalData().shownTutorialByRestPlayNum(CraneGame4Tutorial::FULL_TICKETS);
        server->script().setForcedRoulette(false);
        enterPlay(TWIN_SERVICE);
        tutorial = as<CraneGame4Tutorial>(crane);
        ASSERT_TRUE(tutorial) << "a tutorial user plays the tutorial's crane game";
        waitForState(States::STATE_WAIT_POS_FIX);
    }

    // Empty both when no page was ever shown and when the last one has left the pop-ups, as the
    // scene can still hold a page that is already closed. Tests wait for the empty name to know
    // that a guide has gone.
    std::string page() const {
        const auto& shown = tutorial->shownPage();
        return shown && PopUpManager::isPopUp(shown.get()) ? shown->name() : "";
    }
    // Waits for the page and for its touch wall to go, after which the player can act.
    void waitForPage(const std::string& name) {
        // The order matters: the wall is still up when a page appears, so a tap made after the
        // first wait alone could be swallowed.
        ASSERT_TRUE(app->waitUntil([&] { return page() == name; }, "the page " + name));
        ASSERT_TRUE(app->waitUntil([&] { return !tutorial->isWallUp(); }, "the wall to go"));
    }
    // An object that isn't there counts as disabled, so a false result doesn't prove that the key
    // exists.
    bool enabled(std::string_view name) const {
        const auto object = app->find(name);
        return object && std::get<bool>(*object->property("enabled"));
    }
    bool enabledIn(std::string_view container, std::string_view name) const {
        const auto holder = as<DisplayObjectContainer>(app->find(container));
        const auto object = holder ? DisplayUtil::find(*holder, name) : nullptr;
        return object && std::get<bool>(*object->property("enabled"));
    }
    static bool flagged(LocalData::Flag flag) { return DataStorage::getLocalData().flag(flag); }
    static bool shownFor(int tickets) {
        return DataStorage::getLocalData().isShownTutorialByRestPlayNum(tickets);
    }
    int serverTickets() const {
        // A ticket the account doesn't hold may have no entry, and `at` would throw for it; it
        // counts as 0.
        const auto held = server->state().tickets(accountId());
        return held.count(TUTORIAL_TICKET) ? held.at(TUTORIAL_TICKET) : 0;
    }
    int serverItems(std::int32_t item) const {
        const auto held = server->state().craneItems(accountId());
        return held.count(item) ? held.at(item) : 0;
    }

    // The first object below the picker that passes the test.
    Ref<DisplayObject> inPicker(const std::function<bool(const DisplayObject&)>& test) const {
        Ref<DisplayObject> found;
        // Walks the tree depth first, testing a parent before its children. Once something is
        // found the test isn't called again, though the walk still runs to its end.
        const std::function<void(const DisplayObject&)> search = [&](const DisplayObject& object) {
            if (!found && test(object)) found = refOf(const_cast<DisplayObject*>(&object));
            if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
                for (const auto& child : container->children()) search(*child);
        };
        if (const auto picker = app->find("CraneItemSelectDialog")) search(*picker);
        return found;
    }
    void tapRow(const std::function<bool(const DisplayObject&)>& test) {
        Ref<DisplayObject> row;
        // Rows are recognised by their content, not by a name, and may appear some frames after
        // the picker, hence the wait. The tap itself is a drag that starts and ends at the row's
        // centre.
        ASSERT_TRUE(app->waitUntil([&] { return (row = inPicker(test)) != nullptr; }, "the row"));
        const auto centre = row->boundsIn(nullptr).center();
        app->drag(centre, centre, 1);
    }
    void tapTicketRow() {
        tapRow([](const DisplayObject& object) {
            const auto* row = dynamic_cast<const UseTicketListItemRenderer*>(&object);
            return row && row->getTicketId() == TUTORIAL_TICKET;
        });
    }
    void tapItemRow(std::int32_t item) {
        tapRow([item](const DisplayObject& object) {
            // The cast gives null for everything that isn't an item row, and a row without an item
            // is passed over too.
            const auto* row = dynamic_cast<const CraneItemListItemRenderer*>(&object);
            return row && row->itemDef() && row->itemDef()->id == item;
        });
    }
    bool pickerOpen() const { return app->find("CraneItemSelectDialog") != nullptr; }

    Ref<CraneGame4Tutorial> tutorial;
};

TEST_F(TutorialPlayTest, TheTicketGuideLeadsThroughThePickerToTheFirstCreditOnATutorialTicket) {
    enterTutorial(3, false);
    ASSERT_TRUE(app->waitUntil([&] { return page() == "ticket1"; }, "the first ticket page"));
    // A touch meant for what came before reaches nothing for a moment.
    EXPECT_TRUE(tutorial->isWallUp());
    waitForPage("ticket1");
    ASSERT_TRUE(app->waitUntil([&] { return enabled("btnTicket"); }, "the ticket key"));
    // The guide holds the yes key until a ticket has been picked once; after the way back below,
    // the same key is enabled.
    EXPECT_FALSE(enabled("btnYes"));

    // Picked, then backed out of: nothing stays locked, and the guide starts over.
    app->tap("btnTicket");
    waitForPage("ticket2");
    EXPECT_FALSE(enabledIn("CraneItemSelectDialog", "btnUse"));
    tapTicketRow();
    waitForPage("ticket3");
    EXPECT_TRUE(enabledIn("CraneItemSelectDialog", "btnUse"));
    EXPECT_FALSE(enabled("btnTicket"));
    // Backing out at the third page is the hard case: the picker closes with a row picked and the
    // ticket key locked, and both have to be undone.
    app->pressBack();
    waitForPage("ticket1");
    EXPECT_FALSE(pickerOpen());
    EXPECT_TRUE(enabled("btnTicket"));
    EXPECT_TRUE(enabled("btnYes"));

    app->tap("btnTicket");
    waitForPage("ticket2");
    tapTicketRow();
    waitForPage("ticket3");
    tapIn("CraneItemSelectDialog", "btnUse");
    waitForPage("ticket4");
    EXPECT_FALSE(pickerOpen());
    EXPECT_EQ(crane->getContinuePanel()->ticketId(), TUTORIAL_TICKET);
    EXPECT_TRUE(enabled("btnYes"));

    // Kept before the tap, because `shownPage` moves on to the item guide; the wait below needs
    // this very page to see it leave.
    const auto last = tutorial->shownPage();
    app->tap(DisplayUtil::find(*as<DisplayObjectContainer>(app->find("spriteContinue")), "btnYes"));
    waitForState(States::STATE_PLAYING);
    EXPECT_TRUE(shownFor(3));
    // The credit took one of the three tickets, while the guide is marked as shown for the count
    // before it, 3.
    EXPECT_EQ(serverTickets(), 2);
    ASSERT_TRUE(app->waitUntil([&] { return !PopUpManager::isPopUp(last.get()); }, "the last page to go"));
    // The item guide holds the crane until an item is used.
    EXPECT_FALSE(enabled("btnLeft"));
    ASSERT_TRUE(app->waitUntil([&] { return page() == "item1"; }, "the item guide"));
}

TEST_F(TutorialPlayTest, TheItemGuideUsesItemOneAndGivesTheCraneBack) {
    // Two tickets left: their play guide shows at the position fix, until a tap.
    enterTutorial(2, true);
    // The play guide follows the tickets left: with 2 it is the first one, and its mark is stored
    // under 2 once it has gone.
    waitForPage("page1-1");
    EXPECT_TRUE(tutorial->shownPage() && DisplayUtil::find(*tutorial->shownPage(), "displayTouch"));
    app->drag({320, 600}, {320, 600}, 1);
    ASSERT_TRUE(app->waitUntil([&] { return page().empty(); }, "the play guide to go"));
    EXPECT_TRUE(shownFor(2));
    tapPanelYes();
    waitForState(States::STATE_PLAYING);
    EXPECT_FALSE(enabled("btnLeft"));

    waitForPage("item1");
    // Counted before the use, so the check at the end holds whatever number of items the account
    // starts with.
    const int held = serverItems(POWER);
    app->tap("btnItem");
    waitForPage("item2");
    EXPECT_FALSE(enabledIn("CraneItemSelectDialog", "btnUse"));
    // Unlike the ticket picker, this one can't be closed by its key before an item is used.
    EXPECT_FALSE(enabledIn("CraneItemSelectDialog", "btnClose"));
    // Only item 1 is taken.
    tapItemRow(QUAKE);
    // Gives the tap on the wrong row a frame to take effect; otherwise the checks below could pass
    // too early.
    app->frame();
    EXPECT_EQ(page(), "item2");
    EXPECT_FALSE(enabledIn("CraneItemSelectDialog", "btnUse"));
    tapItemRow(POWER);
    waitForPage("item3");
    EXPECT_TRUE(enabledIn("CraneItemSelectDialog", "btnUse"));
    tapIn("CraneItemSelectDialog", "btnUse");
    waitForPage("item4");
    EXPECT_TRUE(flagged(LocalData::DONE_ITEM_TUTORIAL));
    EXPECT_FALSE(pickerOpen());
    app->drag({320, 600}, {320, 600}, 1);
    ASSERT_TRUE(app->waitUntil([&] { return page().empty(); }, "the last item page to go"));

    // The play state alone isn't enough, as the item guide also locks the crane's keys during
    // play; both must hold before the player has the crane back.
    ASSERT_TRUE(
        app->waitUntil([&] { return crane->getPlayState() == States::STATE_PLAYING && enabled("btnLeft"); },
                       "the crane's keys after the item", 60000));
    EXPECT_EQ(serverItems(POWER), held - 1);
}

// No key is touched after the item guide's first page, so the item's use can only come from the
// time running out.
TEST_F(TutorialPlayTest, AnItemTimeThatRunsOutUsesItemOneOnceAndSaysSo) {
    enterTutorial(3, true);
    tapPanelYes();
    waitForState(States::STATE_PLAYING);
    waitForPage("item1");
    const int held = serverItems(POWER);
    // A credit of 60 s offers items for its first 20 s only.
    ASSERT_TRUE(app->waitUntil([&] { return page() == "forceItem1"; }, "the forced use", 40000));
    EXPECT_TRUE(flagged(LocalData::DONE_ITEM_TUTORIAL));
    ASSERT_TRUE(
        app->waitUntil([&] { return crane->getPlayState() == States::STATE_PLAYING && enabled("btnLeft"); },
                       "the crane's keys after the item", 60000));
    // Leaves room for a second use to reach the server before the count is compared; exactly one
    // item may be gone.
    for (int i = 0; i < 60; ++i) app->frame();
    EXPECT_EQ(serverItems(POWER), held - 1);
    EXPECT_FALSE(enabled("btnItem"));
}

}  // namespace
}  // namespace zubrix
