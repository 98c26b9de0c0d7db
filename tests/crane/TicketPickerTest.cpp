/*
 * Drives the ticket picker as a player does, from the continue panel's ticket button to the
 * confirmation or the back key. The picker keeps a choice of its own, and only the confirmation
 * carries it to the panel and the scene, so the tests read both sides. Its window arrives some
 * frames after the dialog object exists; most tests wait for it through `openPicker`, while those
 * about that gap build the steps themselves.
 */
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PanelApp.h"
#include "crane/UseTicketListItemRenderer.h"
#include "crane/UseTicketSelectDialog.h"
#include "platform/controls/List.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/PopUpManager.h"
#include "platform/runtime/Input.h"
#include "util/StringUtil.h"

namespace zubrix {
namespace {

using Panel = CraneContinuePanel;
using Entry = UseTicketListItemRenderer::Entry;

// The panel of a continue, up and awake, and a tap on its ticket button.
struct PickerApp : PanelApp {
    // The button has to be awake before the tap. The returned reference is to the dialog the panel
    // holds, so a test must not use it after the picker has closed.
    UseTicketSelectDialog& openPicker(CraneGame2d::TicketMap tickets, bool noTicketChosen = false) {
        auto& panel = open(std::move(tickets));
        // Ticket id 0 stands for playing without a ticket; it is set before the panel shows, so
        // that the picker finds it as the panel's choice.
        if (noTicketChosen) panel.setTicketId(0, true);
        panel.setType(Panel::TYPE_CONTINUE);
        panel.show();
        app.waitUntil([this] { return enabled("btnTicket"); }, "the ticket button to wake");
        app.tap("btnTicket");
        app.waitUntil(
            [&] {
                // The dialog exists before its sprite and list do, so all three are awaited.
                const auto& picker = panel.ticketSelectDialog();
                return picker && picker->displaySprite() && picker->list();
            },
            "the picker");
        settle();
        return *panel.ticketSelectDialog();
    }

    // A part of the window; the rows' parts bear some of the same names.
    std::string pickerText(std::string_view name) const {
        const auto& sprite = *panel->ticketSelectDialog()->displaySprite();
        for (int i = 0; i < sprite.numChildren(); ++i)
            if (const auto part = sprite.childAt(i); part->name() == name)
                return std::get<std::string>(*part->property("text"));
        // A text that no test expects, so a missing part fails the comparison.
        return "(none)";
    }

    // The row that shows the ticket, once the list has laid it out.
    Ref<UseTicketListItemRenderer> row(UseTicketSelectDialog& picker, std::int32_t ticketId) {
        Ref<UseTicketListItemRenderer> found;
        app.waitUntil(
            [&] {
                // Asked again on each try, since rows appear only as the list lays them out.
                // Renderers of another type are passed over by the cast.
                for (const auto& renderer : picker.list()->activeRenderers())
                    if (const auto ticket = as<UseTicketListItemRenderer>(renderer);
                        ticket && ticket->getTicketId() == ticketId)
                        found = ticket;
                return found != nullptr;
            },
            "the row of ticket " + std::to_string(ticketId));
        return found;
    }

