#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "phys/CraneArmState.h"
#include "phys/PlayLog.h"
#include "platform/core/Object.h"
#include "playlog/ReplayObjInfo.h"

namespace zubrix {

namespace physics {
class Body;
}  // namespace physics

class CranePlayLogData;
class ReplayView;

// Steps through a play log, one action or one credit at a time, forwards and backwards, putting the bodies
// where the log says and telling the view what to show. Nothing is simulated: a body is only placed.
//
// What a caller can rely on:
// - It starts on the first action of the first credit, with nothing shown; next() shows the second.
// - Stepping past either end of the log changes nothing.
// - A step forward and the step back put every body that the action moved back where it stood.
// - Position records of a model id that the log never introduced (by the start positions or a bomb's use),
//   and model ids that have no body, are passed over.
// - A bomb's poses count from the credit in which it is used; before it, it stands at its first pose.
class ReplayManager {
public:
    // `view` outlives the manager. Builds every body's poses at once.
    ReplayManager(ReplayView& view, const CranePlayLogData& log);

    // The body of a model id, as the scene creates it; the pose that the scene gave it is its first.
    void registerBody(std::int32_t modelId, const Ref<physics::Body>& body);
    // Asks the view for each bomb of the log, in order.
    void generateOtherObj();

    void next();
    void back();
    // With oneStep the crossing of next() and back(); otherwise a jump to the start of the next credit, or
    // to the start of this one (of the previous one from its first action).
    void nextPlay(bool oneStep = false);
    void backPlay(bool oneStep = false);
    // Makes a credit current from its first action (first) or its last.
    void changePlay(std::size_t playIndex, bool first);
    // Null for a credit without actions.
    const PlayLogAction* getCurrentAction() const;
    // Back to the start, then on to right after the first credit's arm values.
    void toFirstCraneArmPhase();

    std::size_t currentPlay() const { return playIndex; }
    std::size_t currentActionIndex() const { return actionIndex; }
    const std::vector<std::int32_t>& playStartTimes() const { return startTimes; }
    const std::vector<std::int32_t>& bombModelIds() const { return bombs; }
    const ReplayObjInfo* objInfo(std::int32_t modelId) const;

private:
    const std::vector<PlayLogAction>& actions() const;
    void showAction(const PlayLogAction& action, bool forward);
    // Shows the action without moving or restoring anything.
    void showOnly(const PlayLogAction& action);
    void putAtPlayStart(std::size_t play);
    void put(std::int32_t modelId, const ReplayPosData& pose);
    std::optional<CraneArmState> armOf(std::size_t play, bool first) const;
    std::int32_t startTimeOf(std::size_t play) const;

    ReplayView& view;
    std::vector<PlayLog> playList;
    std::size_t playIndex = 0;
    std::size_t actionIndex = 0;
    std::vector<std::int32_t> startTimes;
    const PlayLogAction* lastAction = nullptr;
    std::map<std::int32_t, Ref<physics::Body>> bodies;
    std::map<std::int32_t, ReplayObjInfo> objInfos;
    std::vector<std::vector<CraneArmState>> armStates;
    std::vector<std::int32_t> bombs;
};

}  // namespace zubrix
