/*
 * Steps a replay manager through a small log made by hand and checks the positions of its bodies
 * and the values it shows. The manager reads the log, moves the physics bodies registered under
 * their model ids and reports to a view, here a stand that keeps the last values. Steps forward
 * apply an action, steps back undo it, and jumps go to the start of a credit. The expected numbers
 * all come from threeCredits(), so a change there has to be followed through the tests.
 */
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/compati/record/CraneObjPosData.h"
#include "data/compati/record/CraneObjPosDataSimple.h"
#include "phys/CranePlayLogData.h"
#include "platform/physics/Body.h"
#include "playlog/CraneGame4LogCheck.h"
#include "playlog/ReplayManager.h"
#include "playlog/ReplayView.h"

namespace zubrix {
namespace {

using Action = PlayLogAction;

// Keeps what the stepping showed last.
struct Shown : ReplayView {
    void updateInfo(const std::string& text) override { info = text; }
    void setPlayNum(int n) override { playNum = n; }
    void setTime(std::int32_t total, std::int32_t start) override {
        totalMs = total;
        startMs = start;
    }
    void setArmState(const std::optional<CraneArmState>& state) override { arm = state; }
    void setUsingItem(std::int32_t id) override { item = id; }
    // The parameter hides the field of the same name, hence the explicit this.
    void updateObjMoveSequenece(std::int32_t sequence) override { this->sequence = sequence; }
    void generateReplayBomb(std::int32_t modelId) override { bombs.push_back(modelId); }

    std::string info;
    int playNum = 0;
    // The value -1 does not occur as a time in these logs, so it tells "nothing shown yet" from a
    // shown zero.
    std::int32_t totalMs = -1;
    std::int32_t startMs = -1;
    std::optional<CraneArmState> arm;
    std::int32_t item = -1;
    std::int32_t sequence = -1;
    // Collects the requests where the other fields keep the last value, so both the order and a
    // repeated request can be seen.
    std::vector<std::int32_t> bombs;
};

CraneArmState arm(std::int8_t win, std::int32_t fall) {
    CraneArmState state;
    state.rouletteWinState = win;
    state.fallTime = fall;
    return state;
}

Action plain(std::int32_t timeMs, std::int8_t type) {
    Action action;
    action.timeMs = timeMs;
    action.type = type;
    return action;
}

Action withArm(std::int32_t timeMs, std::int8_t type, CraneArmState state) {
    auto action = plain(timeMs, type);
    action.armState = state;
    return action;
}

Action move(std::int32_t timeMs, std::int32_t sequence, std::vector<std::tuple<int, double, double>> poses) {
    auto action = plain(timeMs, Action::ACTION_OBJ_MOVE2);
    action.objMoveSequence = sequence;
    for (const auto& [mid, x, y] : poses) {
        auto pose = std::make_shared<CraneObjPosDataSimple>();
        pose->mid = static_cast<std::int8_t>(mid);
        pose->x = x;
        pose->y = y;
        // The rotation follows from x, so that a pose needs no fourth number: x = 110 gives 0.11.
        pose->rot = x / 1000;
        action.posDatas.push_back(pose);
    }
    return action;
}

Action item(std::int32_t timeMs, std::int32_t itemId, std::int8_t effect, std::optional<CraneArmState> power,
            std::int8_t bomb = 0) {
    auto action = plain(timeMs, Action::ACTION_USE_ITEM);
    // Creates the effect in place. Actions made without this have none, and power stays empty for
    // an item that does not change the arm.
    auto& use = action.itemEffect.emplace();
    use.itemId = itemId;
    use.effectType = effect;
    use.armState = power;
    use.bombModelId = bomb;
    return action;
}

Ref<CraneObjPosData> spot(int mid, double x, double y) {
    auto record = std::make_shared<CraneObjPosData>();
    record->mid = static_cast<std::int8_t>(mid);
    record->type = 1;
    record->x = x;
    record->y = y;
    return record;
}

// Three credits of a prize (11) and an obstacle (21): the second uses arm power, the third drops bomb 90.
CranePlayLogData threeCredits() {
    CranePlayLogData log;
    // Bomb 90 is not among the starting places; it is known to the log only through its item.
    log.initPosDatas = {spot(11, 100, 500), spot(21, 300, 520)};
    log.playList.resize(3);
    // Times count in milliseconds from the start of the log. The upload is the third action, so
    // body 11 stands at (100, 500) up to index 1 and at (110, 510) from index 2.
    log.playList[0].actionList = {
        plain(0, Action::ACTION_START), withArm(0, Action::ACTION_FIRST_CRANE_ARM, arm(1, 120)),
        move(5000, 1, {{11, 110, 510}, {21, 310, 530}}), plain(20000, Action::ACTION_1PLAY_END)};
    log.playList[1].actionList = {withArm(61000, Action::ACTION_CONTINUE, arm(1, 130)),
                                  move(62000, 2, {{11, 120, 520}}),
                                  item(63000, 1, CraneItemEffect4PlayLog::EFFECT_ARM_POWER, arm(2, 100000)),
                                  plain(70000, Action::ACTION_USE_ITEM_END)};
    log.playList[2].actionList = {withArm(122500, Action::ACTION_CONTINUE, arm(1, 140)),
                                  item(125000, 3, CraneItemEffect4PlayLog::EFFECT_BOMB, std::nullopt, 90),
                                  // 77 is in no start record nor a bomb: passed over.
                                  move(130000, 3, {{90, 400, 600}, {77, 1, 1}, {11, 130, 530}}),
                                  plain(131000, Action::ACTION_1PLAY_END)};
    return log;
}

class ReplayManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // Bodies 11 and 21 start where the log puts them. Body 90 stands for the bomb that the
        // scene would have made, at a place found nowhere in the log, so that its return there can
        // be recognised.
        for (const auto& [mid, x, y] : {std::tuple{11, 100.0, 500.0}, {21, 300.0, 520.0}, {90, 50.0, 60.0}}) {
            auto body = make<physics::Body>();
            body->setPosition({x, y});
            bodies[mid] = body;
            manager.registerBody(mid, body);
        }
    }

