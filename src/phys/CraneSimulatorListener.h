#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/AlphaView.h"

namespace zubrix {

namespace physics {
class Body;
}  // namespace physics

struct CraneGameDef;
struct CraneObjPosDef;
struct CraneItemEffectBombExpDef;
struct CraneItemEffectQuake;
struct ServicePrize;
class FieldObject;

// What the crane simulation needs of the scene that plays it: its settings, its clocks, its pictures and
// displays, and the calls by which it reports the stages of a play. The scene draws what the simulation only
// names (animations, pictures, sounds); a test stands in for it with no display at all.
class CraneSimulatorListener {
public:
    virtual ~CraneSimulatorListener() = default;

    // Settings of the play.
    virtual bool isServerMode() const = 0;
    virtual bool isPracticeMode() const { return false; }
    // The top of the play field, and the height of the display stage, in design points.
    virtual double gameOffY() const = 0;
    virtual double stageHeight() const = 0;
    virtual Ref<CraneGameDef> getCraneGameDef() const = 0;
    virtual Ref<CraneObjPosDef> getPosDef() const = 0;
    virtual std::int32_t generateModelId4LocalPlay() = 0;
    // The number of good roulette slots that the crane game's win table gives for this credit.
    virtual int rouletteGoodNum() const = 0;
    // The explosion of a bomb whose effect names none.
    virtual std::vector<Ref<CraneItemEffectBombExpDef>> defaultBombExplosion() const = 0;
    // The alpha of a picture of the loaded atlases ("crane0@crane_L", "object0@ob_3", ...); none when the
    // atlas lacks it. The view stays valid until the scene ends.
    virtual std::optional<physics::AlphaView> picture(const std::string& name) const = 0;
    // Whether the scene is uploading positions at this moment.
    virtual bool sendingObjData() const { return false; }

    // The game clock in milliseconds, which follows the time scale and stands still in the background.
    virtual std::int32_t now() const = 0;
    // Calls `callback` after `seconds` of game time. The simulation binds every callback to its owner.
    virtual void delayedCall(double seconds, std::function<void()> callback) = 0;

    // Displays and sounds. An animation whose name holds "loop" loops; `completed` runs at each completion.
    virtual void playEffect(const std::string& sound) = 0;
    virtual void playCraneAnimation(const std::string& name, std::function<void()> completed) = 0;
    virtual void playRouletteAnimation(const std::string& name, std::function<void()> completed) = 0;
    virtual void setRouletteVisible(bool visible) = 0;
    // The bomb's model, which leaves the field at bombDisposed: after the explosion, or when the bomb is
    // replaced or the world ends. That call may come twice for one bomb.
    virtual void playBombAnimation(const std::string& name, std::function<void()> completed) = 0;
    virtual void bombDisposed() {}
    virtual void setRoulettePicture(const std::string& slot, const std::string& attachment,
                                    const std::string& picture) = 0;
    // The burst on a roulette slot as it lights.
    virtual void showRouletteBurst(int slot) = 0;
    virtual void shakeField(const CraneItemEffectQuake& quake) = 0;
    // Loads the picture of a prize (none in a play without prize records) and calls `ready`, at once when it
    // is cached; the prize's bodies are made then.
    virtual void loadPrizePicture(const ServicePrize* prize, std::int32_t prizeType,
                                  std::function<void()> ready) = 0;

    // Reports of the play.
    virtual void registerBody(const Ref<physics::Body>& body) = 0;
    virtual void setupedMainPrize(const Ref<FieldObject>& prize) = 0;
    virtual void stoppedRoulette() = 0;
    // An object left the claw's bottom sensor during a catch. The scene acts on the first of a credit, and
    // then calls prizeDropped of the crane.
    virtual void droppedPrize() = 0;
    virtual void finishedCraneUp() = 0;
    virtual void startWaitText() = 0;
    virtual void anyGot() = 0;
    // The end of every open phase of the crane.
    virtual void finishedPlay() = 0;
    virtual void itemEffectFinished(bool waitForRest) = 0;
    virtual void recordMoveObj(const std::vector<Ref<physics::Body>>& awakeBodies) = 0;
};

}  // namespace zubrix
