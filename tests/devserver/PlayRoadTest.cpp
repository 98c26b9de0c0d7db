/*
 * Plays the crane game against the dev server as a client does, packet by packet. A play is
 * selected, opened, paid for credit by credit, given a result after each credit, and then
 * continued or ended; the fixture's helpers each perform one of these steps and have to be called
 * in that order. Answers are lists read by position, and element 0 often holds either the new
 * state or a refusal code. Coins, tickets and stock are arranged and checked directly in the
 * server's state, and time passes by moving the script's clock rather than by waiting.
 */
#include <chrono>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "ClientFixture.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/record/CraneItemEffectArmPower.h"
#include "data/compati/record/CraneObjMoveDataC2S.h"
#include "data/compati/record/CranePlayResultData.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/ServiceCategoryInfo.h"
#include "data/compati/record/ServiceInfo.h"
#include "data/compati/record/TicketData4Client.h"
#include "data/compati/record/TicketDetail.h"
#include "data/compati/record/UserData.h"
#include "devserver/Catalogue.h"
#include "devserver/CranePlays.h"
#include "devserver/Script.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

using States = CranePlayInfo;

// Services of the sample catalogue that show one rule each.
constexpr std::int32_t TWIN_SERVICE = 105;    // two prizes, 100 coins a credit
constexpr std::int32_t SINGLE_SERVICE = 101;  // one prize, the play ends with it
// Its selection is refused with RESPONSE_ERR_NO_STOCK, without the test having to empty the stock.
constexpr std::int32_t SOLD_OUT_SERVICE = 108;
constexpr std::int32_t ONCE_SERVICE = 116;      // one play an account
constexpr std::int32_t REGULARS_SERVICE = 111;  // 400 a credit, 250 once 500 bought coins are spent
// The discount that REGULARS_SERVICE gets through spending; it is also the key under which answers
// list the coins still to be spent.
constexpr std::int32_t REGULARS_DISCOUNT = 2;
// A new account holds two of these, which the ticket counts below rely on.
constexpr std::int32_t FREE_TICKET = 1;
// A new account holds one. It is given up at the first credit and goes on paying until a prize is
// won.
constexpr std::int32_t UNTIL_WIN_TICKET = 3;
// A new account holds enough of this item that one remains after a use.
constexpr std::int32_t POWER_ARM = 1;

// A logged-in player of the crane game, talking to the server as the client does.
class PlayRoadTest : public ClientFixture {
protected:
    // The order is fixed: the base sets up the server, logIn opens the session, and only then can
    // the account be created.
    void SetUp() override {
        ClientFixture::SetUp();
        logIn();
        user = createUser("Player", 1).element(0).recordOf<UserData>();
    }

    // Reads the account anew on every call, so balances are current, unlike those in the user
    // record kept since its creation.
    Account account() { return *server->state().account(user->z_uid); }

    WireValue selectPlay(std::int32_t service, std::int32_t discount = 0) {
        return request(
            PacketUtil::createWithInt(Constants::GENERAL_SELECT_PRIZE_PLAY, {service, discount, 0}));
    }

    // A play through its opening, waiting for the first credit.
    Ref<CranePlayStartInfo> openPlay(std::int32_t service) {
        // Selecting leaves the play in STATE_PRE_START, and reporting the end of the opening moves
        // it to STATE_WAIT_POS_FIX. No coin or ticket is taken until startCredit.
        auto info = selectPlay(service).element(0).recordOf<CranePlayStartInfo>();
        const auto fixed = request(PacketUtil::createWithInt(Constants::GENERAL_PRE_PLAY_END, info->playId));
        EXPECT_EQ(fixed.element(0).integer(), States::STATE_WAIT_POS_FIX);
        return info;
    }

    // Pays for the first credit, with coins when ticket is 0 and otherwise with the ticket of that
    // id. Later credits go through continuePlay.
    WireValue startCredit(std::int32_t ticket = 0) {
        return request(PacketUtil::createWithInt(Constants::GENERAL_PLAY_START, ticket));
    }

    // The tests use mode 0 to end the play, 1 to pay for another credit, and 2 or 3 to ask for
    // time to buy coins: 3 while the first credit is still unpaid, 2 after a result.
    WireValue continuePlay(std::int32_t playId, std::int32_t mode, std::int32_t ticket = 0) {
        return request(PacketUtil::createWithInt(Constants::GENERAL_PLAY_CONTINUE, {playId, mode, ticket}));
    }

