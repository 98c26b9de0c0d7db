/*
 * Checks the server's stored coins, tickets, stock, devices and plays, then password hashing and
 * the parsing of listen addresses. Each StateTest case opens a State on a temporary file of its
 * own, with one device and one account made in SetUp. The steps of a case build on the balances
 * left by the steps before, so their order matters.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "devserver/ListenAddress.h"
#include "devserver/Passwords.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

class StateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep cases that run at the same time on separate
        // files.
        file = std::filesystem::temp_directory_path() /
               ("state-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove(file);
        state = std::make_unique<State>(file, 1);
        uiid = state->addDevice(1, "phone");
        account = state->createAccount(uiid, "player", 0);
    }
    void TearDown() override {
        // The State goes before its file does; the other two suffixes are the side files that
        // SQLite keeps in write-ahead mode.
        state.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    }

    std::filesystem::path file;
    std::unique_ptr<State> state;
    std::string uiid;
    std::int64_t account = 0;
};

TEST_F(StateTest, ChargesBoughtCoinsFirstAndNeverBelowZero) {
    ASSERT_TRUE(state->addFreeCoins(account, 30));
    ASSERT_TRUE(state->addPaidCoins(account, 100));

    // The client splits a credit the same way, so both sides show the same balances.
    EXPECT_EQ(state->charge(account, 120), 100);
    // 120 takes all 100 bought coins and 20 of the 30 free ones, which leaves 10; charge returns
    // the bought part.
    EXPECT_EQ(state->account(account)->paidCoins, 0);
    EXPECT_EQ(state->account(account)->freeCoins, 10);
    EXPECT_EQ(state->account(account)->spentPaidCoins, 100);

    // 10 coins are left, so 11 is refused whole instead of taking what is there, and a negative
    // charge cannot serve as a credit.
    EXPECT_FALSE(state->charge(account, 11));
    EXPECT_FALSE(state->charge(account, -5));
    EXPECT_FALSE(state->addFreeCoins(account, -11));
    EXPECT_EQ(state->account(account)->freeCoins, 10);
    // The free coins cover this alone, so the bought part is 0 and the spent total stays at 100.
    EXPECT_EQ(state->charge(account, 10), 0);
    EXPECT_EQ(state->account(account)->freeCoins, 0);
    EXPECT_EQ(state->account(account)->spentPaidCoins, 100);
}

TEST_F(StateTest, TicketsAndStockNeverGoBelowZero) {
    EXPECT_TRUE(state->addTickets(account, 5, 2));
    // 2 - 3 would be -1, so nothing is taken; the next call reaches exactly 0, and the kind then
    // leaves the map.
    EXPECT_FALSE(state->addTickets(account, 5, -3));
    EXPECT_TRUE(state->addTickets(account, 5, -2));
    EXPECT_TRUE(state->tickets(account).empty());

    state->setStock(9, 1);
    EXPECT_TRUE(state->takeStock(9));
    EXPECT_FALSE(state->takeStock(9));
    EXPECT_FALSE(state->takeStock(10));
}

TEST_F(StateTest, DevicesAndTakeover) {
    EXPECT_EQ(uiid.size(), 36u);
    EXPECT_TRUE(state->hasDevice(uiid));
    EXPECT_FALSE(state->accountOfDevice(state->addDevice(1, "phone")));
    EXPECT_THROW(state->createAccount(uiid, "again", 0), std::invalid_argument);

    EXPECT_FALSE(state->account(account)->hasPassword);
    // An account without a password turns down the empty one too.
    EXPECT_FALSE(state->checkPassword(account, ""));
    state->setCredentials(account, "a@example.com", "secret");
    EXPECT_EQ(state->accountOfMail("a@example.com")->id, account);
    EXPECT_TRUE(state->checkPassword(account, "secret"));
    EXPECT_FALSE(state->checkPassword(account, "Secret"));

    const auto moved = state->moveToNewDevice(account, 0, "other");
    EXPECT_NE(moved, uiid);
    EXPECT_EQ(state->accountOfDevice(moved)->id, account);
    EXPECT_FALSE(state->accountOfDevice(uiid));
}

TEST_F(StateTest, PlaysRunUntilEnded) {
    EXPECT_FALSE(state->runningPlay(account));
    const auto play = state->startPlay(account, 3, 1);
    state->updatePlay(play, 2, 4);
    EXPECT_EQ(state->runningPlay(account)->credits, 4);
    state->endPlay(play);
    EXPECT_FALSE(state->runningPlay(account));
    EXPECT_EQ(state->playCount(account), 1);
    EXPECT_TRUE(state->replay(play).empty());
}

TEST(Passwords, AreSaltedAndVerifiedOnlyByTheirOwnPassword) {
    const auto first = Passwords::hash("pass word");
    EXPECT_NE(first, Passwords::hash("pass word"));
    EXPECT_EQ(first.find("pass word"), std::string::npos);
    EXPECT_TRUE(Passwords::verify("pass word", first));
    EXPECT_FALSE(Passwords::verify("password", first));
    // Stored text that is no proper hash gives false and no exception, even where it equals the
    // password itself.
    for (const char* stored :
         {"", "pass word", "pbkdf2-sha256$0$00$00", "pbkdf2-sha256$1$zz$00", "md5$1$00$00"})
        EXPECT_FALSE(Passwords::verify("pass word", stored)) << stored;
}

TEST(ListenAddress, TakesLoopbackOnly) {
    EXPECT_EQ(ListenAddress::parse("127.0.0.1:8080").text(), "127.0.0.1:8080");
    // A missing port reads as 0, whereas an empty one after the colon is an error.
    EXPECT_EQ(ListenAddress::parse("127.4.5.6").text(), "127.4.5.6:0");
    EXPECT_EQ(ListenAddress::parse("localhost:0").text(), "127.0.0.1:0");
    for (const char* bad : {"0.0.0.0:80", "10.0.0.1:80", "example.com:80", "127.0.0.1:", "127.0.0.1:65536",
                            "127.0.0.1:8x", "", "128.0.0.1"})
        EXPECT_THROW(ListenAddress::parse(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace zubrix::devserver
