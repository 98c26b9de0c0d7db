/*
 * Opens CraneContinuePanel in a PanelApp with given coins, tickets, resets and credits played, and
 * checks the type it settles on, the ticket it chooses, its price, its texts and its buttons. The
 * type passed to setType is only a request: the panel picks a ticket, holds the price against the
 * coins and may end on another type. Coins and definitions are therefore adjusted after the
 * PanelApp is built and before the panel settles. Tables of cases cover the types and the ticket
 * choice; single tests cover what the panel remembers, its entrance and its layout.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PanelApp.h"
#include "crane/CraneGameExitDialog.h"
#include "data/CranePlayStartInfoWrapper.h"
#include "data/ZubrixUtil.h"
#include "data/compati/record/ServiceInfo.h"
#include "platform/display/Image.h"
#include "util/StringUtil.h"

namespace zubrix {
namespace {

using Panel = CraneContinuePanel;

// A ticket's count stands a space after its name, as in every list of tickets.
std::string withCount(const std::string& name, int count) {
    return name + " ×" + std::to_string(count);
}

struct MoneyCase {
    const char* what;
    // The type asked of setType; expected is the one that the panel reports afterwards.
    int type;
    std::int32_t money;
    CraneGame2d::TicketMap tickets;
    // Passed to open as the resets left, and also written into the expected information by
    // linesOf.
    std::int32_t resets;
    int expected;
    // The keys of the information's lines; "game.rest.pos.fix" counts the resets.
    std::vector<std::string> info;
    // Keys of the labels on the Yes and No buttons, not the texts themselves.
    std::string yes;
    std::string no;
    // True when the row with btnYes and btnResetPos shows, false when the row with btnYes2 does;
    // the two Yes buttons are never expected together.
    bool threeButtons;
};

// Builds the expected information from its keys, with a line break between lines and none at the
// ends. The replacement runs on each line but changes only those that hold the placeholder: with 2
// resets, the keys "game.confirm.pos.fix" and "game.rest.pos.fix" give two lines, and the 2
// appears in the second.
std::string linesOf(const MoneyCase& c) {
    std::string text;
    for (const auto& key : c.info) {
        if (!text.empty()) text += "\n";
        text += StringUtil::replaceAll(PanelApp::ui(key), "%1$d", std::to_string(c.resets));
    }
    return text;
}

TEST(ContinuePanel, TheMoneyHeldSettlesTheTypeItsTextsAndItsRow) {
    const std::vector<std::string> continueInfo = {"game.continue"};
    // A panel that is short shows both lines, while the charge wait after a credit shows only the
    // first.
    const std::vector<std::string> shortInfo = {"game.continue.notenough.money",
                                                "game.continue.notenough.money2"};
    const std::vector<std::string> position = {"game.confirm.pos.fix"};
    const std::vector<std::string> positionWithResets = {"game.confirm.pos.fix", "game.rest.pos.fix"};
    const std::string charge = "charge.money";
    const std::string back = "game.btn.back.prizelist";
    const std::string go = "game.continue.yes";
    const std::string stop = "game.continue.no";
    const std::string fix = "game.btn.pos.fix";
    // A credit costs 100 here, so 100 coins suffice and 99 do not; ticket 1 pays with 0 coins, and
    // ticket 4 brings the price down to 50 or less. The charge wait after a credit keeps its type
    // even when covered and changes only its texts, while the one before play turns back into
    // TYPE_INIT at 100 coins. The two forced types are requests as well: they settle as TYPE_INIT
    // and TYPE_CONTINUE.
    const std::vector<MoneyCase> cases = {
        {"enough for a continue",
         Panel::TYPE_CONTINUE,
         100,
         {},
         0,
         Panel::TYPE_CONTINUE,
         continueInfo,
         go,
         stop,
         false},
        {"short of a continue",
         Panel::TYPE_CONTINUE,
         99,
         {},
         0,
         Panel::TYPE_NOTENOUGH_MONEY,
         shortInfo,
         charge,
         "common.no",
         false},
        {"a free ticket pays",
         Panel::TYPE_CONTINUE,
         0,
         {{1, PanelApp::held(1)}},
         0,
         Panel::TYPE_CONTINUE,
         continueInfo,
         go,
         stop,
         false},
        {"a discount ticket lowers the price",
         Panel::TYPE_CONTINUE,
         50,
         {{4, PanelApp::held(1)}},
         0,
         Panel::TYPE_CONTINUE,
         continueInfo,
         go,
         stop,
         false},
        {"money back after a shortfall",
         Panel::TYPE_NOTENOUGH_MONEY,
         100,
         {},
         0,
         Panel::TYPE_CONTINUE,
         continueInfo,
         go,
         stop,
         false},
        {"the charge wait stays while short",
         Panel::TYPE_WAIT_CHARGE,
         99,
         {},
         0,
         Panel::TYPE_WAIT_CHARGE,
         {"game.continue.notenough.money"},
         charge,
         "common.no",
         false},
        {"the charge wait stays when covered",
         Panel::TYPE_WAIT_CHARGE,
         100,
         {},
         0,
         Panel::TYPE_WAIT_CHARGE,
         continueInfo,
         go,
         stop,
         false},
        {"enough by a charge checks nothing",
         Panel::TYPE_ENOUGH_BY_CHARGE,
         0,
         {},
         0,
         Panel::TYPE_ENOUGH_BY_CHARGE,
         continueInfo,
         go,
         stop,
         false},
        {"the first credit with resets",
         Panel::TYPE_INIT,
         100,
         {},
         2,
         Panel::TYPE_INIT,
         positionWithResets,
         fix,
         back,
         true},
        {"the first credit without resets",
         Panel::TYPE_INIT,
         100,
         {},
         0,
         Panel::TYPE_INIT,
         position,
         fix,
         back,
         false},
        {"short of the first credit",
         Panel::TYPE_INIT,
         99,
         {},
         2,
         Panel::TYPE_INIT_NOT_ENOUGH_MONEY,
         positionWithResets,
         fix,
         back,
         true},
        {"the charge wait before play",
         Panel::TYPE_INIT_CHARGE,
         99,
         {},
         2,
         Panel::TYPE_INIT_CHARGE,
         {"game.not.enough.money.init"},
         charge,
         back,
         false},
        // The charge wait's own row stays: no Reset, though the question is the first credit's again.
        {"charged enough before play",
         Panel::TYPE_INIT_CHARGE,
         100,
         {},
         2,
         Panel::TYPE_INIT,
         positionWithResets,
         fix,
         back,
         false},
        {"a forced ticket before play",
         Panel::TYPE_INIT_FORCE_TICKET,
         0,
         {{3, PanelApp::held(1)}},
         0,
         Panel::TYPE_INIT,
         position,
         fix,
         back,
         false},
        {"a forced ticket after a credit",
         Panel::TYPE_FORCE_TICKET,
         0,
         {{3, PanelApp::held(1)}},
         0,
         Panel::TYPE_CONTINUE,
         continueInfo,
         go,
         stop,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new app for each case, because a panel remembers that its charge wait was shown, and
        // that would change the outcome of later cases.
        PanelApp app;
        // The coins must be in place before setType, which compares them with the price.
        PanelApp::setMoney(c.money);
        auto& panel = app.open(c.tickets, 0, c.resets);
        panel.setType(c.type);
        EXPECT_EQ(panel.type(), c.expected);
        EXPECT_EQ(app.text("txtInfo"), linesOf(c));
        EXPECT_EQ(app.text("txtYes2"), PanelApp::ui(c.yes));
        EXPECT_EQ(app.text("txtNo2"), PanelApp::ui(c.no));
        // The label goes to both Yes buttons, whichever row is showing, so switching rows cannot
        // bring up an old text.
        EXPECT_EQ(app.text("txtYes"), PanelApp::ui(c.yes));
        EXPECT_EQ(app.shown("btnResetPos"), c.threeButtons);
        EXPECT_EQ(app.shown("btnYes"), c.threeButtons);
        EXPECT_EQ(app.shown("btnYes2"), !c.threeButtons);
        EXPECT_EQ(app.text("txtHasMoney"),
                  StringUtil::replaceAll(PanelApp::ui("unit.has.zp"), "%1$d", std::to_string(c.money)));
    }
}

TEST(ContinuePanel, OnceTheChargeWaitBeforePlayWasShownAShortPanelGoesStraightToIt) {
    PanelApp app;
    PanelApp::setMoney(10);
    auto& panel = app.open({}, 0, 2);
    // With 10 coins against a price of 100, the first request ends on the shortage type. Once
    // TYPE_INIT_CHARGE has been set, the same request in the loop below skips that step and ends
    // on the charge wait.
    panel.setType(Panel::TYPE_INIT);
    EXPECT_EQ(panel.type(), Panel::TYPE_INIT_NOT_ENOUGH_MONEY);
    panel.setType(Panel::TYPE_INIT_CHARGE);
    for (const int type :
         {Panel::TYPE_INIT, Panel::TYPE_INIT_NOT_ENOUGH_MONEY, Panel::TYPE_INIT_FORCE_TICKET}) {
        panel.setType(type);
        EXPECT_EQ(panel.type(), Panel::TYPE_INIT_CHARGE) << type;
        // The charge wait has no Reset.
        EXPECT_FALSE(app.shown("btnResetPos"));
    }
    // 100 coins cover the price, so the memory of the charge wait no longer matters and the first
    // credit's question returns.
    PanelApp::setMoney(100);
    panel.setType(Panel::TYPE_INIT_NOT_ENOUGH_MONEY);
    EXPECT_EQ(panel.type(), Panel::TYPE_INIT);
}

struct ChoiceCase {
    const char* what;
    CraneGame2d::TicketMap tickets;
    // Credits already played, so the choice is made for credit playNum + 1. With useMin at 2,
    // ticket 4 is refused at playNum 0 and taken at 1; with useMax at 1, it is refused at playNum
    // 1.
    std::int32_t playNum;
    // Changes the definitions for one case; left empty, it tests as false and is skipped.
    std::function<void()> adjust;
    // The id that should be chosen, with 0 for no ticket.
    std::int32_t chosen;
};

TEST(ContinuePanel, TheAutomaticChoiceTakesTheBestUsableHeldTicket) {
    // The first four cases each let one rule beat the next: a single ticket 3 wins over three of
    // ticket 1, a single expiring ticket over five others, five over one, and at equal counts
    // ticket 1 goes before ticket 4. The rest rule tickets out, among them a null entry in the map
    // and an id that has no definition, neither of which may break the choice.
    const std::vector<ChoiceCase> cases = {
        {"free-until-prize first", {{1, PanelApp::held(3)}, {3, PanelApp::held(1)}}, 0, {}, 3},
        {"then one expiring soon", {{1, PanelApp::held(1, true)}, {4, PanelApp::held(5)}}, 0, {}, 1},
        {"then the larger count", {{1, PanelApp::held(1)}, {4, PanelApp::held(5)}}, 0, {}, 4},
        {"then priority", {{1, PanelApp::held(2)}, {4, PanelApp::held(2)}}, 0, {}, 1},
        {"none held", {{1, PanelApp::held(0)}, {4, nullptr}}, 0, {}, 0},
        {"no definition", {{99, PanelApp::held(1)}}, 0, {}, 0},
        {"not on this machine",
         {{3, PanelApp::held(1)}, {4, PanelApp::held(1)}},
         0,
         [] { PanelApp::ticket(3).cantUseCraneIds = std::vector<std::int32_t>{PanelApp::MACHINE}; },
         4},
        {"below its first credit", {{4, PanelApp::held(1)}}, 0, [] { PanelApp::ticket(4).useMin = 2; }, 0},
        {"from its first credit", {{4, PanelApp::held(1)}}, 1, [] { PanelApp::ticket(4).useMin = 2; }, 4},
        {"past its last credit", {{4, PanelApp::held(1)}}, 1, [] { PanelApp::ticket(4).useMax = 1; }, 0},
        {"no free ticket on this machine",
         {{1, PanelApp::held(5)}, {4, PanelApp::held(1)}},
         0,
         [] { PanelApp::machine().noFreeTicket = true; },
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PanelApp app;
        // Runs between building the app and opening the panel, so the automatic choice already
        // sees the changed definitions.
        if (c.adjust) c.adjust();
        auto& panel = app.open(c.tickets, c.playNum);
        panel.setType(Panel::TYPE_CONTINUE);
        EXPECT_EQ(panel.ticketId(), c.chosen);
        const auto& selected = app.scene->getSelectTicket();
        // The scene must hold the same choice as the panel; a null selection there stands for
        // ticket 0.
        EXPECT_EQ(selected ? selected->id : 0, c.chosen);
        // With no usable ticket there is nothing to pick from, so the button stays off.
        EXPECT_EQ(app.enabled("btnTicket"), c.chosen != 0);
        if (c.chosen != 0)
            EXPECT_EQ(app.text("txtTicket"),
                      withCount(PanelApp::ticket(c.chosen).name, c.tickets.at(c.chosen)->num));
        else
            EXPECT_EQ(app.text("txtTicket"), PanelApp::ui("game.ticket.nothing"));
    }
}

TEST(ContinuePanel, NoTicketFromThePlayStartIsKeptAndOnlyDecidesTheButton) {
    PanelApp app;
    auto& panel = app.open({{1, PanelApp::held(1)}});
    // Ticket 0 given with true counts as a choice already made, so setType does not pick ticket 1
    // on its own as it does in the cases above.
    panel.setTicketId(0, true);
    panel.setType(Panel::TYPE_CONTINUE);
    EXPECT_EQ(panel.ticketId(), 0);
    // Ticket 1 could still be used, so the button stays on, and the text says that none is used
    // rather than that there is none.
    EXPECT_TRUE(app.enabled("btnTicket"));
    EXPECT_EQ(app.text("txtTicket"), PanelApp::ui("game.ticket.nouse"));
    // A forced choice takes the ticket all the same.
    panel.setType(Panel::TYPE_FORCE_TICKET);
    EXPECT_EQ(panel.ticketId(), 1);
}

TEST(ContinuePanel, AChosenTicketThatIsGoneIsChosenAgain) {
    CraneGame2d::TicketMap tickets = {{1, PanelApp::held(1)}, {4, PanelApp::held(1)}};
    PanelApp app;
    auto& panel = app.open(tickets);
    panel.setType(Panel::TYPE_CONTINUE);
    ASSERT_EQ(panel.ticketId(), 1);
    // The map holds pointers, so this count also drops for the ticket that the scene knows. The
    // next setType finds the choice spent and moves on to ticket 4.
    tickets.at(1)->num = 0;
    panel.setType(Panel::TYPE_CONTINUE);
    EXPECT_EQ(panel.ticketId(), 4);
    EXPECT_EQ(app.text("txtTicket"), withCount(PanelApp::ticket(4).name, 1));
}

// After a credit paid with it, the server counts the free-until-prize ticket as spent; the panel keeps it
// as the choice all the same, rather than spend another ticket on a free credit.
TEST(ContinuePanel, AFreeUntilPrizeTicketThatPaysThePlayStaysTheLockedChoice) {
    CraneGame2d::TicketMap tickets = {{1, PanelApp::held(1)}, {3, PanelApp::held(1)}};
    PanelApp app;
    // Without coins, a credit that the ticket failed to cover would show up as a shortage type in
    // the loop below.
    PanelApp::setMoney(0);
    auto& panel = app.open(tickets);
    panel.setType(Panel::TYPE_INIT);
    ASSERT_EQ(panel.ticketId(), 3);
    // This call marks the play as paid by ticket 3. Without it, a count of 0 would make the panel
    // choose again, as in the test above, and take ticket 1.
    panel.procUseFreeTicketUntilGetPrize();
    tickets.at(3)->num = 0;
    for (const int type : {Panel::TYPE_CONTINUE, Panel::TYPE_FORCE_TICKET}) {
        SCOPED_TRACE(type);
        panel.setType(type);
        EXPECT_EQ(panel.ticketId(), 3);
        EXPECT_EQ(app.scene->getSelectTicket()->id, 3);
        EXPECT_EQ(panel.type(), Panel::TYPE_CONTINUE);
        EXPECT_FALSE(app.enabled("btnTicket"));
        // The name stands alone here, without the count that withCount adds for other choices.
        EXPECT_EQ(app.text("txtTicket"), PanelApp::ticket(3).name);
    }
    panel.show();
    // Waking the buttons must not undo the lock, so the ticket button is looked at only after
    // btnYes2 has woken; an earlier look would prove nothing.
    ASSERT_TRUE(app.app.waitUntil([&] { return app.enabled("btnYes2"); }, "the buttons to wake"));
    EXPECT_FALSE(app.enabled("btnTicket"));
}

TEST(ContinuePanel, PricesFollowTheChoiceAndADiscountNeverMakesThemNegative) {
    PanelApp app;
    PanelApp::setMoney(0);
    // A discount of 500 on a price of 100 would give -400; the price has to stop at 0.
    PanelApp::ticket(4).discount = 500;
    auto& panel = app.open({{4, PanelApp::held(1)}});
    panel.setType(Panel::TYPE_CONTINUE);
    ASSERT_EQ(panel.ticketId(), 4);
    EXPECT_EQ(panel.price(), 0);
    EXPECT_EQ(app.scene->getPrice(), 0);
    // No coins are needed for a credit that costs nothing.
    EXPECT_EQ(panel.type(), Panel::TYPE_CONTINUE);
    const auto pattern = PanelApp::ui("unit.1play.zp2");
    EXPECT_EQ(app.text("txtPrice"),
              StringUtil::replaceAll(pattern, "%1$s", ZubrixUtil::getDiscountPriceBeforeAfter(100, 0)));

    // Dropping the ticket brings the price back to 100, and with 0 coins the type turns into a
    // shortage at once, without another setType.
    panel.updateSelectTicket(0);
    EXPECT_EQ(panel.price(), PanelApp::SERVICE_PRICE);
    EXPECT_EQ(app.text("txtPrice"), StringUtil::replaceAll(pattern, "%1$s", ZubrixUtil::getPriceText(100)));
    EXPECT_EQ(panel.type(), Panel::TYPE_NOTENOUGH_MONEY);
    // A free ticket shows the price as 0 while the credit's price stays the service's.
    panel.updateSelectTicket(1, 1);
    EXPECT_EQ(app.text("txtPrice"),
              StringUtil::replaceAll(pattern, "%1$s", ZubrixUtil::getDiscountPriceBeforeAfter(100, 0)));
    // The free ticket lifts the shortage again, although the coins are still 0.
    EXPECT_EQ(panel.type(), Panel::TYPE_CONTINUE);
}

TEST(ContinuePanel, ThePriceZeroAssistTakesNoTicket) {
    PanelApp app;
    PanelApp::machine().isAssistPriceZero = true;
    PanelApp::machine().countdown = 3;
    // Three credits played against a countdown of 3 make the next credit free of charge; the
    // ASSERT below confirms this before the panel is examined.
    auto& panel = app.open({{1, PanelApp::held(1)}}, 3);
    ASSERT_TRUE(app.scene->getIsPriceZero());
    panel.setType(Panel::TYPE_CONTINUE);
    // Ticket 1 is held but would be wasted on a credit that costs nothing, so the panel takes none
    // and reports that there is none.
    EXPECT_EQ(panel.ticketId(), 0);
    EXPECT_FALSE(app.enabled("btnTicket"));
    EXPECT_EQ(app.text("txtTicket"), PanelApp::ui("game.ticket.nothing"));
    EXPECT_EQ(app.text("txtInfo"), PanelApp::ui("game.continue.price.zero"));
    panel.show();
    EXPECT_TRUE(app.shown("spAssistPriceZero"));
}

TEST(ContinuePanel, TheEntranceWakesTheButtonsAfterItsTweensAndAnyDelay) {
    PanelApp app;
    auto& panel = app.open({{1, PanelApp::held(1)}}, 0, 1);
    panel.setType(Panel::TYPE_INIT);
    panel.show();
    EXPECT_TRUE(panel.visible());
    // The buttons are off as soon as show() returns, so a tap during the entrance cannot answer
    // the question.
    EXPECT_FALSE(app.enabled("btnYes"));
    EXPECT_FALSE(app.enabled("btnTicket"));
    app.app.waitUntil([&] { return app.enabled("btnYes"); }, "the buttons to wake");
    // The row that is not showing wakes too, so changing the type later needs no second entrance.
    for (const auto* name : {"btnNo", "btnResetPos", "btnYes2", "btnNo2", "btnTicket"})
        EXPECT_TRUE(app.enabled(name)) << name;
    // A second entrance while it is up changes nothing.
    panel.show();
    // A restarted entrance would have switched the button off again, as the first one did just
    // after show().
    EXPECT_TRUE(app.enabled("btnYes"));
    panel.close();
    // Closing takes some frames, so the panel is still visible for a while after the call.
    app.app.waitUntil([&] { return !panel.visible(); }, "the panel to leave");
}

TEST(ContinuePanel, ASceneThatGoesDuringTheEntranceWakesNothing) {
    PanelApp app;
    auto& panel = app.open();
    panel.setType(Panel::TYPE_CONTINUE);
    panel.show();
    // The scene goes while the entrance is still running; the two settles after it give a pending
    // wake-up time to run, so the last check would notice one.
    app.scene->dispose();
    app.settle();
    app.settle();
    EXPECT_FALSE(app.enabled("btnYes2"));
}

// Yes stands on the right of each row on the desktop, on the left on Android; the end-of-game dialog's too.
TEST(ContinuePanel, YesStandsWhereThePlatformPutsIt) {
    for (const int platform :
         {Engine::PLATFORM_OTHER, Engine::PLATFORM_ANDROID, Engine::PLATFORM_ANDROID_QM}) {
        SCOPED_TRACE(platform);
        // Both Android platforms put Yes on the left, so the comparisons below are checked against
        // this flag instead of being written twice.
        const bool left = platform != Engine::PLATFORM_OTHER;
        PanelApp app("en", platform);
        CraneGame2d::Services services = {std::make_shared<ServiceInfo>()};
        app.open({}, 0, 0, services);
        EXPECT_EQ(app.find("btnYes")->x() < app.find("btnResetPos")->x(), left);
        EXPECT_EQ(app.find("btnResetPos")->x() < app.find("btnNo")->x(), left);
        EXPECT_EQ(app.find("btnYes2")->x() < app.find("btnNo2")->x(), left);
        // Spread evenly: the margins beside a row are alike.
        const auto first = app.find(left ? "btnYes2" : "btnNo2");
        const auto last = app.find(left ? "btnNo2" : "btnYes2");
        // The left margin is the first button's x; the right one is what remains beyond the last
        // button. In a sprite 600 wide, with buttons 200 wide at 50 and 350, both are 50.
        EXPECT_NEAR(first->x(), app.sprite->width() - last->x() - last->width(), 1);

        // The callback ignores the answer, since only the positions in the dialog matter here.
        app.scene->confirmGameEnd(CraneGameExitDialog::USER_CANCEL, [](int) {});
        app.app.waitUntil([&] { return app.app.find("RecommendServicePanel") != nullptr; }, "the dialog");
        const auto dialog = as<DisplayObjectContainer>(app.app.find("RecommendServicePanel"));
        EXPECT_EQ(DisplayUtil::find(*dialog, "btnYes")->x() < DisplayUtil::find(*dialog, "btnNo")->x(), left);
    }
}

TEST(ContinuePanel, TheCountdownShowsTheCreditsLeftInCentredDigits) {
    PanelApp app;
    PanelApp::machine().countdown = 10;
    auto& panel = app.open({}, 1);
    Ref<Sprite> countdown;
    // The layout arrives through a callback, so the test waits for it before handing the sprite to
    // the panel.
    Engine::setupLayout("CraneCountdownPanel",
                        [&](const LayoutResult& result) { countdown = as<Sprite>(result.object); });
    app.app.waitUntil([&] { return countdown != nullptr; }, "the countdown layout");
    panel.setCountdownSprite(countdown);
    panel.updateCountdown();
    const auto counting = as<DisplayObjectContainer>(DisplayUtil::find(*countdown, "spriteUltraCountdown"));
    const auto quad = DisplayUtil::find(*counting, "quad4Num");
    std::vector<Ref<Image>> digits;
    // The digits are the unnamed images beside quad4Num under the same parent. The list is emptied
    // on each try, so an image found twice is not counted twice.
    app.app.waitUntil(
        [&] {
            digits.clear();
            for (int i = 0; i < quad->parent()->numChildren(); ++i)
                if (const auto image = as<Image>(quad->parent()->childAt(i)); image && image->name().empty())
                    digits.push_back(image);
            return !digits.empty();
        },
        "the digits");
    ASSERT_EQ(digits.size(), 1U);  // 10 - 1 credit: "9"
    EXPECT_TRUE(counting->isVisible());
    // The digits must be centred on quad4Num: the middle of the single digit may differ from the
    // middle of the quad by at most 0.5.
    EXPECT_NEAR(digits[0]->x() + digits[0]->width() / 2, quad->x() + quad->width() / 2, 0.5);

    // Ten credits played out of 10 leave none to count, so the number gives way to spriteUltraNow.
    // The change shows only after another updateCountdown.
    app.scene->getPlayInfo()->info().playNum = 10;
    panel.updateCountdown();
    EXPECT_FALSE(counting->isVisible());
    EXPECT_TRUE(DisplayUtil::find(*countdown, "spriteUltraNow")->isVisible());
}

}  // namespace
}  // namespace zubrix