    // Reports what fell during a credit. With nothing won, modelIds stays unset instead of being
    // sent as an empty list. The type selects between the result of a credit and that of an item,
    // which are answered differently.
    WireValue result(std::int32_t playId, std::vector<std::int32_t> modelIds,
                     std::int32_t type = Constants::GENERAL_PLAY_RESULT) {
        auto report = std::make_shared<CranePlayResultData>();
        report->playId = playId;
        if (!modelIds.empty()) report->modelIds = std::move(modelIds);
        return request(PacketUtil::createWithObject(type, WireValue(report)));
    }

    // The model id of prize `index` of the play.
    static std::int32_t prizeMid(const CranePlayStartInfo& info, std::size_t index) {
        // Collects the prizes in the order of posDatas, skipping objects that are not prizes. at()
        // throws if the play has fewer prizes than index asks for.
        std::vector<std::int32_t> mids;
        for (const auto& spot : *info.posDatas)
            if (spot->type == ZubrixConstants::OBJ_TYPE_PRIZE) mids.push_back(spot->mid);
        return mids.at(index);
    }

    static int ticketCount(const WireValue& tickets, std::int32_t id) {
        // A ticket id missing from the answer counts as 0, so a used-up ticket needs no special
        // case.
        const auto held = tickets.entry(id).recordAs<TicketData4Client>();
        return held ? held->num : 0;
    }

    // Moves the server's clock without any real waiting. The 32-bit count of milliseconds reaches
    // a little over 24 days.
    void advance(std::int32_t ms) { server->script().advanceClock(std::chrono::milliseconds(ms)); }

    // The record as answered at creation. Tests use it for z_uid; its balances do not follow later
    // charges.
    Ref<UserData> user;
};

TEST_F(PlayRoadTest, ThePrizeListOffersTheCatalogue) {
    const auto header =
        request(PacketUtil::createWithObject(Constants::PACKET_SERVICE_LIST_IN_NEW, WireValue(1.0e12)));
    // The size is asserted first, since the elements below are read by position.
    ASSERT_EQ(header.size(), 11u);
    EXPECT_FALSE(header.element(0).recordsOf<ServiceCategoryInfo>().empty());
    EXPECT_EQ(header.element(5).integer(), server->state().settingVersion());
    EXPECT_GT(header.element(6).number(), 0);
    EXPECT_EQ(header.element(8).entry(1).integer(), 0);

    const auto all = request(PacketUtil::create(Constants::PACKET_SERVICE_LIST_ALL)).recordsOf<ServiceInfo>();
    EXPECT_GE(all.size(), 24u);
    std::set<std::int32_t> machines;
    for (const auto& service : all) {
        // Gathers the distinct machine definitions, so the count after the loop shows that the
        // catalogue covers three of them.
        machines.insert(service->softwareService->crane_game_def_id);
        EXPECT_FALSE(service->prizes->empty()) << service->id;
        // rfind with position 0 can match only at the start, so this checks that the name begins
        // with "service/".
        EXPECT_EQ(service->image_filename.rfind("service/", 0), 0u) << service->id;
    }
    EXPECT_EQ(machines.size(), 3u);

    const auto discounted = request(PacketUtil::createWithInt(Constants::PACKET_SERVICE_LIST_CATEGORY_NEW,
                                                              ZubrixConstants::SERVICE_CATEGORY_DISCOUNT))
                                .recordsOf<ServiceInfo>();
    // Without this check, an empty list would let the loop below pass without testing anything.
    ASSERT_FALSE(discounted.empty());
    for (const auto& service : discounted) EXPECT_GT(service->softwareService->discountId, 0);
    EXPECT_FALSE(
        request(PacketUtil::createWithInt(Constants::PACKET_SERVICE_LIST_CATEGORY_NEW, 2)).list().empty());
}

