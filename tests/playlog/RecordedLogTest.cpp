/*
 * Sends the requests of one play to the server as packets, without playing through the scene, then
 * reads back the log the server recorded. The requests have to come in the order of a real play:
 * choose a prize, end the preparation, start, use an item, report the result, continue. The test
 * then compares the types of the recorded actions credit by credit and looks into the item
 * effects.
 */
#include <gtest/gtest.h>

#include "PlayJourney.h"
#include "data/compati/record/CraneItemEffectBomb.h"
#include "data/compati/record/CraneObjPosDataSimple.h"
#include "devserver/PlayLogs.h"
#include "phys/CranePlayLogData.h"

namespace zubrix {
namespace {

using Action = PlayLogAction;
using Constants = VtvServletConstants;

// What the server records of a play that uses its items, as the client reads it.
class RecordedLogTest : public PlayJourney {
protected:
    WireValue send(std::int32_t type, std::vector<std::int32_t> numbers) {
        return request(PacketUtil::createWithInt(type, std::move(numbers)));
    }
    // The model ids are those reported as won; an empty list reports none.
    WireValue report(std::int32_t type, std::int32_t playId, std::vector<std::int32_t> modelIds) {
        auto result = std::make_shared<CranePlayResultData>();
        result->playId = playId;
        result->modelIds = std::move(modelIds);
        return request(PacketUtil::createWithObject(type, WireValue(result)));
    }
    static std::vector<std::int8_t> typesOf(const PlayLog& credit) {
        std::vector<std::int8_t> types;
        for (const auto& action : credit.actionList) types.push_back(action.type);
        return types;
    }
};

TEST_F(RecordedLogTest, ItemsGoalsContinuesAndResumesAreLoggedInTheirCredits) {
    const auto info =
        send(Constants::GENERAL_SELECT_PRIZE_PLAY, {SERVICE, 0, 0}).element(0).recordAs<CranePlayStartInfo>();
    ASSERT_TRUE(info);
    const auto play = info->playId;
    send(Constants::GENERAL_PRE_PLAY_END, {play});
    EXPECT_TRUE(devserver::PlayLogs(app.server->state()).replay(play).empty())
        << "a log begins with a credit";
    send(Constants::GENERAL_PLAY_START, {0});
    send(Constants::GENERAL_PLAY_ITEM_USE, {1});
    // Model 1 is reported as won. It comes back in the log as the ACTION_GET_OBJ entry, whose
    // first pose carries the same id.
    report(Constants::GENERAL_PLAY_RESULT, play, {1});
    send(Constants::GENERAL_PLAY_CONTINUE, {play, 1, 0});
    const auto bomb = send(Constants::GENERAL_PLAY_ITEM_USE, {3});
    report(Constants::GENERAL_PLAY_ITEM_USE_RESULT, play, {});
    // Logging in again in the middle of the play brings up the question whether to resume, and the
    // log gains its ACTION_RESUME.
    HttpConnector::main().loginUser([](auto&&...) {});
    ASSERT_TRUE(messageShows("the resume's question"));

    const auto bytes = devserver::PlayLogs(app.server->state()).replay(play);
    const auto log = CranePlayLogData::read(bytes);
    EXPECT_EQ(log.write(), bytes) << "the client writes back what it was given";
    EXPECT_EQ(log.craneGameDefId, info->crane_game_def_id);
    EXPECT_EQ(log.initPosDatas.size(), info->posDatas->size());
    // An assertion, because the lines below index both credits.
    ASSERT_EQ(log.playList.size(), 2u);
    EXPECT_EQ(typesOf(log.playList[0]),
              (std::vector<std::int8_t>{Action::ACTION_START, Action::ACTION_FIRST_CRANE_ARM,
                                        Action::ACTION_USE_ITEM, Action::ACTION_GET_OBJ,
                                        Action::ACTION_1PLAY_END}));
    EXPECT_EQ(typesOf(log.playList[1]),
              (std::vector<std::int8_t>{Action::ACTION_CONTINUE, Action::ACTION_USE_ITEM,
                                        Action::ACTION_USE_ITEM_END, Action::ACTION_RESUME}));

    // Index 2 is the item's use, after the start and the first arm values at index 1. The two fall
    // times have to differ, or the power would merely repeat the arm's normal values.
    const auto& power = *log.playList[0].actionList[2].itemEffect;
    EXPECT_EQ(power.itemId, 1);
    ASSERT_TRUE(power.isArmPower());
    EXPECT_NE(power.armState->fallTime, log.playList[0].actionList[1].armState->fallTime)
        << "the power's own arm values";
    EXPECT_EQ(log.playList[0].actionList[3].posDatas.front()->mid, 1);
    const auto& dropped = *log.playList[1].actionList[1].itemEffect;
    EXPECT_EQ(dropped.effectType, CraneItemEffect4PlayLog::EFFECT_BOMB);
    // The bomb's model id was given in the answer to the item request, and the log has to name the
    // same one, so that a replay moves the right body.
    EXPECT_EQ(dropped.bombModelId, bomb.element(1).recordAs<CraneItemEffectBomb>()->modelId);
}

}  // namespace
}  // namespace zubrix
