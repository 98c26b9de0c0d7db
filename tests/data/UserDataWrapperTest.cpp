/*
 * Checks the static account state behind UserDataWrapper: coin payments, crane items, the tutorial
 * flag, the stamina meter and the queue of system mails. A test builds a UserData record, hands it
 * to init and then reads the outcome through the static getters or through the shared record it
 * still holds. Since that state outlives a test body, the tests that expect no login rely on
 * nothing being left over from an earlier one. The stamina test also drives a virtual clock, so
 * init and each advance must come in the order given.
 */
#include "SettingFixture.h"
#include "data/UserDataWrapper.h"
#include "data/compati/ResponseMismatchError.h"
#include "data/compati/record/SystemMailData.h"
#include "data/compati/record/UserData.h"
#include "platform/runtime/Clock.h"

namespace zubrix {
namespace {

struct UserDataWrapperTest : test::SettingFixture {
    // Attaches an empty profile as well, because profile queries such as isJapanUser raise
    // ResponseMismatchError when prof is null.
    Ref<UserData> user(std::int32_t uid, std::int32_t paid, std::int32_t free) {
        auto record = std::make_shared<UserData>();
        record->uid = uid;
        record->prof = std::make_shared<UserProfData>();
        auto money = std::make_shared<UserMoneyData>();
        money->coin = paid;
        money->free_coin = free;
        record->moneyData = money;
        return record;
    }
};

TEST_F(UserDataWrapperTest, PaysWithPaidCoinsFirst) {
    const struct {
        std::int32_t paid, free, amount;
        bool onlyDetail;
        UserDataWrapper::Payment payment;
        std::int32_t paidLeft, freeLeft;
    } cases[] = {
        {300, 1000, 500, false, {300, 200}, 0, 800},
        {300, 1000, 500, true, {300, 200}, 300, 1000},
        {700, 0, 500, false, {500, 0}, 200, 0},
        {500, 10, 500, false, {500, 0}, 0, 10},
    };
    // Paid coins go first and free coins cover the rest: 500 from 300 paid and 1000 free takes 300
    // and 200, leaving 0 and 800. With onlyDetail set the same split is returned, but both
    // balances stay as they were. A fresh init per case keeps one payment from affecting the next.
    for (const auto& c : cases) {
        UserDataWrapper::init(user(1, c.paid, c.free));
        EXPECT_EQ(UserDataWrapper::consumeMoney(c.amount, c.onlyDetail), c.payment)
            << c.paid << " " << c.amount;
        EXPECT_EQ(UserDataWrapper::getRealMoney(), c.paidLeft);
        EXPECT_EQ(UserDataWrapper::getFreeMoney(), c.freeLeft);
    }
}

TEST_F(UserDataWrapperTest, CountsCraneItemsAndDropsTheEmptyOnes) {
    UserDataWrapper::init(user(1, 0, 0));
    // A reference into the logged-in record, so it shows later changes by addCraneItem directly.
    // It has to be taken after init.
    auto& items = UserDataWrapper::data()->craneItemMap;
    items = {{5, 1}};
    UserDataWrapper::addCraneItem(5, -1);
    // Item 6 has no entry yet, and taking one away must not leave a count of -1 behind. Item 5
    // falls from 1 to 0 and is erased too, hence the empty map.
    UserDataWrapper::addCraneItem(6, -1);
    EXPECT_TRUE(items.empty());
    UserDataWrapper::addCraneItem(6, 2);
    UserDataWrapper::addCraneItem(6, 3);
    EXPECT_EQ(items, (std::map<std::int32_t, std::int32_t>{{6, 5}}));
}

// List entries are compared as whole texts between commas. Uid 4 is not found inside "40", and the
// blank in "12, 40" keeps uid 40 from matching.
TEST_F(UserDataWrapperTest, MarksOnlyTheListedAccountsForMemoryTests) {
    const struct {
        const char* list;
        std::int32_t uid;
        bool marked;
    } cases[] = {{"12,40", 40, true},
                 {"12,40", 4, false},
                 {"12, 40", 40, false},
                 {"", 40, false},
                 {nullptr, 40, false}};
    for (const auto& c : cases) {
        // Removes the entry of the previous case; otherwise the null case, which stands for a
        // missing key, would still see the old list.
        file->dict->others.clear();
        if (c.list) file->dict->others["gc.users"] = WireValue(c.list);
        UserDataWrapper::init(user(c.uid, 0, 0));
        EXPECT_EQ(UserDataWrapper::gcTest(), c.marked) << (c.list ? c.list : "none") << " " << c.uid;
    }
}

TEST_F(UserDataWrapperTest, AnswersWithoutALoginOrAProfile) {
    EXPECT_EQ(UserDataWrapper::getUid(), -1);
    EXPECT_EQ(UserDataWrapper::getZubrix_Uid(), -1);
    // Keys are padded with zeros to five digits, and longer numbers are kept whole.
    EXPECT_EQ(UserDataWrapper::toFriendKey(42), "00042");
    EXPECT_EQ(UserDataWrapper::toFriendKey(123456), "123456");

    auto record = user(3, 0, 0);
    // The uid sits on the record itself and still answers, while isJapanUser needs the profile and
    // raises.
    record->prof = Ref<UserProfData>();
    UserDataWrapper::init(record);
    EXPECT_EQ(UserDataWrapper::getUid(), 3);
    EXPECT_THROW(UserDataWrapper::isJapanUser(), ResponseMismatchError);
    EXPECT_TRUE(UserDataWrapper::isTutorialUser());
    UserDataWrapper::endTutorial();
    EXPECT_FALSE(UserDataWrapper::isTutorialUser());
    UserDataWrapper::againTutorialUser();
    EXPECT_TRUE(UserDataWrapper::isTutorialUser());
}

TEST_F(UserDataWrapperTest, KeysAndBalancesOfTheLoggedInUser) {
    EXPECT_FALSE(UserDataWrapper::isInitialized());
    EXPECT_EQ(UserDataWrapper::getFriendKey(), "---");
    auto record = user(3, 10, 20);
    // The friend key comes from encodedUid and not from uid, so 77 gives "00077" although the uid
    // is 3.
    record->encodedUid = 77;
    UserDataWrapper::init(record);
    EXPECT_TRUE(UserDataWrapper::isInitialized());
    EXPECT_EQ(UserDataWrapper::getFriendKey(), "00077");
    // The flag picks the purse: true adds to the paid coins (10 + 5), false to the free ones (20 +
    // 7).
    UserDataWrapper::addMoney(5, true);
    UserDataWrapper::addMoney(7, false);
    EXPECT_EQ(UserDataWrapper::getRealMoney(), 15);
    EXPECT_EQ(UserDataWrapper::getFreeMoney(), 27);
}

TEST_F(UserDataWrapperTest, TheStaminaRefillCountsTheTimeBetweenUpdates) {
    Clock::useVirtual(0);
    auto record = user(1, 0, 0);
    auto meter = std::make_shared<StaminaData>();
    // One point below the maximum, so a single refill fills the meter.
    meter->currentValue = 9998;
    meter->maxChargeableValue = 9999;
    meter->nextChargeTimeRest = 1000;
    record->stamina = meter;
    UserDataWrapper::init(record);

    Clock::advance(600);
    EXPECT_FALSE(UserDataWrapper::updateStamina());
    EXPECT_EQ(meter->nextChargeTimeRest, 400);
    // 9998 + 1 just reaches the maximum of 9999, while adding 2 would pass it.
    EXPECT_TRUE(UserDataWrapper::addStaminaEnabled(1));
    EXPECT_FALSE(UserDataWrapper::addStaminaEnabled(2));
    // Only 400 ms were left, so these 500 complete the refill. The meter is then full, and the
    // rest time becomes -1 to mark that none is running.
    Clock::advance(500);
    EXPECT_TRUE(UserDataWrapper::updateStamina());
    EXPECT_EQ(meter->currentValue, 9999);
    EXPECT_EQ(meter->nextChargeTimeRest, -1);
    // No refill runs until the server sends a new meter, whose time counts from its arrival.
    Clock::advance(5000);
    EXPECT_FALSE(UserDataWrapper::updateStamina());
    UserDataWrapper::consumeStamina(9);
    EXPECT_EQ(meter->currentValue, 9990);

    auto next = std::make_shared<StaminaData>();
    next->nextChargeTimeRest = 100;
    // This time passes before the new meter is set and must not be charged to it: only the 50 ms
    // afterwards count, leaving 100 - 50.
    Clock::advance(5000);
    UserDataWrapper::setStaminaData(next);
    Clock::advance(50);
    EXPECT_FALSE(UserDataWrapper::updateStamina());
    EXPECT_EQ(next->nextChargeTimeRest, 50);
}

TEST_F(UserDataWrapperTest, MailsComeOutOldestFirstAndALoginForgetsThem) {
    UserDataWrapper::init(user(1, 0, 0));
    EXPECT_EQ(UserDataWrapper::popDialogSystemMail(), nullptr);
    auto first = std::make_shared<SystemMailData>();
    auto second = std::make_shared<SystemMailData>();
    UserDataWrapper::pushDialogSystemMail(first);
    UserDataWrapper::pushDialogSystemMail(second);
    EXPECT_EQ(UserDataWrapper::popDialogSystemMail(), first);
    // The second mail is still queued here, so the null below shows that init empties the queue.
    UserDataWrapper::init(user(1, 0, 0));
    EXPECT_EQ(UserDataWrapper::popDialogSystemMail(), nullptr);
}

}  // namespace
}  // namespace zubrix