// The prize list asks for a header at every entry and reload; the reminder of a discount still to unlock
// comes with the first of each day only, and not once spending has unlocked every discount.
TEST_F(PlayRoadTest, TheDiscountReminderComesOnceADayWhileADiscountIsStillLocked) {
    // One bit of the flags in element 7. The tests mask it out, so other notices may be set
    // alongside it.
    constexpr std::int32_t DISCOUNT_NOTICES = 8;
    constexpr std::int32_t DAY_MS = 24 * 60 * 60 * 1000;
    // Each call fetches a header and thereby uses up that day's reminder, so the calls below are
    // not interchangeable. It also checks that spending still has to unlock the discount: the
    // amount left in element 8 must be above 0.
    const auto noticed = [this] {
        const auto header =
            request(PacketUtil::createWithObject(Constants::PACKET_SERVICE_LIST_IN_NEW, WireValue(1.0e12)));
        EXPECT_GT(header.element(8).entry(REGULARS_DISCOUNT).integer(), 0);
        return (header.element(7).integer() & DISCOUNT_NOTICES) != 0;
    };
    // With the clock held, the first two headers cannot fall on either side of midnight, which
    // would bring a second reminder.
    server->script().holdClock();
    EXPECT_TRUE(noticed());
    EXPECT_FALSE(noticed());
    advance(DAY_MS);
    EXPECT_TRUE(noticed());

    auto& state = server->state();
    state.addPaidCoins(user->z_uid, 1000);
    // Spends 1000 coins, well past the 500 that unlock the discount.
    ASSERT_TRUE(state.charge(user->z_uid, 1000).has_value());
    // A new day would bring the reminder again if a discount were still locked. Without this step
    // its absence could just mean that today's had already been given.
    advance(DAY_MS);
    const auto header =
        request(PacketUtil::createWithObject(Constants::PACKET_SERVICE_LIST_IN_NEW, WireValue(1.0e12)));
    EXPECT_EQ(header.element(8).entry(REGULARS_DISCOUNT).integer(), 0);
    EXPECT_EQ(header.element(7).integer() & DISCOUNT_NOTICES, 0);
}

TEST_F(PlayRoadTest, AWholePlayChargesEachCreditOnceAndHandsOutThePrize) {
    const auto started = selectPlay(TWIN_SERVICE);
    const auto info = started.element(0).recordOf<CranePlayStartInfo>();
    EXPECT_EQ(info->state, States::STATE_PRE_START);
    EXPECT_EQ(info->prizes->size(), 2u);
    EXPECT_EQ(info->gotPrizeStates->size(), 2u);
    // The main prize drops in last, once the opening pans; the other follows its layout's stagger.
    std::vector<std::int32_t> appear;
    // Keeps the order of posDatas, in which the main prize comes first: 160 for it and 18 for the
    // other.
    for (const auto& spot : *info->posDatas)
        if (spot->type == ZubrixConstants::OBJ_TYPE_PRIZE) appear.push_back(spot->appearTime);
    EXPECT_EQ(appear, (std::vector<std::int32_t>{160, 18}));
    EXPECT_EQ(info->price, 100);
    EXPECT_EQ(ticketCount(started.element(1), FREE_TICKET), 2);
    EXPECT_FALSE(started.element(2).list().empty());
    const auto stockBefore = server->state().stock((*info->prizes)[0]->id);

    // Sent directly rather than through openPlay, because the selection's other elements and the
    // time allowed for fixing positions are checked too.
    const auto fixed = request(PacketUtil::createWithInt(Constants::GENERAL_PRE_PLAY_END, info->playId));
    EXPECT_EQ(fixed.element(0).integer(), States::STATE_WAIT_POS_FIX);
    EXPECT_EQ(fixed.element(1).integer(), CranePlays::POSITION_FIX_MS);

    // Fixes the outcome of the roulette, which would otherwise leave element 2 of the credit open.
    server->script().setForcedRoulette(true);
    const auto credit = startCredit();
    ASSERT_EQ(credit.size(), 8u);
    EXPECT_EQ(credit.element(0).integer(), States::STATE_PLAYING);
    EXPECT_EQ(credit.element(2).integer(), ZubrixConstants::ROULETTE_WIN);
    // A resend of the same request is answered alike and charges nothing more.
    EXPECT_EQ(resend().element(0).integer(), States::STATE_PLAYING);
    // One credit at 100 coins leaves 900 of 1000. Had the resend been charged as well, 800 would
    // remain.
    EXPECT_EQ(account().freeCoins, 900);

    auto upload = std::make_shared<CraneObjMoveDataC2S>();
    auto snapshot = std::make_shared<CraneObjPosDataC2S>();
    auto pose = std::make_shared<CraneObjPosDataSimple>();
    // The pose names its object by a model id, which this record holds in eight bits, hence the
    // cast. It goes into a snapshot and the snapshot into the upload, so that one request can
    // carry several moments of several objects.
    pose->mid = static_cast<std::int8_t>(prizeMid(*info, 0));
    pose->x = 250;
    pose->y = 700;
    snapshot->posDatas = std::vector{pose};
    snapshot->sequence = 1;
    snapshot->playNum = 1;
    upload->posDatas = std::vector{snapshot};
    request(PacketUtil::createWithObject(Constants::GENERAL_PLAY_OBJ_POS2, WireValue(upload)));
    request(PacketUtil::create(Constants::GENERAL_PLAY_CRANE_DOWN));

    // Model id 99 is reported along with a real prize and wins nothing: element 1 shows one of the
    // two prizes still to be won, so the play waits for a decision to continue.
    const auto won = result(info->playId, {prizeMid(*info, 0), 99});
    ASSERT_EQ(won.size(), 9u);
    EXPECT_EQ(won.element(0).integer(), 1);
    EXPECT_EQ(won.element(1).integer(), 1);
    EXPECT_EQ(won.element(2).integer(), States::STATE_WAIT_CONTINUE);
    // Elements 4 and 5 are the bought and free coins left after the credit, and element 8 is the
    // price of the next one.
    EXPECT_EQ(won.element(4).integer(), 0);
    EXPECT_EQ(won.element(5).integer(), 900);
    EXPECT_EQ(won.element(7).integer(), -1);
    EXPECT_EQ(won.element(8).integer(), 100);
    EXPECT_EQ(server->state().stock((*info->prizes)[0]->id), stockBefore - 1);

    // The next credit is paid with a ticket, and a prize already won is not won twice.
    EXPECT_EQ(continuePlay(info->playId, 1, FREE_TICKET).element(0).integer(), States::STATE_PLAYING);
    // Reports the prize that was won in the previous credit. The stock stays one below its
    // starting count, and since a ticket paid, the coins stay at 900 while the tickets go from 2
    // to 1.
    const auto again = result(info->playId, {prizeMid(*info, 0)});
    EXPECT_EQ(again.element(5).integer(), 900);
    EXPECT_EQ(ticketCount(again.element(6), FREE_TICKET), 1);
    EXPECT_EQ(server->state().stock((*info->prizes)[0]->id), stockBefore - 1);

    // Mode 0 ends the play although a prize is left, and the account no longer has a running play.
    EXPECT_EQ(continuePlay(info->playId, 0).element(0).integer(), States::STATE_FINISH);
    EXPECT_FALSE(server->state().runningPlay(user->z_uid));
    const auto money = request(PacketUtil::create(Constants::PACKET_HAS_MONEY));
    EXPECT_EQ(money.element(0).integer(), account().paidCoins);
    EXPECT_EQ(money.element(1).integer(), 900);
}

