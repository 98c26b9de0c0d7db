#include "SettingFixture.h"
#include "data/UserDataWrapper.h"
#include "data/compati/ResponseMismatchError.h"
#include "data/compati/record/UserData.h"

namespace zubrix {
namespace {

struct UserDataWrapperTest : test::SettingFixture {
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
    auto& items = UserDataWrapper::data()->craneItemMap;
    items = {{5, 1}};
    UserDataWrapper::addCraneItem(5, -1);
    UserDataWrapper::addCraneItem(6, -1);
    EXPECT_TRUE(items.empty());
    UserDataWrapper::addCraneItem(6, 2);
    UserDataWrapper::addCraneItem(6, 3);
    EXPECT_EQ(items, (std::map<std::int32_t, std::int32_t>{{6, 5}}));
}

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
        file->dict->others.clear();
        if (c.list) file->dict->others["gc.users"] = WireValue(c.list);
        UserDataWrapper::init(user(c.uid, 0, 0));
        EXPECT_EQ(UserDataWrapper::gcTest(), c.marked) << (c.list ? c.list : "none") << " " << c.uid;
    }
}

TEST_F(UserDataWrapperTest, AnswersWithoutALoginOrAProfile) {
    EXPECT_EQ(UserDataWrapper::getUid(), -1);
    EXPECT_EQ(UserDataWrapper::getZubrix_Uid(), -1);
    EXPECT_EQ(UserDataWrapper::toFriendKey(42), "00042");
    EXPECT_EQ(UserDataWrapper::toFriendKey(123456), "123456");

    auto record = user(3, 0, 0);
    record->prof = Ref<UserProfData>();
    UserDataWrapper::init(record);
    EXPECT_EQ(UserDataWrapper::getUid(), 3);
    EXPECT_THROW(UserDataWrapper::isJapanUser(), ResponseMismatchError);
    EXPECT_TRUE(UserDataWrapper::isTutorialUser());
    UserDataWrapper::endTutorial();
    EXPECT_FALSE(UserDataWrapper::isTutorialUser());
}

}  // namespace
}  // namespace zubrix
