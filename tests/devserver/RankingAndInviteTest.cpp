#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ClientFixture.h"
#include "data/compati/record/RankingUserRecord.h"
#include "devserver/InvitePackets.h"
#include "devserver/RankingPackets.h"
#include "devserver/Script.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

class RankingAndInviteTest : public ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        logIn();
        createUser("Mochi", 1);
        me = server->state().accountOfDevice(uiid)->id;
    }

    WireValue ranking(std::int32_t id, std::int32_t page) {
        return request(
            PacketUtil::createWithInt(Constants::PACKET_RANKING, std::vector<std::int32_t>{id, page}));
    }

    static std::vector<std::string> names(const WireValue& records) {
        std::vector<std::string> list;
        for (const auto& record : records.recordsOf<RankingUserRecord>()) list.push_back(record->name);
        return list;
    }

    // A second account, on a device of its own.
    std::int64_t otherAccount(const std::string& nickname) {
        auto& state = server->state();
        return state.createAccount(state.addDevice(3, "desktop"), nickname, 1);
    }

    std::int64_t me = 0;
};

// The server chooses the page with the player, whose points tie with rivals: the player comes first among
// them, and a page that begins inside a tie carries the tie's place.
TEST_F(RankingAndInviteTest, RankingPagesCarryPlacesAcrossTies) {
    const auto unranked = ranking(1, RankingPackets::CHOSEN_PAGE);
    EXPECT_EQ(unranked.element(0).integer(), -1) << "no credits, no place";
    EXPECT_EQ(unranked.element(1).integer(), 0);
    EXPECT_EQ(unranked.element(2).integer(), 5);
    EXPECT_EQ(names(unranked.element(3)), (std::vector<std::string>{"ハナ", "Kuma", "小美", "Ren", "ミケ"}));
    EXPECT_EQ(unranked.element(4).integer(), 0);

    auto& state = server->state();
    const auto play = state.startPlay(me, 101, 2);
    state.updatePlay(play, 2, 300);
    const auto chosen = ranking(1, RankingPackets::CHOSEN_PAGE);
    EXPECT_EQ(chosen.element(0).integer(), 8);
    EXPECT_EQ(chosen.element(1).integer(), 1);
    EXPECT_EQ(chosen.element(2).integer(), 5);
    EXPECT_EQ(names(chosen.element(3)), (std::vector<std::string>{"Poppy", "阿福", "ソラ", "Mochi", "Milo"}));
    EXPECT_EQ(chosen.element(4).integer(), 4) << "Poppy ties with the last of the first page";

    const auto last = ranking(1, 4);
    EXPECT_EQ(names(last.element(0)), (std::vector<std::string>{"ぽん", "Nori", "Ume"}));
    EXPECT_EQ(last.element(1).integer(), 20);
    EXPECT_EQ(ranking(1, 5).integer(), RankingPackets::NO_SUCH_PAGE);

    // A ranking of plays counts the plays, whatever their credits.
    EXPECT_EQ(ranking(2, RankingPackets::CHOSEN_PAGE).element(0).integer(), 12);
}

TEST_F(RankingAndInviteTest, AnUnknownOrPastRankingHasEnded) {
    EXPECT_EQ(ranking(99, RankingPackets::CHOSEN_PAGE).integer(), RankingPackets::ENDED);
    EXPECT_EQ(ranking(3, 0).integer(), RankingPackets::ENDED) << "its view ended";
    ASSERT_TRUE(ranking(1, 0).is(WireValue::Kind::List));
    server->script().advanceClock(std::chrono::hours(24 * 365 * 80));
    EXPECT_EQ(ranking(1, 0).integer(), RankingPackets::ENDED);
}

// A code is the account's for good; a friend's code, exactly as typed, is taken once and rewards both.
TEST_F(RankingAndInviteTest, InvitationCodesAreKeptAndTakenOnce) {
    const auto mine = request(PacketUtil::create(Constants::PACKET_GET_INVITE_CODE)).text();
    EXPECT_EQ(mine.size(), static_cast<std::size_t>(State::INVITE_CODE_LENGTH));
    EXPECT_EQ(request(PacketUtil::create(Constants::PACKET_GET_INVITE_CODE)).text(), mine);

    auto& state = server->state();
    const auto friendId = otherAccount("Kuma");
    const auto code = state.inviteCode(friendId);
    EXPECT_NE(code, mine);
    const auto enter = [this](const std::string& text) {
        return request(PacketUtil::createWithObject(Constants::PACKET_INPUT_INVITE_CODE, WireValue(text)))
            .integer();
    };
    EXPECT_EQ(enter(mine), InvitePackets::OWN_CODE);
    EXPECT_EQ(enter(" " + code), InvitePackets::UNKNOWN_CODE) << "blanks are part of what was typed";
    EXPECT_TRUE(state.gifts(me).empty());
    EXPECT_EQ(enter(code), InvitePackets::ACCEPTED);
    EXPECT_EQ(state.inviterOf(me), friendId);
    ASSERT_EQ(state.gifts(me).size(), 1u);
    EXPECT_EQ(state.gifts(me)[0].count, InvitePackets::REWARD_FREE_COINS);
    EXPECT_EQ(state.gifts(friendId).size(), 1u);
    EXPECT_EQ(enter(state.inviteCode(otherAccount("Ren"))), InvitePackets::ALREADY_INVITED);
    EXPECT_EQ(state.gifts(me).size(), 1u);
}

}  // namespace
}  // namespace zubrix::devserver