TEST_F(PlayRoadTest, TheLastPrizeEndsThePlayAndAFreeUntilWinTicketLastsUntilThen) {
    const auto info = openPlay(SINGLE_SERVICE);
    // Forces a loss, so the first credit wins nothing and the ticket is put to use a second time.
    server->script().setForcedRoulette(false);
    EXPECT_EQ(startCredit(UNTIL_WIN_TICKET).element(2).integer(), ZubrixConstants::ROULETTE_LOSE);
    EXPECT_EQ(result(info->playId, {}).element(2).integer(), States::STATE_WAIT_CONTINUE);
    // The ticket was given up once; it pays the next credit too.
    EXPECT_EQ(continuePlay(info->playId, 1, UNTIL_WIN_TICKET).element(0).integer(), States::STATE_PLAYING);
    EXPECT_EQ(account().freeCoins, 1000);
    // The ticket is missing from the map once its last piece is gone, yet the second credit above
    // cost no coins.
    EXPECT_TRUE(server->state().tickets(user->z_uid).count(UNTIL_WIN_TICKET) == 0);

    // This service has a single prize. Winning it leaves 0 to be won, so the result itself
    // finishes the play and no continue request follows.
    const auto last = result(info->playId, {prizeMid(*info, 0)});
    EXPECT_EQ(last.element(0).integer(), 1);
    EXPECT_EQ(last.element(1).integer(), 0);
    EXPECT_EQ(last.element(2).integer(), States::STATE_FINISH);
    EXPECT_FALSE(server->state().runningPlay(user->z_uid));
}

