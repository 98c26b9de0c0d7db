/*
 * Checks how play events advance missions, how cleared missions turn into prizes, and how a daily
 * group starts over. Events enter through Missions::record, and the tests read them back through
 * Missions::progress, whose answer holds the waiting prizes in element 0 and the groups by id in
 * element 1. Missions, Notices and State work on the same account and database, and the Script
 * supplies a clock that the tests can move.
 */
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "data/compati/WireValue.h"
#include "data/compati/record/MissionGroupProgress4Client.h"
#include "data/compati/record/MissionProgress.h"
#include "data/compati/record/PresentInfo4Mission.h"
#include "devserver/Catalogue.h"
#include "devserver/Missions.h"
#include "devserver/Notices.h"
#include "devserver/Script.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

// The served setting file's missions: daily group 1 (101 three credits, 102 one prize, 103 the others),
// weekly group 2 (201 ten credits, 204 a thousand coins), ongoing group 4 (402 one ticket).
class MissionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = std::filesystem::temp_directory_path() /
               ("missions-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove(file);
        state = std::make_unique<State>(file, 1);
        account.id = state->createAccount(state->addDevice(1, "phone"), "player", 0);
        // The definitions come from the setting files that the server serves, so the mission ids
        // and amounts expected below have to change along with those files.
        const auto definitions = Catalogue::readDefinitions(std::filesystem::path(SERVED_DIR) / "setting");
        notices = std::make_unique<Notices>(*state, script, definitions);
        missions = std::make_unique<Missions>(*state, script, *notices, definitions);
    }
    // Taken down in the reverse order of construction: Missions uses Notices, and both use State.
    // The database is closed before its file is deleted, together with the -wal and -shm files
    // that SQLite may keep beside it.
    void TearDown() override {
        missions.reset();
        notices.reset();
        state.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    }

    // The progress of a mission as packet 41 lists it.
    int progressOf(int groupId, int missionId) {
        // Asks for the whole answer afresh on every call, so the value reflects the events
        // recorded so far. An unknown group throws from at(); an unknown mission is reported as a
        // failure, and -2 is returned only because ADD_FAILURE does not leave the function.
        const auto answer = missions->progress(account);
        const auto& groups = answer.element(1).intMap();
        const auto group = groups.at(groupId).recordAs<MissionGroupProgress4Client>();
        for (const auto& entry : *group->progresses)
            if (entry->missionId == missionId) return entry->progress;
        ADD_FAILURE() << "no mission " << missionId;
        return -2;
    }

    std::filesystem::path file;
    std::unique_ptr<State> state;
    Script script;
    std::unique_ptr<Notices> notices;
    std::unique_ptr<Missions> missions;
    Account account;
};

TEST_F(MissionsTest, PlaysAdvanceTheirMissionsAndAClearedGroupClearsItsLast) {
    struct Step {
        PlayEvent event;
        int amount;
    };
    // The amounts add up across events. Credits come to 1 + 2 = 3, which clears 101 and puts 201
    // at 3 of 10; coins come to 600 + 600 = 1200, which passes the thousand of 204 only at the
    // second step.
    for (const auto& step :
         {Step{PlayEvent::CREDIT, 1}, Step{PlayEvent::COINS_SPENT, 600}, Step{PlayEvent::TICKET_USED, 1},
          Step{PlayEvent::CREDIT, 2}, Step{PlayEvent::COINS_SPENT, 600}})
        missions->record(account.id, step.event, step.amount);
    EXPECT_EQ(progressOf(1, 101), MissionMark::CLEARED);
    // Mission 103 counts the cleared missions of its own group, so far just 101.
    EXPECT_EQ(progressOf(1, 103), 1);
    EXPECT_EQ(progressOf(2, 201), 3);
    EXPECT_EQ(progressOf(2, 204), MissionMark::CLEARED);
    EXPECT_EQ(progressOf(4, 402), MissionMark::CLEARED);

    // The prize clears the daily group's last but one; the one that asks for the others follows.
    missions->record(account.id, PlayEvent::PRIZE_WON, 1);
    EXPECT_EQ(progressOf(1, 102), MissionMark::CLEARED);
    EXPECT_EQ(progressOf(1, 103), MissionMark::CLEARED);
    // A cleared mission counts no further.
    missions->record(account.id, PlayEvent::CREDIT, 5);
    EXPECT_EQ(progressOf(1, 101), MissionMark::CLEARED);

    // Five missions are cleared and each has left one prize. Mission 201 is absent because its
    // credits stand at 3 + 5 = 8, short of ten.
    const auto listed = missions->progress(account).element(0).recordsOf<PresentInfo4Mission>();
    ASSERT_EQ(listed.size(), 5U);
    std::map<int, int> groups;
    // Keyed by mission, so the comparison does not depend on the order in which the prizes are
    // listed.
    for (const auto& prize : listed) groups[prize->missionId] = prize->groupId;
    EXPECT_EQ(groups, (std::map<int, int>{{101, 1}, {102, 1}, {103, 1}, {204, 2}, {402, 4}}));

    // The presents' report leaves the mission prizes, a login lists none of them, and the missions'
    // report takes them all.
    EXPECT_EQ(state->receiveGifts(account.id), 0);
    const auto login = notices->forLogin(account, "en");
    EXPECT_TRUE(login[1].list().empty());
    // A new account may already hold this ticket, so the test compares with the count before the
    // prizes are received rather than with a fixed number.
    const auto before = state->tickets(account.id)[Missions::PRIZE_TICKET];
    EXPECT_EQ(state->receiveGifts(account.id, true), 5);
    EXPECT_GT(state->tickets(account.id)[Missions::PRIZE_TICKET], before);
    EXPECT_TRUE(missions->progress(account).element(0).list().empty());
}

TEST_F(MissionsTest, ADailyGroupStartsAfreshTheNextDayAndTellsItsTimeLeft) {
    // Two of the three credits that 101 needs. Without a fresh start, the single credit recorded
    // after the day changes would bring it to 3 and clear it instead of showing 1.
    missions->record(account.id, PlayEvent::CREDIT, 2);
    const auto limitOf = [this](int groupId) {
        return missions->progress(account)
            .element(1)
            .intMap()
            .at(groupId)
            .recordAs<MissionGroupProgress4Client>()
            ->restLimit;
    };
    // The limit is written as days x 100 + hours. A daily group has at most 23 full hours left, a
    // weekly one at most 6 days and 23 hours, hence 623, and a group without an end gives -1.
    EXPECT_GE(limitOf(1), 0);
    EXPECT_LE(limitOf(1), 23);
    EXPECT_GE(limitOf(2), 0);
    EXPECT_LE(limitOf(2), 623);
    EXPECT_EQ(limitOf(4), -1);
    // A full day, so the date changes whatever the hour at which the test runs.
    script.advanceClock(std::chrono::hours(24));
    EXPECT_EQ(progressOf(1, 101), 0);
    missions->record(account.id, PlayEvent::CREDIT, 1);
    EXPECT_EQ(progressOf(1, 101), 1);
}

}  // namespace
}  // namespace zubrix::devserver