    // Presses the centre of the row's bounds. A covered row is pressed the same way, which is how
    // ticket 4 is shown to refuse the choice.
    void tapRow(const Ref<UseTicketListItemRenderer>& row) {
        const auto bounds = row->boundsIn(nullptr);
        tapAt({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
    }
};

TEST(TicketPicker, OffersNoTicketAndTheHeldTicketsInOrderWithFillersAndCoversTheUnusable) {
    PickerApp app;
    // Makes ticket 4 unusable although two are held, so its row is offered but covered. The back
    // key test leaves `useMin` alone and can pick the same ticket.
    PanelApp::ticket(4).useMin = 2;
    auto& picker = app.openPicker({{1, PanelApp::held(1)},
                                   {2, PanelApp::held(0)},
                                   {3, PanelApp::held(1)},
                                   {4, PanelApp::held(2)},
                                   {99, PanelApp::held(1)}});
    const auto& items = picker.list()->dataProvider()->items();
    // Four entries and two fillers: the row for no ticket, tickets 3, 1 and 4, then the fillers.
    ASSERT_EQ(items.size(), 6U);
    std::vector<std::int32_t> ids;
    // Items are of mixed types. The pointer form of `any_cast` gives null for a filler, where the
    // value form would throw.
    for (const auto& item : items)
        if (const auto* entry = std::any_cast<Entry>(&item)) ids.push_back(entry->first);
    // By priority: 3 (20), 1 (10), 4 (5); the empty kind and the one without a definition are not offered.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{0, 3, 1, 4}));
    // Fillers hold a plain int, numbered from 0, in place of an entry.
    EXPECT_EQ(std::any_cast<int>(items[4]), 0);
    EXPECT_EQ(std::any_cast<int>(items[5]), 1);

    // It opens on the panel's choice, the free-until-prize ticket.
    EXPECT_EQ(picker.getSelectedTicketId(), 3);
    EXPECT_EQ(app.pickerText("txtName"), PanelApp::ticket(3).name);
    EXPECT_EQ(app.pickerText("txtDesc"), PanelApp::ticket(3).desc);
    EXPECT_TRUE(app.row(picker, 4)->isCovered());
    EXPECT_FALSE(app.row(picker, 0)->isCovered());

    // A covered row cannot be picked; the same row again changes nothing.
    app.tapRow(app.row(picker, 4));
    EXPECT_EQ(picker.getSelectedTicketId(), 3);
    app.tapRow(app.row(picker, 1));
    EXPECT_EQ(picker.getSelectedTicketId(), 1);
    EXPECT_EQ(app.pickerText("txtName"), PanelApp::ticket(1).name);
    // Nothing changes the panel before the confirmation.
    EXPECT_EQ(app.panel->ticketId(), 3);

    app.app.tap("btnUse");
    app.app.waitUntil([&] { return !app.panel->ticketSelectDialog(); }, "the picker to close");
    // The confirmed choice has to arrive in three places: the panel's id, the scene's selected
    // ticket and the text on the panel.
    EXPECT_EQ(app.panel->ticketId(), 1);
    EXPECT_EQ(app.scene->getSelectTicket()->id, 1);
    EXPECT_EQ(app.text("txtTicket"), PanelApp::ticket(1).name + " ×1");
}

TEST(TicketPicker, WithNoTicketChosenItOpensOnTheNoTicketRow) {
    PickerApp app;
    auto& picker = app.openPicker({{1, PanelApp::held(1)}}, true);
    EXPECT_EQ(picker.getSelectedTicketId(), 0);
    EXPECT_EQ(app.pickerText("txtName"), PanelApp::ui("game.ticket.nouse.name"));
    EXPECT_EQ(app.pickerText("txtDesc"), PanelApp::ui("game.ticket.nouse.desc"));
    // The selected object is the row's renderer itself, so this also shows that the selection has
    // reached a row that is laid out.
    EXPECT_EQ(picker.getSelecteObj(), app.row(picker, 0));
    // The answer time reaches the picker through the panel.
    app.panel->updateRestTime(9, "9");
    // The time is put in place of the `%1$d` in the packaged text, here a 9.
    EXPECT_EQ(app.pickerText("txtRestTime"),
              StringUtil::replaceAll(PanelApp::ui("game.use.ticket.time"), "%1$d", "9"));

    app.app.waitUntil(
        [&] {
            // Searches the picker's own sprite and waits, because a tap on a button that is still
            // disabled would be lost.
            return std::get<bool>(*DisplayUtil::find(*picker.displaySprite(), "btnUse")->property("enabled"));
        },
        "the confirm button to wake");
    app.app.tap("btnUse");
    app.app.waitUntil([&] { return !app.panel->ticketSelectDialog(); }, "the picker to close");
    EXPECT_EQ(app.panel->ticketId(), 0);
    EXPECT_EQ(app.text("txtTicket"), PanelApp::ui("game.ticket.nouse"));
}

TEST(TicketPicker, TheBackKeyHandsNothingBack) {
    PickerApp app;
    // The picker opens on ticket 1, the panel's choice. The tap moves only the picker to 4, so
    // after the back key the panel must still say 1.
    auto& picker = app.openPicker({{1, PanelApp::held(1)}, {4, PanelApp::held(1)}});
    app.tapRow(app.row(picker, 4));
    ASSERT_EQ(picker.getSelectedTicketId(), 4);
    app.settle();
    app.app.pressBack();
    app.app.waitUntil([&] { return !app.panel->ticketSelectDialog(); }, "the picker to close");
    EXPECT_EQ(app.panel->ticketId(), 1);
    // The panel's buttons answer again.
    EXPECT_FALSE(app.panel->isProcessing());
}

TEST(TicketPicker, TwoTapsBeforeTheLayoutArrivesOpenOnePicker) {
    PickerApp app;
    // `openPicker` cannot serve here, as it waits until the layout has arrived and the moment
    // under test would be over.
    auto& panel = app.open({{1, PanelApp::held(1)}});
    panel.setType(Panel::TYPE_CONTINUE);
    panel.show();
    app.app.waitUntil([&] { return app.enabled("btnTicket"); }, "the ticket button to wake");
    // The second press lands in the frame of the first release, before the first picker's layout can cover
    // the button.
    const auto centre = app.find("btnTicket")->boundsIn(nullptr).center();
    Input::send(PointerEvent{PointerPhase::Down, centre, 1});
    app.app.frame();
    // Release and second press are sent with no frame between them, so the panel has no frame in
    // which to cover or disable the button.
    Input::send(PointerEvent{PointerPhase::Up, centre, 1});
    Input::send(PointerEvent{PointerPhase::Down, centre, 1});
    app.app.frame();
    Input::send(PointerEvent{PointerPhase::Up, centre, 1});
    app.app.frame();
    const auto first = panel.ticketSelectDialog();
    ASSERT_TRUE(first);
    app.settle();
    // The dialog must still be the first one, and the count of pop-ups would also reveal a second
    // picker that the panel does not point to.
    EXPECT_EQ(panel.ticketSelectDialog(), first);
    EXPECT_EQ(PopUpManager::popUpCount(), 1);
}

TEST(TicketPicker, APickerClosedBeforeItsLayoutArrivedIsGone) {
    PickerApp app;
    auto& panel = app.open({{1, PanelApp::held(1)}});
    int closed = 0;
    // Made directly and not by the button, so that the test can close it in the same frame.
    const auto picker = make<UseTicketSelectDialog>(*app.scene, 1, [&closed] { ++closed; });
    // Guards the premise: with the layout already there, the checks below would pass without
    // testing a late arrival.
    ASSERT_FALSE(picker->displaySprite()) << "the layout arrived at once; the test shows nothing";
    picker->close();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(picker->isDisposed());
    // Gives the late layout time to arrive. It must then build no window, add no pop-up and leave
    // no function on the back key.
    app.settle();
    EXPECT_FALSE(picker->displaySprite());
    EXPECT_EQ(PopUpManager::popUpCount(), 0);
    EXPECT_FALSE(Engine::hasHardwareBackKeyFunction());
    EXPECT_EQ(panel.ticketId(), -1);
}

TEST(TicketPicker, NoHeldTicketShowsAMessageInsteadAndTheButtonAnswersAgain) {
    PickerApp app;
    // One ticket is held at first, so that the button wakes; the count drops to 0 only after that.
    auto& panel = app.open({{1, PanelApp::held(1)}});
    panel.setType(Panel::TYPE_CONTINUE);
    panel.show();
    app.app.waitUntil([&] { return app.enabled("btnTicket"); }, "the ticket button to wake");
    // The last ticket is spent meanwhile.
    app.scene->getHasTicketMap().at(1)->num = 0;
    app.app.tap("btnTicket");
    EXPECT_FALSE(panel.ticketSelectDialog());
    // The panel stays busy while the message is up, and becomes free again only once the message
    // has gone.
    EXPECT_TRUE(panel.isProcessing());
    app.app.waitUntil([&] { return app.app.find("messageDialog") != nullptr; }, "the message");
    app.settle();
    // This tap dismisses the message; `settle` comes first so that the message is ready to take
    // it.
    app.tapAt({320, 100});
    app.app.waitUntil([&] { return !panel.isProcessing(); }, "the panel to answer again");
}

}  // namespace
}  // namespace zubrix
