#include <vector>

#include <gtest/gtest.h>

#include "ItemSceneApp.h"
#include "data/compati/record/CraneObjMoveDataC2S.h"
#include "phys/BodyInfo.h"
#include "platform/physics/Body.h"

namespace zubrix {
namespace {

Ref<physics::Body> body(std::int32_t modelId, bool crane, Point at) {
    auto made = make<physics::Body>();
    BodyInfo info;
    info.modelId = modelId;
    info.isCraneBody = crane;
    made->userData() = info;
    made->setPosition(at);
    return made;
}

// The model ids of each pending snapshot, with its sequence and credit number.
struct Snapshot {
    std::vector<std::int32_t> mids;
    std::int32_t sequence;
    std::int32_t playNum;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

std::vector<Snapshot> pending(const CraneGame2d& scene) {
    std::vector<Snapshot> snapshots;
    const auto& moves = scene.pendingMoves();
    if (!moves || !moves->posDatas) return snapshots;
    for (const auto& taken : *moves->posDatas) {
        Snapshot snapshot{{}, taken->sequence, taken->playNum};
        for (const auto& pose : *taken->posDatas) snapshot.mids.push_back(pose->mid);
        snapshots.push_back(snapshot);
    }
    return snapshots;
}

TEST(PositionSnapshots, SendCraneBodiesOnlyOnceTheyMovedAndNumberOnFromThePlay) {
    ItemSceneApp app;
    auto& scene = app.makeScene(40, 0);
    const auto arm = body(100, true, {200, 300});
    const auto prize = body(7, false, {320, 640});
    const auto unnamed = make<physics::Body>();

    // The crane's first sight only stores where it is; a snapshot of nothing else is no snapshot.
    scene.recordMoveObj({arm, unnamed});
    scene.recordMoveObj({});
    EXPECT_TRUE(pending(scene).empty());

    arm->setPosition({200.5, 300});
    scene.recordMoveObj({arm, prize});
    arm->setPosition({200.5, 310});
    scene.recordMoveObj({arm, prize});
    // While a request about the play is out nothing is taken, and the crane's place is not updated.
    scene.checkPhase = CraneGame2d::PHASE_SEND_RESULT;
    arm->setPosition({201, 310});
    scene.recordMoveObj({arm, prize});
    scene.checkPhase = CraneGame2d::PHASE_CHECK_CTRL_BY_ITEM;
    scene.recordMoveObj({arm, prize});

    // Before the first credit the credit number is 1.
    EXPECT_EQ(pending(scene), (std::vector<Snapshot>{{{100, 7}, 41, 1}, {{7}, 42, 1}, {{100, 7}, 43, 1}}));
    const auto& pose = *(*scene.pendingMoves()->posDatas)[0]->posDatas->at(1);
    EXPECT_EQ(pose.x, 320);
    EXPECT_EQ(pose.y, 640);
}

TEST(PositionSnapshots, AreTakenOnlyInThePhasesWithNoRequestOut) {
    ItemSceneApp app;
    auto& scene = app.makeScene(0, 3);
    const auto prize = body(7, false, {320, 640});
    std::vector<int> taken;
    for (int phase = CraneGame2d::PHASE_CHECK_NONE; phase <= CraneGame2d::PHASE_CHECK_CTRL_BY_ITEM; ++phase) {
        scene.checkPhase = phase;
        const auto before = pending(scene).size();
        scene.recordMoveObj({prize});
        if (pending(scene).size() > before) taken.push_back(phase);
    }
    EXPECT_EQ(taken, (std::vector<int>{0, 1, 2, 6, 8, 9, 10, 11}));
    EXPECT_EQ(pending(scene).back().playNum, 3);
}

}  // namespace
}  // namespace zubrix