TEST_F(PlayRoadTest, SpendingUnlocksADiscountThatTheResultAnnounces) {
    // Bought coins are what count towards the discount. With 1000 of them, the first two credits
    // at 400 can both be paid without touching the free coins.
    server->state().addPaidCoins(user->z_uid, 1000);
    const auto started = selectPlay(REGULARS_SERVICE);
    EXPECT_EQ(started.element(3).entry(REGULARS_DISCOUNT).integer(), 500);
    const auto info = started.element(0).recordOf<CranePlayStartInfo>();
    EXPECT_EQ(info->price, 400);
    EXPECT_EQ(info->discountId, 0);
    request(PacketUtil::createWithInt(Constants::GENERAL_PRE_PLAY_END, info->playId));

    startCredit();
    // After the first credit 400 of the 500 are spent, so the next one still costs 400.
    EXPECT_EQ(result(info->playId, {}).element(8).integer(), 400);
    continuePlay(info->playId, 1);
    // The second credit brings the spending to 800, past 500. Of the bought coins 200 are left,
    // the 1000 free ones are untouched, and the price falls to 250.
    const auto unlocked = result(info->playId, {});
    EXPECT_EQ(unlocked.element(4).integer(), 200);
    EXPECT_EQ(unlocked.element(5).integer(), 1000);
    EXPECT_EQ(unlocked.element(8).integer(), 250);
    // The third credit takes bought coins first: 250 is paid with the remaining 200 and 50 free
    // coins, leaving 0 and 950.
    continuePlay(info->playId, 1);
    EXPECT_EQ(account().paidCoins, 0);
    EXPECT_EQ(account().freeCoins, 950);
}

TEST_F(PlayRoadTest, PositionsMayBeResetTwiceBeforeTheFirstCredit) {
    const auto info = openPlay(TWIN_SERVICE);
    // A reset answers with the whole play again: the same playId, new places for the objects and
    // one reset fewer left.
    const auto reset = request(PacketUtil::create(Constants::GENERAL_PLAY_POS_RESET));
    const auto moved = reset.element(0).recordOf<CranePlayStartInfo>();
    EXPECT_EQ(moved->playId, info->playId);
    EXPECT_EQ(moved->state, States::STATE_WAIT_POS_FIX);
    EXPECT_EQ(moved->restPosResetNum, CranePlays::POSITION_RESETS - 1);
    EXPECT_NE((*moved->posDatas)[3]->x, (*info->posDatas)[3]->x);
    EXPECT_EQ(ticketCount(reset.element(1), FREE_TICKET), 2);
    request(PacketUtil::create(Constants::GENERAL_PLAY_POS_RESET));
    // The third reset is beyond the allowance. Its answer starts with the plain state instead of a
    // play record, and the play goes on waiting.
    EXPECT_EQ(request(PacketUtil::create(Constants::GENERAL_PLAY_POS_RESET)).element(0).integer(),
              States::STATE_WAIT_POS_FIX);

    // A playfield that cannot be shown ends the play, uncharged.
    request(PacketUtil::createWithInt(Constants::PACKET_PLAY_END_BY_IMAGE_ERROR, info->playId));
    EXPECT_FALSE(server->state().runningPlay(user->z_uid));
    EXPECT_EQ(account().freeCoins, 1000);
}

TEST_F(PlayRoadTest, PlayStartRefusals) {
    auto& state = server->state();
    // The one play the service allows, ended at once.
    const auto once = selectPlay(ONCE_SERVICE).element(0).recordOf<CranePlayStartInfo>();
    // Ended without a credit, the play still counts towards the limit of one, as the "play limit"
    // case below shows.
    continuePlay(once->playId, 0);

    // One refused selection: the service and discount asked for, the code expected in answer, and
    // a name that is printed on failure.
    struct Case {
        const char* name;
        std::int32_t service;
        std::int32_t discount;
        std::int32_t code;
    };
    const Case cases[] = {
        {"unknown service", 9999, 0, Constants::RESPONSE_ERR_PERIOD},
        {"play limit", ONCE_SERVICE, 0, Constants::RESPONSE_ERR_PERIOD},
        {"sold out", SOLD_OUT_SERVICE, 0, Constants::RESPONSE_ERR_NO_STOCK},
        {"discount ended", TWIN_SERVICE, 2, Constants::RESPONSE_ERR_DISCOUNT_END},
    };
    for (const auto& c : cases) {
        const auto refused = selectPlay(c.service, c.discount);
        EXPECT_EQ(refused.element(0).integer(), c.code) << c.name;
        // Only the refusal for an ended discount is checked for a second value, which must be
        // above 0.
        if (c.code == Constants::RESPONSE_ERR_DISCOUNT_END) {
            EXPECT_GT(refused.element(1).integer(), 0);
        }
    }

    server->script().setMaintenance(true);
    EXPECT_EQ(selectPlay(TWIN_SERVICE).element(0).integer(), Constants::RESPONSE_ERR_BY_MAINTENANCE);
    // Switched off again at once, because the refusals that follow each expect a reason of their
    // own.
    server->script().setMaintenance(false);

    // All the stock is in other players' hands.
    for (const auto& prize : server->catalogue().service(SINGLE_SERVICE)->prizes) state.setStock(prize.id, 1);
    // Each prize has one piece left, and another account's running play lays claim to it. Nothing
    // has been handed out, so the answer is that the stock is taken for now, not that it is sold
    // out.
    const auto other = state.createAccount(state.addDevice(3, "desktop"), "Other", 1);
    state.startPlay(other, SINGLE_SERVICE, States::STATE_PLAYING);
    EXPECT_EQ(selectPlay(SINGLE_SERVICE).element(0).integer(), Constants::RESPONSE_ERR_TEMP_FULL);

    // Neither coins nor tickets.
    for (const auto& [ticket, count] : state.tickets(user->z_uid))
        state.addTickets(user->z_uid, ticket, -count);
    // The tickets had to go as well, since either coins or a ticket can pay for a credit. The
    // account was never given bought coins, so charging the free ones empties it.
    state.charge(user->z_uid, account().freeCoins);
    EXPECT_EQ(selectPlay(TWIN_SERVICE).element(0).integer(), Constants::RESPONSE_ERR_NOT_ENOUGH_MONEY);
}

