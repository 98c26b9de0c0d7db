#include <gtest/gtest.h>

#include "ClientFixture.h"
#include "data/compati/CranePlayInfo.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/def/TicketDef.h"
#include "data/compati/record/CranePlayResultData.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "data/compati/record/TicketData4Client.h"
#include "data/compati/record/UserData.h"
#include "devserver/Catalogue.h"
#include "devserver/CranePlays.h"
#include "devserver/Script.h"
#include "devserver/State.h"

namespace zubrix::devserver {
namespace {

using States = CranePlayInfo;

constexpr std::int32_t SINGLE_SERVICE = 101;  // one prize, the play ends with it
constexpr std::int32_t TUTORIAL_TICKET = 2;

// A new account while the script's tutorials are on, as a first start of the app meets it.
class TutorialAccountTest : public ClientFixture {
protected:
    Ref<UserData> newUser(bool tutorials) {
        server->script().setTutorials(tutorials);
        logIn();
        return createUser("Player", 1).element(0).recordOf<UserData>();
    }
    Ref<UserData> loginAgain() {
        openSession();
        return request(PacketUtil::create(Constants::GENERAL_LOGIN_USER)).element(0).recordOf<UserData>();
    }
    static bool endedTutorial(const UserData& user) {
        return (user.bitFlag & UserData::BIT_FLAG_TUTORIAL_END) != 0;
    }

    // One credit of the single-prize service paid by a tutorial ticket; its length and the result's.
    std::pair<std::int64_t, WireValue> playOnce(bool win) {
        auto info =
            request(PacketUtil::createWithInt(Constants::GENERAL_SELECT_PRIZE_PLAY, {SINGLE_SERVICE, 0, 0}))
                .element(0)
                .recordOf<CranePlayStartInfo>();
        positionFix = request(PacketUtil::createWithInt(Constants::GENERAL_PRE_PLAY_END, info->playId))
                          .element(1)
                          .integer();
        const auto credit =
            request(PacketUtil::createWithInt(Constants::GENERAL_PLAY_START, TUTORIAL_TICKET));
        auto report = std::make_shared<CranePlayResultData>();
        report->playId = info->playId;
        if (win)
            for (const auto& spot : *info->posDatas)
                if (spot->type == ZubrixConstants::OBJ_TYPE_PRIZE)
                    report->modelIds = std::vector<std::int32_t>{spot->mid};
        const auto result =
            request(PacketUtil::createWithObject(Constants::GENERAL_PLAY_RESULT, WireValue(report)));
        if (result.element(2).integer() != States::STATE_FINISH)
            request(PacketUtil::createWithInt(Constants::GENERAL_PLAY_CONTINUE, {info->playId, 0, 0}));
        return {credit.element(1).integer(), result};
    }
    std::int64_t positionFix = 0;
};

TEST_F(TutorialAccountTest, ANewAccountStartsInTheTutorialWithItsTicketsItemAndLongCredits) {
    const auto user = newUser(true);
    EXPECT_FALSE(endedTutorial(*user));
    const auto id = user->z_uid;
    EXPECT_EQ(server->state().tickets(id).at(TUTORIAL_TICKET), Catalogue::TUTORIAL_TICKETS);
    EXPECT_GE(server->state().craneItems(id).at(Catalogue::TUTORIAL_ITEM), 1);
    ASSERT_EQ(server->catalogue().tutorialTicket()->type, TicketDef::TYPE_TUTORIAL);

    // A credit without a prize keeps the tutorial; its length leaves the item guide its 40 s and more.
    const auto [length, lost] = playOnce(false);
    EXPECT_EQ(length, CranePlays::TUTORIAL_CREDIT_MS);
    EXPECT_EQ(positionFix, CranePlays::TUTORIAL_POSITION_FIX_MS);
    EXPECT_GT(length, 40000 + 10000);
    EXPECT_FALSE(endedTutorial(*loginAgain()));
    EXPECT_EQ(server->state().tickets(id).at(TUTORIAL_TICKET), Catalogue::TUTORIAL_TICKETS - 1);

    // The first prize ends it, for every login after; credits are plain again.
    playOnce(true);
    EXPECT_TRUE(endedTutorial(*loginAgain()));
    EXPECT_EQ(playOnce(false).first, CranePlays::CREDIT_MS);
    EXPECT_EQ(positionFix, CranePlays::POSITION_FIX_MS);
}

TEST_F(TutorialAccountTest, WithTutorialsOffANewAccountHasLeftItAlready) {
    const auto user = newUser(false);
    EXPECT_TRUE(endedTutorial(*user));
    EXPECT_EQ(server->state().tickets(user->z_uid).at(TUTORIAL_TICKET), 1);
}

}  // namespace
}  // namespace zubrix::devserver
