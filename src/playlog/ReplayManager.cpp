/*
 * Turns a log into a list of poses for each body and moves a cursor along each list as the replay
 * is stepped. The constructor reads the whole log once and also notes each credit's start time,
 * its arm states and the pose index at which each body begins it. Steps run through showAction(),
 * which moves cursors and bodies, and showOnly(), which tells the view; jumps first put every body
 * at the credit's start. Stepping back undoes lastAction, so that pointer has to name the action
 * shown last.
 */
#include "playlog/ReplayManager.h"

#include <array>
#include <utility>

#include "data/compati/record/CraneObjPosData.h"
#include "data/compati/record/CraneObjPosDataSimple.h"
#include "phys/CranePlayLogData.h"
#include "platform/physics/Body.h"
#include "playlog/ReplayView.h"

namespace zubrix {
namespace {

using Action = PlayLogAction;

// The constructor stores poses by this test and showAction() moves cursors by it in both
// directions. The two have to agree, or the cursors would drift from the stored poses.
bool hasPositions(std::int8_t type) {
    return type == Action::ACTION_OBJ_MOVE || type == Action::ACTION_POS_RESET ||
           type == Action::ACTION_GET_OBJ || type == Action::ACTION_OBJ_MOVE2;
}

bool isArmPowerUse(const Action& action) {
    return action.type == Action::ACTION_USE_ITEM && action.itemEffect && action.itemEffect->isArmPower();
}

// The name that the panel shows for each action type, by type.
const char* nameOf(std::int8_t type) {
    // The index is the type's number: 3 and 12 both read "OBJ_MOVE", while 0, negative numbers and
    // 13 or more give an empty text.
    static constexpr std::array<const char*, 13> NAMES{
        "",          "START",    "RESUME",       "OBJ_MOVE",        "CRANE_DOWN", "1PLAY_END", "CONTINUE",
        "POS_RESET", "USE_ITEM", "USE_ITEM_END", "FIRST_CRANE_ARM", "GET_OBJ",    "OBJ_MOVE"};
    return type > 0 && static_cast<std::size_t>(type) < NAMES.size() ? NAMES[static_cast<std::size_t>(type)]
                                                                     : "";
}

}  // namespace

// The play list is copied, so pointers to actions, such as lastAction, point into this manager's
// own list and do not depend on `log` after construction.
ReplayManager::ReplayManager(ReplayView& view, const CranePlayLogData& log)
    : view(view), playList(log.playList) {
    for (const auto& record : log.initPosDatas) {
        if (!record) continue;
        auto& info = objInfos[record->mid];
        // The first start record of a model id wins; a repeated one is passed over. From here on
        // an entry of objInfos has at least one pose, which the size() - 1 below and front() in
        // registerBody() rely on.
        if (!info.positions.empty()) continue;
        info.positions.push_back({record->x, record->y, record->rot});
        info.firstPositions.push_back(0);
    }
    startTimes.assign(playList.size(), 0);
    for (std::size_t play = 0; play < playList.size(); ++play) {
        const auto& credit = playList[play].actionList;
        if (play > 0) {
            // Runs before the credit's own poses are added, so the last pose so far is where the
            // credit starts. A body with its start pose and two moves in credit 0 has three poses,
            // and credit 1 starts at index 2.
            for (auto& [modelId, info] : objInfos) info.firstPositions.push_back(info.positions.size() - 1);
            // A credit that the log does not open with a continue starts with its first action.
            startTimes[play] = credit.empty() ? startTimes[play - 1] : credit.front().timeMs;
        }
        const auto armsOfPlay = [this, play]() -> std::vector<CraneArmState>& {
            // Grows only as far as the last credit with arm values, so the list can be shorter
            // than playList; armOf() checks for that.
            if (armStates.size() <= play) armStates.resize(play + 1);
            return armStates[play];
        };
        for (const auto& action : credit) {
            if (hasPositions(action.type)) {
                for (const auto& pose : action.posDatas) {
                    const auto found = pose ? objInfos.find(pose->mid) : objInfos.end();
                    if (found != objInfos.end())
                        found->second.positions.push_back({pose->x, pose->y, pose->rot});
                }
            } else if (action.type == Action::ACTION_CONTINUE ||
                       action.type == Action::ACTION_FIRST_CRANE_ARM) {
                // The time of a continue replaces the one taken from the credit's first action.
                // Credit 0 stays at 0.
                if (action.type == Action::ACTION_CONTINUE && play > 0) startTimes[play] = action.timeMs;
                if (action.armState) armsOfPlay().push_back(*action.armState);
            } else if (action.type == Action::ACTION_USE_ITEM && action.itemEffect) {
                const auto& effect = *action.itemEffect;
                // The first use of a bomb's model id brings it into the log; using the same id
                // again adds no second entry.
                if (effect.effectType == CraneItemEffect4PlayLog::EFFECT_BOMB &&
                    !objInfos.contains(effect.bombModelId)) {
                    auto& bomb = objInfos[effect.bombModelId];
                    // A pose of zeros holds index 0 until registerBody() writes the scene's pose
                    // over it.
                    bomb.positions.push_back({});
                    bomb.enterPlay = play;
                    // Entry 0 belongs to enterPlay, not to credit 0: for a bomb used in credit 2,
                    // credit 3 is entry 1, as firstPositionOf() counts.
                    bomb.firstPositions.push_back(0);
                    bombs.push_back(effect.bombModelId);
                } else if (effect.isArmPower()) {
                    armsOfPlay().push_back(*effect.armState);
                }
            }
        }
    }
}

// Replaces only the first pose; the later ones stay as the log has them. A null body is ignored,
// and registering an id again replaces its body.
void ReplayManager::registerBody(std::int32_t modelId, const Ref<physics::Body>& body) {
    if (!body) return;
    bodies[modelId] = body;
    // The scene builds the field from the start records its own way (the crane's arms beside its core, a
    // bomb at the crane), so its pose is the true start.
    if (const auto found = objInfos.find(modelId); found != objInfos.end())
        found->second.positions.front() = {body->position().x, body->position().y, body->rotation()};
}

void ReplayManager::generateOtherObj() {
    for (const auto modelId : bombs) view.generateReplayBomb(modelId);
}

// Returns a reference even for an empty log, by way of one shared empty list.
const std::vector<PlayLogAction>& ReplayManager::actions() const {
    static const std::vector<PlayLogAction> none;
    return playIndex < playList.size() ? playList[playIndex].actionList : none;
}

const PlayLogAction* ReplayManager::getCurrentAction() const {
    const auto& list = actions();
    return actionIndex < list.size() ? &list[actionIndex] : nullptr;
}

const ReplayObjInfo* ReplayManager::objInfo(std::int32_t modelId) const {
    const auto found = objInfos.find(modelId);
    return found == objInfos.end() ? nullptr : &found->second;
}

// Adding 1 to the index, rather than taking 1 from the size, keeps an empty credit from wrapping
// around; such a credit goes straight on to the next one.
void ReplayManager::next() {
    if (actionIndex + 1 < actions().size()) {
        ++actionIndex;
        showAction(actions()[actionIndex], true);
    } else {
        nextPlay(true);
    }
}

void ReplayManager::back() {
    if (actionIndex > 0 && actionIndex < actions().size()) {
        --actionIndex;
        showAction(actions()[actionIndex], false);
    } else {
        backPlay(true);
    }
}

// A single step leaves the bodies where the last credit's actions put them. A jump has to set the
// cursors to the credit's start before showAction() moves them on by the first action.
void ReplayManager::nextPlay(bool oneStep) {
    if (playIndex + 1 >= playList.size()) return;
    changePlay(playIndex + 1, true);
    if (!oneStep) putAtPlayStart(playIndex);
    if (const auto* action = getCurrentAction()) showAction(*action, true);
}

void ReplayManager::backPlay(bool oneStep) {
    if (oneStep) {
        if (playIndex == 0) return;
        // changePlay() leaves lastAction alone, so showAction() can still undo the action of the
        // credit being left.
        changePlay(playIndex - 1, false);
        if (const auto* action = getCurrentAction()) showAction(*action, false);
        return;
    }
    std::size_t target = playIndex;
    // From action 3 of credit 2 the target is credit 2 itself; from its action 0 it is credit 1.
    if (actionIndex == 0) {
        if (playIndex == 0) return;
        target = playIndex - 1;
    }
    changePlay(target, true);
    putAtPlayStart(target);
    if (const auto* action = getCurrentAction()) showOnly(*action);
}

// Changes the indexes and the panel only: no body moves and lastAction stays, so the callers place
// the bodies and show the action. Entered from behind, a credit of five actions starts at index 4;
// an empty one at 0.
void ReplayManager::changePlay(std::size_t index, bool first) {
    if (index >= playList.size()) return;
    playIndex = index;
    const auto count = playList[index].actionList.size();
    actionIndex = first || count == 0 ? 0 : count - 1;
    view.setPlayNum(static_cast<int>(index) + 1);
    view.setArmState(armOf(index, first));
    view.setUsingItem(0);
}

void ReplayManager::toFirstCraneArmPhase() {
    if (playList.empty()) return;
    changePlay(0, true);
    putAtPlayStart(0);
    lastAction = nullptr;
    // Stops short of the credit's last action, so next() cannot cross into credit 1. Without a
    // FIRST_CRANE_ARM after the first action, the replay is left on the credit's last action.
    while (playIndex == 0 && actionIndex + 1 < actions().size()) {
        next();
        if (lastAction && lastAction->type == Action::ACTION_FIRST_CRANE_ARM) break;
    }
}

// Going back first undoes lastAction and then shows the earlier action; going forward shows the
// action and then applies its poses. A body named twice in one action has two stored poses, and
// its cursor moves twice each way.
void ReplayManager::showAction(const PlayLogAction& action, bool forward) {
    if (!forward && lastAction) {
        if (hasPositions(lastAction->type)) {
            for (const auto& pose : lastAction->posDatas) {
                const auto found = pose ? objInfos.find(pose->mid) : objInfos.end();
                if (found == objInfos.end()) continue;
                auto& info = found->second;
                if (info.cursor > 0) --info.cursor;
                put(pose->mid, info.positions[info.cursor]);
            }
        }
        if (isArmPowerUse(*lastAction)) {
            view.setArmState(armOf(playIndex, true));
            view.setUsingItem(0);
        }
    }
    showOnly(action);
    if (forward && hasPositions(action.type)) {
        for (const auto& pose : action.posDatas) {
            const auto found = pose ? objInfos.find(pose->mid) : objInfos.end();
            if (found == objInfos.end()) continue;
            auto& info = found->second;
            if (info.cursor + 1 < info.positions.size()) ++info.cursor;
            put(pose->mid, info.positions[info.cursor]);
        }
    }
}

// The move number is hidden first, so it shows only for OBJ_MOVE2. The address of `action` is
// kept, so it has to be an element of playList and not a temporary.
void ReplayManager::showOnly(const PlayLogAction& action) {
    view.setTime(action.timeMs, startTimeOf(playIndex));
    view.updateObjMoveSequenece(-1);
    view.updateInfo(nameOf(action.type));
    if (action.type == Action::ACTION_USE_ITEM && action.itemEffect) {
        view.setUsingItem(action.itemEffect->itemId);
        if (action.itemEffect->isArmPower()) view.setArmState(action.itemEffect->armState);
    } else if (action.type == Action::ACTION_USE_ITEM_END) {
        view.setUsingItem(0);
    } else if (action.type == Action::ACTION_FIRST_CRANE_ARM) {
        view.setArmState(action.armState);
    } else if (action.type == Action::ACTION_OBJ_MOVE2) {
        view.updateObjMoveSequenece(action.objMoveSequence);
    }
    lastAction = &action;
}

void ReplayManager::putAtPlayStart(std::size_t play) {
    for (auto& [modelId, info] : objInfos) {
        info.cursor = std::min(info.firstPositionOf(play), info.positions.size() - 1);
        put(modelId, info.positions[info.cursor]);
    }
}

// A model id without a body is skipped here, after its cursor has moved, so the cursors do not
// depend on which bodies are registered.
void ReplayManager::put(std::int32_t modelId, const ReplayPosData& pose) {
    const auto found = bodies.find(modelId);
    if (found == bodies.end()) return;
    // The rotation first: a body turns about its centroid, which would move a position set before it.
    found->second->setRotation(pose.rot);
    found->second->setPosition({pose.x, pose.y});
}

// The first or last arm state recorded in the credit; none when it has no arm values.
std::optional<CraneArmState> ReplayManager::armOf(std::size_t play, bool first) const {
    if (play >= armStates.size() || armStates[play].empty()) return std::nullopt;
    return first ? armStates[play].front() : armStates[play].back();
}

std::int32_t ReplayManager::startTimeOf(std::size_t play) const {
    return play < startTimes.size() ? startTimes[play] : 0;
}

}  // namespace zubrix