TEST_F(PlayRoadTest, CreditRefusalsChargeNothing) {
    auto& state = server->state();
    const auto info = openPlay(TWIN_SERVICE);

    // No account here holds a ticket with this id. The refusal sends back the tickets that are
    // held, with both free tickets still there.
    const auto noTicket = startCredit(4242);
    EXPECT_EQ(noTicket.element(0).integer(), Constants::RESPONSE_ERR_TICKET_NONE);
    EXPECT_EQ(ticketCount(noTicket.element(1), FREE_TICKET), 2);

    server->script().setMaintenance(true);
    EXPECT_EQ(startCredit().element(0).integer(), Constants::RESPONSE_ERR_BY_MAINTENANCE);
    server->script().setMaintenance(false);

    // Leaves 1000 - 950 = 50 coins, half of what a credit costs. The refusal reports both
    // balances, 0 bought and 50 free.
    state.charge(user->z_uid, 950);
    const auto poor = startCredit();
    EXPECT_EQ(poor.element(0).integer(), Constants::RESPONSE_ERR_NOT_ENOUGH_MONEY);
    EXPECT_EQ(poor.element(1).integer(), 0);
    EXPECT_EQ(poor.element(2).integer(), 50);

    // Short of money, the player asks for time to buy coins, then continues after a credit.
    const auto extended = continuePlay(info->playId, 3);
    EXPECT_EQ(extended.element(0).integer(), States::STATE_WAIT_CHARGE_INIT);
    EXPECT_EQ(extended.element(1).integer(), CranePlays::CHARGE_MS);
    // The 50 bought coins and the 50 free ones together make exactly one credit, so both balances
    // end at 0.
    state.addPaidCoins(user->z_uid, 50);
    EXPECT_EQ(startCredit().element(0).integer(), States::STATE_PLAYING);
    EXPECT_EQ(account().paidCoins, 0);
    EXPECT_EQ(account().freeCoins, 0);
    // A result without a prize brings the play to its decision to continue, where the same
    // refusals are tried again.
    result(info->playId, {});

    EXPECT_EQ(continuePlay(info->playId, 1).element(0).integer(), Constants::RESPONSE_ERR_NOT_ENOUGH_MONEY);
    EXPECT_EQ(continuePlay(info->playId, 1, 4242).element(0).integer(), Constants::RESPONSE_ERR_TICKET_NONE);
    server->script().setMaintenance(true);
    // A free ticket could pay here, but maintenance refuses the credit all the same.
    EXPECT_EQ(continuePlay(info->playId, 1, FREE_TICKET).element(0).integer(),
              Constants::RESPONSE_ERR_BY_MAINTENANCE);
    server->script().setMaintenance(false);
    EXPECT_EQ(continuePlay(info->playId, 2).element(0).integer(), States::STATE_WAIT_CHARGE);
    // Both tickets are still held, so the attempt refused for maintenance used none.
    EXPECT_EQ(state.tickets(user->z_uid)[FREE_TICKET], 2);
}