    Point at(int mid) const { return bodies.at(mid)->position(); }
    // Goes forward only. The guard ends the loop for a target that lies behind or does not exist;
    // the log has just 12 actions, so 100 steps are ample.
    void stepTo(std::size_t play, std::size_t action) {
        for (int guard = 0;
             guard < 100 && !(manager.currentPlay() == play && manager.currentActionIndex() == action);
             ++guard)
            manager.next();
    }

    // The order of these members matters: the manager is built from the log and the view, so both
    // have to come before it.
    CranePlayLogData log = threeCredits();
    Shown shown;
    ReplayManager manager{shown, log};
    std::map<int, Ref<physics::Body>> bodies;
};

TEST_F(ReplayManagerTest, TimesCountFromTheLogAndFromTheCreditsContinue) {
    // A credit starts at the time of its first action, which is its continue from the second
    // credit on.
    EXPECT_EQ(manager.playStartTimes(), (std::vector<std::int32_t>{0, 61000, 122500}));
    stepTo(2, 2);
    // The view is given both times and can take the difference: 130000 - 122500 = 7500 ms, which
    // secondsText() below turns into "7.5". Zeros at the end of the fraction are dropped, and so
    // is the point when nothing follows it.
    EXPECT_EQ(shown.totalMs, 130000);
    EXPECT_EQ(shown.startMs, 122500);
    EXPECT_EQ(shown.playNum, 3);
    EXPECT_EQ(shown.info, "OBJ_MOVE");
    EXPECT_EQ(shown.sequence, 3);
    for (const auto& [ms, text] : std::vector<std::pair<std::int64_t, std::string>>{
             {130000, "130"}, {7500, "7.5"}, {12345, "12.345"}, {3000, "3"}, {0, "0"}})
        EXPECT_EQ(CraneGame4LogCheck::secondsText(ms), text) << ms;
}

TEST_F(ReplayManagerTest, StartsOnTheFirstActionAndStopsAtBothEnds) {
    ASSERT_EQ(manager.getCurrentAction()->type, Action::ACTION_START);
    // Going back from the very first action changes nothing and does not call the view either,
    // which is why the time is still -1.
    manager.back();
    EXPECT_EQ(manager.currentPlay(), 0u);
    EXPECT_EQ(manager.currentActionIndex(), 0u);
    EXPECT_EQ(shown.totalMs, -1) << "nothing is shown before the first step";
    manager.next();
    EXPECT_EQ(shown.info, "FIRST_CRANE_ARM");
    EXPECT_EQ(shown.arm->fallTime, 120);

    stepTo(2, 3);
    const auto before = at(11);
    // Neither a step nor a jump goes past the last action of the last credit, and the bodies stay
    // where they are.
    manager.next();
    manager.nextPlay();
    EXPECT_EQ(manager.currentPlay(), 2u);
    EXPECT_EQ(manager.currentActionIndex(), 3u);
    EXPECT_EQ(at(11), before);
}

TEST_F(ReplayManagerTest, AStepBackPutsTheMovedBodiesBackAndCrossesIntoTheCreditBefore) {
    stepTo(0, 1);
    manager.next();
    EXPECT_EQ(at(11), (Point{110, 510}));
    EXPECT_DOUBLE_EQ(bodies.at(11)->rotation(), 0.11);
    EXPECT_EQ(at(21), (Point{310, 530}));
    manager.back();
    EXPECT_EQ(at(11), (Point{100, 500}));
    EXPECT_EQ(at(21), (Point{300, 520}));

    // From the second credit's upload back over its continue into the first credit's end.
    stepTo(1, 1);
    // The first step back undoes this upload and lands on the continue; the second crosses into
    // the first credit and lands on its last action. Body 11 then keeps (110, 510), which that
    // credit's own upload gave it.
    EXPECT_EQ(at(11), (Point{120, 520}));
    manager.back();
    manager.back();
    EXPECT_EQ(manager.currentPlay(), 0u);
    EXPECT_EQ(shown.info, "1PLAY_END");
    EXPECT_EQ(shown.playNum, 1);
    // The action reached carries no arm values itself, so they are looked up from earlier in its
    // credit: 120, from the first crane arm.
    EXPECT_EQ(shown.arm->fallTime, 120) << "the credit's last arm values";
    EXPECT_EQ(at(11), (Point{110, 510}));
}

