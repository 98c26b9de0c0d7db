#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "phys/CraneSimulator.h"
#include "phys/CraneSimulatorListener.h"
#include "platform/core/Bytes.h"
#include "platform/physics/Polygon.h"

namespace zubrix {

struct CraneGameDef;
struct CraneObjPosData;

// A scene without a display for the crane world: a game clock that tests advance, the delayed calls on it,
// pictures drawn from outlines in the shapes that the crane needs, and a record of what the world reported.
// Animations that do not loop complete half a second of game time after they start.
class CraneTestScene : public CraneSimulatorListener {
public:
    static constexpr double ANIMATION_SECONDS = 0.5;

    CraneTestScene();
    ~CraneTestScene() override;

    // The machine as it ships instead of the drawn stand-ins: every picture of the packaged atlases "crane0",
    // "object0" and the stage's slope, and the crane game and start layout of the packaged setting file.
    // Outlines are kept by picture name for the run, and the stand-ins share the names, so this starts the
    // services afresh, and so does the end of this scene.
    void useShippedArt(int stage);
    // Prize records as the server lays the start layout out: each prize at a point of its range, with its
    // rotation, scale and appearance step; `spread` from 0 to 1 picks the point.
    std::vector<Ref<CraneObjPosData>> shippedPrizeRecords(const std::function<double()>& spread) const;

    // The field of a shipped stage (1 to 3), with a slope that keeps the pile off the goal; no objects.
    Ref<CraneSimulator> buildWorld(bool serverMode, int stage = 1);
    // Runs frames of 16 ms of game time, with the delayed calls that fall due, until `done` holds or `ms`
    // pass. Returns whether `done` came.
    bool runUntil(const std::function<bool()>& done, int ms);
    void run(int ms) {
        runUntil([] { return false; }, ms);
    }
    // Plays one credit from the controllable crane: moves it to `x`, descends, and runs to the end of the
    // open phase. False when the crane did not come back controllable.
    bool playCredit(double x, int maxMs = 60000);

    void addPicture(const std::string& name, int width, int height,
                    const std::vector<physics::Polygon>& opaque);

    // CraneSimulatorListener
    bool isServerMode() const override { return serverMode; }
    double gameOffY() const override { return 90; }
    double stageHeight() const override { return 960; }
    Ref<CraneGameDef> getCraneGameDef() const override { return gameDef; }
    Ref<CraneObjPosDef> getPosDef() const override { return posDef; }
    std::int32_t generateModelId4LocalPlay() override { return ++lastModelId; }
    int rouletteGoodNum() const override { return goodNum; }
    std::vector<Ref<CraneItemEffectBombExpDef>> defaultBombExplosion() const override {
        return bombExplosion;
    }
    std::optional<physics::AlphaView> picture(const std::string& name) const override;
    std::int32_t now() const override { return clock; }
    void delayedCall(double seconds, std::function<void()> callback) override;
    void playEffect(const std::string& sound) override { sounds.push_back(sound); }
    void playCraneAnimation(const std::string& name, std::function<void()> completed) override;
    void playRouletteAnimation(const std::string& name, std::function<void()> completed) override;
    void playBombAnimation(const std::string& name, std::function<void()> completed) override;
    void setRouletteVisible(bool visible) override { rouletteVisible = visible; }
    void setRoulettePicture(const std::string& slot, const std::string&, const std::string& name) override {
        roulettePictures[slot] = name;
    }
    void showRouletteBurst(int) override {}
    void shakeField(const CraneItemEffectQuake&) override { ++shakes; }
    void loadPrizePicture(const ServicePrize*, std::int32_t, std::function<void()> ready) override;
    void registerBody(const Ref<physics::Body>& body) override { registered.push_back(body); }
    void setupedMainPrize(const Ref<FieldObject>&) override { ++mainPrizes; }
    void stoppedRoulette() override { ++rouletteStops; }
    void droppedPrize() override;
    void finishedCraneUp() override { ++liftsFinished; }
    void startWaitText() override {}
    void anyGot() override { ++gotReports; }
    void finishedPlay() override { ++playsFinished; }
    void itemEffectFinished(bool) override { ++itemEffectsFinished; }
    void recordMoveObj(const std::vector<Ref<physics::Body>>&) override {
        snapshotSteps.push_back(simulator->getStepCount());
    }

    // Called after each frame's update.
    std::function<void()> onFrame;
    bool serverMode = false;
    Ref<CraneGameDef> gameDef;
    Ref<CraneObjPosDef> posDef;
    Ref<CraneSimulator> simulator;
    int goodNum = 3;
    std::int32_t lastModelId = 0;
    std::int32_t clock = 1000;
    std::vector<Ref<CraneItemEffectBombExpDef>> bombExplosion;
    // Late prize pictures: when set, loadPrizePicture keeps the callbacks here instead of calling them.
    bool holdPrizePictures = false;
    std::vector<std::function<void()>> heldPrizePictures;

    std::vector<std::string> sounds;
    std::vector<std::string> craneAnimations;
    std::map<std::string, std::string> roulettePictures;
    std::vector<Ref<physics::Body>> registered;
    std::vector<std::int32_t> snapshotSteps;
    bool rouletteVisible = true;
    bool droppedThisCredit = false;
    int shakes = 0;
    int mainPrizes = 0;
    int rouletteStops = 0;
    int drops = 0;
    int liftsFinished = 0;
    int gotReports = 0;
    int playsFinished = 0;
    int itemEffectsFinished = 0;

private:
    struct Picture {
        int width;
        int height;
        Bytes alpha;
    };
    struct Pending {
        std::int32_t due;
        std::uint64_t order;
        std::function<void()> callback;
    };
    void runDue();

    std::map<std::string, Picture> pictures;
    bool shipped = false;
    std::vector<Pending> pending;
    std::uint64_t nextOrder = 0;
};

// The placement record of one prize.
Ref<CraneObjPosData> prizeRecord(double x, double y, std::int8_t mid, double scale = 0.8, int appearTime = 0);

}  // namespace zubrix