TEST_F(PlayRoadTest, StatesTimeOutOnTheServersClock) {
    // Waiting for the first credit.
    auto info = openPlay(TWIN_SERVICE);
    // One millisecond past the time allowed, so the next request finds the wait already over.
    advance(CranePlays::POSITION_FIX_MS + 1);
    // The late credit is answered with the finished state, not a refusal code, and takes no coins.
    EXPECT_EQ(startCredit().element(0).integer(), States::STATE_FINISH);
    EXPECT_FALSE(server->state().runningPlay(user->z_uid));
    EXPECT_EQ(account().freeCoins, 1000);

    // A result after the credit's time and its grace is late and hands out nothing.
    info = openPlay(TWIN_SERVICE);
    startCredit();
    const auto stock = server->state().stock((*info->prizes)[0]->id);
    // A result is still accepted during the grace that follows the credit's own time, so the clock
    // has to pass both together.
    advance(CranePlays::CREDIT_MS + CranePlays::RESULT_GRACE_MS + 1);
    const auto late = result(info->playId, {prizeMid(*info, 0)});
    // A 2 in element 0 marks the late result, where one in time has 1. The answer keeps its nine
    // elements, but the stock stays as it was.
    EXPECT_EQ(late.element(0).integer(), 2);
    EXPECT_EQ(late.element(2).integer(), States::STATE_FINISH);
    ASSERT_EQ(late.size(), 9u);
    EXPECT_EQ(server->state().stock((*info->prizes)[0]->id), stock);

    // The continue decision.
    info = openPlay(TWIN_SERVICE);
    startCredit();
    request(PacketUtil::create(Constants::GENERAL_PLAY_CRANE_DOWN));
    EXPECT_EQ(result(info->playId, {}).element(3).integer(), CranePlays::CONTINUE_MS);
    advance(CranePlays::CONTINUE_MS + 1);
    EXPECT_EQ(continuePlay(info->playId, 1).element(0).integer(), States::STATE_FINISH);
    // Two credits were started in this test, 1000 - 2 x 100 = 800. The one whose result came late
    // stays charged, while the continue request that came too late costs nothing.
    EXPECT_EQ(account().freeCoins, 800);
}

TEST_F(PlayRoadTest, AClientThatStartsAgainResumesItsPlay) {
    const auto info = openPlay(TWIN_SERVICE);
    startCredit();
    request(PacketUtil::create(Constants::GENERAL_PLAY_CRANE_DOWN));
    advance(1000);

    // The client is killed and started again, and the server too.
    restartServer();
    // The restarted client enters anew for a session before it can log in.
    openSession();
    const auto login = request(PacketUtil::create(Constants::GENERAL_LOGIN_USER));
    // A running play adds an element to the login answer: five here against four once the play has
    // ended. The play takes position 1, so the tickets are found at 2.
    ASSERT_EQ(login.size(), 5u);
    EXPECT_EQ(login.element(0).recordOf<UserData>()->moneyData->free_coin, 900);
    const auto resumed = login.element(1).recordOf<CranePlayStartInfo>();
    EXPECT_EQ(resumed->playId, info->playId);
    EXPECT_EQ(resumed->state, States::STATE_PLAYING);
    // One credit has been paid, which also accounts for the 900 coins above.
    EXPECT_EQ(resumed->playNum, 1);
    // The crane was lowered before the restart. The flag tells the client so, and it survives
    // because the play is kept in the server's state.
    EXPECT_TRUE(resumed->bitState & CranePlayStartInfo::BIT_DOWNED_CRANE);
    EXPECT_EQ(resumed->restTime_ms, 0);
    EXPECT_EQ(ticketCount(login.element(2), FREE_TICKET), 2);

    // The play goes on where it was.
    EXPECT_EQ(result(info->playId, {}).element(2).integer(), States::STATE_WAIT_CONTINUE);
    continuePlay(info->playId, 0);
    EXPECT_EQ(request(PacketUtil::create(Constants::GENERAL_LOGIN_USER)).size(), 4u);
}