TEST_F(ReplayManagerTest, ArmPowerShowsItsItemAndValuesUntilSteppedBackOver) {
    stepTo(1, 2);
    EXPECT_EQ(shown.item, 1);
    EXPECT_EQ(shown.arm->fallTime, 100000);
    manager.back();
    // Zero shows that no item is in use, and the arm returns to the 130 that the credit's continue
    // brought.
    EXPECT_EQ(shown.item, 0);
    EXPECT_EQ(shown.arm->fallTime, 130);
    // The credit's last arm values are the power's.
    stepTo(2, 0);
    manager.back();
    EXPECT_EQ(shown.arm->fallTime, 100000);
}

TEST_F(ReplayManagerTest, JumpsPutEveryBodyAtTheStartOfItsCredit) {
    stepTo(2, 2);
    EXPECT_EQ(at(90), (Point{400, 600}));
    // From inside a credit the jump goes to that credit's first action; only a second one reaches
    // the credit before. Body 11 stands at (120, 520), where the second credit left it.
    manager.backPlay();
    EXPECT_EQ(manager.currentPlay(), 2u);
    EXPECT_EQ(manager.currentActionIndex(), 0u);
    EXPECT_EQ(at(11), (Point{120, 520}));
    manager.backPlay();
    EXPECT_EQ(manager.currentPlay(), 1u);
    EXPECT_EQ(shown.info, "CONTINUE");
    EXPECT_EQ(at(11), (Point{110, 510}));
    // The bomb enters in the third credit: before it, it stands where the scene made it.
    EXPECT_EQ(at(90), (Point{50, 60}));
    // Credits are counted from zero here, so 2 is the third, in which the item drops the bomb.
    EXPECT_EQ(manager.objInfo(90)->enterPlay, 2u);

    manager.nextPlay();
    EXPECT_EQ(manager.currentPlay(), 2u);
    EXPECT_EQ(at(11), (Point{120, 520}));

    manager.toFirstCraneArmPhase();
    EXPECT_EQ(manager.currentPlay(), 0u);
    // Index 1 of the first credit is its first crane arm action, before any upload, so the bodies
    // are back at their starting places.
    EXPECT_EQ(manager.currentActionIndex(), 1u);
    EXPECT_EQ(at(11), (Point{100, 500}));
}

TEST_F(ReplayManagerTest, BombsAreAskedForInLogOrderAndUnknownModelIdsArePassedOver) {
    manager.generateOtherObj();
    EXPECT_EQ(shown.bombs, std::vector<std::int32_t>{90});
    EXPECT_EQ(manager.objInfo(77), nullptr);
    // The log moves 90 just once, at 130000, yet it has two positions: the place it stood at
    // before counts as well and is what a step back returns to.
    EXPECT_EQ(manager.objInfo(90)->positions.size(), 2u);
    stepTo(2, 3);
    // The first step back leaves the credit's end and stays on the upload; the second undoes the
    // upload. Body 11 returns to its place from the second credit, as the third had not moved it
    // before.
    manager.back();
    manager.back();
    EXPECT_EQ(at(90), (Point{50, 60}));
    EXPECT_EQ(at(11), (Point{120, 520}));
}

TEST(ReplayManagerLogs, ALogWithoutCreditsOrActionsStepsNowhere) {
    Shown shown;
    CranePlayLogData empty;
    ReplayManager none(shown, empty);
    // With no credit to stand on, the calls have to return without reaching into the empty list.
    none.next();
    none.back();
    none.nextPlay();
    none.backPlay();
    none.toFirstCraneArmPhase();
    EXPECT_EQ(none.getCurrentAction(), nullptr);

    CranePlayLogData hollow;
    // The first credit is left without actions and the second begins at 9000, so a single step has
    // to pass over the hollow credit and take its start time from the one it lands on.
    hollow.playList.resize(2);
    hollow.playList[1].actionList = {plain(9000, Action::ACTION_START)};
    ReplayManager skipping(shown, hollow);
    EXPECT_EQ(skipping.getCurrentAction(), nullptr);
    skipping.next();
    EXPECT_EQ(skipping.currentPlay(), 1u);
    EXPECT_EQ(shown.info, "START");
    EXPECT_EQ(shown.startMs, 9000);
}

}  // namespace
}  // namespace zubrix
