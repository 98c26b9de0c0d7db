#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/core/Object.h"

namespace zubrix {

class CraneObject;

// The ring of eight slots on the crane. Before a credit some slots light as good; while the crane descends a
// marker runs round the ring, and when the catch begins it stops on a slot that shows the credit's result,
// which then decides how the crane holds what it grips.
//
// The result is the server's in a play that it runs, else drawn from the shared generator. Marker moves count
// world steps; the lighting, the stop effect and the bursts follow the game-time scheduler, and what is
// scheduled does nothing once the roulette is disposed.
class RouletteObject : public Object {
public:
    static constexpr int SLOT_NUM = 8;
    static constexpr int SLOT_NONE = 0;
    static constexpr int SLOT_GOOD = 1;
    static constexpr unsigned ROULETTE_STATE_START = 0;
    static constexpr unsigned ROULETTE_STATE_STOPPING = 1;
    static constexpr int WIN_FALL_TIME = 150;
    static constexpr int NORMAL_FALL_TIME = 100;
    static constexpr unsigned SPIN_INTERVAL = 2;
    static constexpr unsigned STOPPING_INTERVAL = 4;
    static constexpr double LIGHT_INTERVAL_SECONDS = 0.25;
    static constexpr double BURST_SECONDS = 0.1;
    static constexpr double STOP_EFFECT_SECONDS = 0.5;

    explicit RouletteObject(CraneObject& crane);

    void update();
    void rouletteStart();
    void rouletteStop();
    // Relights for a credit with `goodNum` good slots; `ultra` gives them the great look.
    void rouletteSetting(int goodNum, bool ultra);
    // 0 lose, 1 win, 2 great win; any other value keeps the last.
    void setWinState(int winState);
    void setVisible(bool visible);

    int slotStatus(int slot) const { return slotsStatus[static_cast<std::size_t>(slot)]; }
    int markerSlot() const { return static_cast<int>(lightNum % SLOT_NUM); }
    bool isMoving() const { return isMovingRoulette; }
    unsigned goalSlot() const { return goalSlotNum; }
    bool isBingoState() const { return isBingo; }
    bool isSuperBingoState() const { return isSuperBingo; }

protected:
    void init() override;
    void onDispose() override;

private:
    void lightOn(int slot);
    void lightOff(int slot);
    void setGoodSlots(bool ultra);
    void lightSlot(int slot, int order, bool ultra);
    void stopEffect();

    CraneObject* crane;
    std::array<int, SLOT_NUM> slotsStatus{};
    std::uint32_t lightNum = 0;
    std::uint32_t goodNum = 0;
    std::uint32_t spCount = 0;
    unsigned rouletteState = ROULETTE_STATE_START;
    bool isMovingRoulette = false;
    unsigned goalSlotNum = 0;
    unsigned goalSlotThroughCount = 0;
    bool isBingo = false;
    bool isSuperBingo = false;
    unsigned confirmSlot = 0;
    // Tells a relight's and a stop's completions from those of earlier ones.
    unsigned generation = 0;
};

}  // namespace zubrix