TEST_F(PlayRoadTest, AnItemIsUsedOncePerPlayAndCountedOff) {
    const auto info = openPlay(TWIN_SERVICE);
    // An item needs a running credit. Before the first one the request answers 0 and uses nothing
    // up.
    EXPECT_EQ(
        request(PacketUtil::createWithInt(Constants::GENERAL_PLAY_ITEM_USE, POWER_ARM)).element(0).integer(),
        0);
    startCredit();
    const auto used = request(PacketUtil::createWithInt(Constants::GENERAL_PLAY_ITEM_USE, POWER_ARM));
    EXPECT_EQ(used.element(0).integer(), 1);
    // The item's effect is sent as a record of its own, and this one carries a winning roulette
    // state.
    EXPECT_EQ(used.element(1).recordOf<CraneItemEffectArmPower>()->rouletteWinState,
              ZubrixConstants::ROULETTE_WIN);
    EXPECT_EQ(server->state().craneItems(user->z_uid)[POWER_ARM], 1);

    // The item's result leaves the credit running; its answer stops at the tickets.
    const auto itemResult = result(info->playId, {}, Constants::GENERAL_PLAY_ITEM_USE_RESULT);
    // Seven elements where a credit's result has nine, and the state stays STATE_PLAYING instead
    // of waiting for a decision.
    EXPECT_EQ(itemResult.size(), 7u);
    EXPECT_EQ(itemResult.element(2).integer(), States::STATE_PLAYING);
    EXPECT_EQ(
        request(PacketUtil::createWithInt(Constants::GENERAL_PLAY_ITEM_USE, POWER_ARM)).element(0).integer(),
        0);
    // The second attempt is refused by the rule of one use a play, not for want of items: one is
    // still held, and it is not taken.
    EXPECT_EQ(server->state().craneItems(user->z_uid)[POWER_ARM], 1);
}

}  // namespace
}  // namespace zubrix::devserver

namespace zubrix::devserver {
namespace {

// The three fields of a ticket entry that matter here. The defaulted comparison lets whole lists
// be checked at once, order included.
struct Stack {
    std::int32_t id, restLimit, num;
    bool operator==(const Stack&) const = default;
};

std::vector<Stack> stacksOf(const WireValue& answer) {
    std::vector<Stack> stacks;
    for (const auto& detail : answer.recordsOf<TicketDetail>())
        stacks.push_back({detail->id, detail->restLimit, detail->num});
    return stacks;
}

// A new account's tickets, some with a limit, listed soonest first in the days x 100 + hours form; a ticket
// that is used is the one that expires first, and a passed limit takes its tickets away, from the list and
// from what can pay.
TEST_F(PlayRoadTest, TicketsExpireOnTheServersClockAndTheSoonestIsUsedFirst) {
    // Asks the server again on every call, so each comparison sees the list as it stands at that
    // moment.
    const auto list = [this] { return stacksOf(request(PacketUtil::create(Constants::PACKET_TICKET_LIST))); };
    // Read by the days x 100 + hours form, 205 is two days and five hours and 700 is seven days.
    // Tickets without a limit show -1 and come after those that have one, although -1 is the
    // smallest number.
    EXPECT_EQ(list(), (std::vector<Stack>{{4, 205, 2}, {1, 700, 2}, {2, -1, 1}, {3, -1, 1}}));

    auto& state = server->state();
    // Limits are judged by the server's clock, so they have to be set from it too and not from the
    // system's.
    const auto now = server->script().nowMs();
    constexpr std::int64_t MINUTE = std::int64_t{60} * 1000;
    // Pieces of one ticket with different limits stay separate entries. The half hour is listed as
    // 0 and the later one as 24, so ticket 1 now appears three times.
    state.addLimitedTickets(user->z_uid, FREE_TICKET, 1, now + 30 * MINUTE);
    state.addLimitedTickets(user->z_uid, FREE_TICKET, 1, now + MINUTE * 24 * 60);
    EXPECT_EQ(list(),
              (std::vector<Stack>{{1, 0, 1}, {1, 24, 1}, {4, 205, 2}, {1, 700, 2}, {2, -1, 1}, {3, -1, 1}}));
    openPlay(TWIN_SERVICE);
    ASSERT_EQ(startCredit(FREE_TICKET).element(0).integer(), States::STATE_PLAYING);
    // The entry that was about to expire has paid for the credit, and the one listed as 24 has
    // moved to the front.
    EXPECT_EQ(list().front(), (Stack{1, 24, 1}));

    // Three days take away the entry at 24 and ticket 4 with its two days and five hours, and
    // bring 700 down to 400.
    advance(MINUTE * 3 * 24 * 60);
    EXPECT_EQ(list(), (std::vector<Stack>{{1, 400, 2}, {2, -1, 1}, {3, -1, 1}}));
    // The state's own counts agree with the list: an expired ticket cannot pay, and of ticket 1
    // just the two with four days left remain.
    EXPECT_EQ(state.tickets(user->z_uid)[4], 0);
    EXPECT_EQ(state.tickets(user->z_uid)[FREE_TICKET], 2);
}

}  // namespace
}  // namespace zubrix::devserver
