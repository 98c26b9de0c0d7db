#include <cmath>

#include <gtest/gtest.h>

#include "CraneCreditFixture.h"
#include "data/compati/CompatibleDataIO.h"
#include "data/compati/WireSide.h"
#include "data/compati/ZubrixConstants.h"
#include "data/compati/record/CraneObjPosData.h"
#include "data/compati/record/CranePlayStartInfo.h"
#include "devserver/Script.h"
#include "devserver/State.h"

namespace zubrix {
namespace {

using States = CranePlayInfo;

class PositionUploadTest : public CraneCreditFixture {
protected:
    // The play's record as the server keeps it.
    Ref<CranePlayStartInfo> serverRecord() const {
        const auto play = server->state().runningPlay(accountId());
        if (!play || play->detail.empty()) return nullptr;
        return CompatibleDataIO::read(play->detail, WireSide::Client)
            .element(0)
            .recordOf<CranePlayStartInfo>();
    }
};

// The poses of the moving prizes reach the server while a credit runs, and a scene that resumes the play
// numbers its snapshots on from the server's, so that the server takes them.
TEST_F(PositionUploadTest, ThePosesReachTheServerAndAResumedSceneNumbersOn) {
    server->script().setForcedRoulette(false);
    enterFirstCredit();
    descend();
    waitForState(States::STATE_WAIT_CONTINUE, 120000);
    const auto record = serverRecord();
    ASSERT_TRUE(record);
    const auto uploaded = record->sequenceObjMove;
    EXPECT_GT(uploaded, 0);
    // Each prize stands on the server where it stood in the client's last snapshot of it.
    for (const auto& spot : *record->posDatas) {
        if (spot->type != ZubrixConstants::OBJ_TYPE_PRIZE) continue;
        for (const auto& object : crane->getSimulator()->getFieldObjects()) {
            const auto* info = std::any_cast<BodyInfo>(&object->getBody()->userData());
            if (!info || info->modelId != spot->mid) continue;
            const auto at = object->getBody()->position();
            EXPECT_LT(std::hypot(at.x - spot->x, at.y - spot->y), 20) << "prize " << int(spot->mid);
        }
    }

    restartAndResume();
    waitForState(States::STATE_WAIT_CONTINUE);
    tapIn("spriteContinue", "btnYes");
    waitForState(States::STATE_PLAYING);
    descend();
    ASSERT_TRUE(app->waitUntil(
        [&] {
            const auto now = serverRecord();
            return now && now->sequenceObjMove > uploaded;
        },
        "snapshots the server takes"));
}

}  // namespace
}  // namespace zubrix
