/*
 * Runs the ring through one credit: rouletteSetting draws and lights the good slots, rouletteStart
 * sets the marker moving, rouletteStop fixes the result and a goal slot, and update steps the
 * marker until it gets there. After a short delay stopEffect passes the result to the crane and,
 * once an animation ends, starts the catch. Delayed steps up to stopEffect remember the generation
 * they were scheduled in and do nothing after a newer rouletteSetting.
 */
#include "phys/RouletteObject.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "phys/CraneObject.h"
#include "phys/CraneSimulatorListener.h"
#include "util/MersenneTwister.h"

namespace zubrix {

namespace {

constexpr const char* LIGHT_ATTACHMENT = "images/crane_roulette_light";
constexpr const char* RING_ATTACHMENT = "images/crane_roulette_ring";
constexpr const char* CONFIRM_ATTACHMENT = "images/crane_roulette_confirm";
constexpr const char* CONFIRM_SLOT = "confirm0";
constexpr const char* PICTURE_UNLIT = "roulette0@ring";
constexpr const char* PICTURE_GOOD = "roulette0@ring_normal";
constexpr const char* PICTURE_ULTRA = "roulette0@ring_good";
constexpr const char* PICTURE_MARKER = "roulette0@ring_light";
constexpr const char* PICTURE_CLEAR = "roulette0@ring_skeleton";
// Indexed by confirmSlot, which stopEffect limits to 0 to 2.
constexpr const char* PICTURE_RESULT[] = {"roulette0@ring_none", "roulette0@ring_normal",
                                          "roulette0@ring_good"};

std::string slotName(const char* prefix, int slot) {
    return prefix + std::to_string(slot);
}

// Takes one slot out of `remaining` at a drawn index.
int drawSlot(std::vector<int>& remaining) {
    // A draw of 0.5 with eight slots left takes index 4. The limit covers a draw of 1, which would
    // give index 8, one past the end. The list must not be empty, or size() - 1 would wrap round.
    const auto at = std::min(
        static_cast<std::size_t>(MersenneTwister::getFloat() * static_cast<double>(remaining.size())),
        remaining.size() - 1);
    const int slot = remaining[at];
    // Removing the slot keeps it from being drawn twice from the same list.
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(at));
    return slot;
}

std::vector<int> allSlots() {
    std::vector<int> slots(RouletteObject::SLOT_NUM);
    for (int i = 0; i < RouletteObject::SLOT_NUM; ++i) slots[static_cast<std::size_t>(i)] = i;
    return slots;
}

}  // namespace

RouletteObject::RouletteObject(CraneObject& crane) : crane(&crane) {}

void RouletteObject::init() {
    Object::init();
    if (auto* scene = crane->scene()) scene->playRouletteAnimation("init", nullptr);
}

// The marker has its own "ring0" picture slots, apart from the "light0" ones, so passing over a
// good slot leaves its light as it was.
void RouletteObject::lightOn(int slot) {
    if (auto* scene = crane ? crane->scene() : nullptr) {
        scene->setRoulettePicture(slotName("ring0", slot), RING_ATTACHMENT, PICTURE_MARKER);
    }
}

void RouletteObject::lightOff(int slot) {
    if (auto* scene = crane ? crane->scene() : nullptr) {
        scene->setRoulettePicture(slotName("ring0", slot), RING_ATTACHMENT, PICTURE_CLEAR);
    }
}

void RouletteObject::rouletteSetting(int good, bool ultra) {
    auto* scene = crane ? crane->scene() : nullptr;
    if (!scene) return;
    // A negative count becomes 0 before the cast; -1 would otherwise turn into a huge number and
    // light the whole ring.
    goodNum = static_cast<std::uint32_t>(std::max(good, 0));
    // Clears the marker's picture but keeps lightNum, so the next run goes on from the same place.
    lightOff(markerSlot());
    for (int slot = 0; slot < SLOT_NUM; ++slot) {
        scene->setRoulettePicture(slotName("light0", slot), LIGHT_ATTACHMENT, PICTURE_UNLIT);
        slotsStatus[static_cast<std::size_t>(slot)] = SLOT_NONE;
    }
    scene->setRoulettePicture(CONFIRM_SLOT, CONFIRM_ATTACHMENT, PICTURE_CLEAR);
    // From here on, lightings, bursts and stop effects scheduled earlier find a different number
    // and do nothing.
    const unsigned relight = ++generation;
    // Shared by the copies of the callback, so the slots are drawn once even if the animation
    // reports its end more than once.
    auto done = std::make_shared<bool>(false);
    scene->playRouletteAnimation("rouletteA", whileAlive([this, relight, done, ultra] {
                                     if (relight != generation || std::exchange(*done, true)) return;
                                     setGoodSlots(ultra);
                                 }));
}

// Statuses are set at once while the lights follow one by one, so rouletteStop can rely on them
// before the last light is on.
void RouletteObject::setGoodSlots(bool ultra) {
    auto* scene = crane ? crane->scene() : nullptr;
    if (!scene) return;
    // Caps the draw at the eight slots there are, which also keeps drawSlot from getting an empty
    // list.
    const auto count = std::min<std::uint32_t>(goodNum, SLOT_NUM);
    auto remaining = allSlots();
    std::vector<int> chosen;
    for (std::uint32_t i = 0; i < count; ++i) {
        const int slot = drawSlot(remaining);
        slotsStatus[static_cast<std::size_t>(slot)] = SLOT_GOOD;
        chosen.push_back(slot);
    }
    // Highest slot first, the direction in which the marker runs too. Slots 2, 7 and 5 start as 7
    // at 0 s, 5 at 0.25 s and 2 at 0.5 s, with the sounds "slot1", "slot2" and "slot3".
    std::sort(chosen.begin(), chosen.end(), std::greater<>());
    const unsigned relight = generation;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const int slot = chosen[i];
        const int order = static_cast<int>(i) + 1;
        scene->delayedCall(LIGHT_INTERVAL_SECONDS * static_cast<double>(i),
                           whileAlive([this, slot, order, ultra, relight] {
                               if (relight == generation) lightSlot(slot, order, ultra);
                           }));
    }
}

// The burst shows first, and the lit picture and its sound follow 0.1 s later. The crane and the
// generation are looked up again then, as either may have changed.
void RouletteObject::lightSlot(int slot, int order, bool ultra) {
    auto* scene = crane ? crane->scene() : nullptr;
    if (!scene) return;
    slotsStatus[static_cast<std::size_t>(slot)] = SLOT_GOOD;
    scene->showRouletteBurst(slot);
    const unsigned relight = generation;
    scene->delayedCall(BURST_SECONDS, whileAlive([this, slot, order, ultra, relight] {
                           auto* current = crane ? crane->scene() : nullptr;
                           if (!current || relight != generation) return;
                           current->setRoulettePicture(slotName("light0", slot), LIGHT_ATTACHMENT,
                                                       ultra ? PICTURE_ULTRA : PICTURE_GOOD);
                           current->playEffect("slot" + std::to_string(order));
                       }));
}

void RouletteObject::update() {
    if (!isMovingRoulette) return;
    auto* scene = crane ? crane->scene() : nullptr;
    if (!scene) return;
    ++spCount;
    const unsigned interval = rouletteState == ROULETTE_STATE_START ? SPIN_INTERVAL : STOPPING_INTERVAL;
    if (spCount < interval) return;
    // Subtracting, rather than setting to zero, carries any surplus steps over to the next move.
    spCount -= interval;
    lightOff(markerSlot());
    // The marker runs downwards. From 0 the unsigned counter wraps to 4294967295, whose remainder
    // by 8 is 7, so the ring closes without a special case.
    --lightNum;
    lightOn(markerSlot());
    scene->playEffect("quiz_option");
    // Tested only after a move, so a marker that already stands on the goal goes round once more:
    // 8 moves of 4 steps, 32 in all. From slot 3 to goal 1 takes 2 moves, 8 steps.
    if (rouletteState == ROULETTE_STATE_STOPPING && static_cast<unsigned>(markerSlot()) == goalSlotNum) {
        ++goalSlotThroughCount;
        isMovingRoulette = false;
        const unsigned stop = generation;
        scene->delayedCall(STOP_EFFECT_SECONDS, whileAlive([this, stop] {
                               if (stop == generation) stopEffect();
                           }));
    }
}

void RouletteObject::rouletteStart() {
    isMovingRoulette = true;
    rouletteState = ROULETTE_STATE_START;
}

// Slows the marker and picks where it ends; update does the actual stopping. It does not set the
// marker moving, so rouletteStart has to come first.
void RouletteObject::rouletteStop() {
    auto* scene = crane ? crane->scene() : nullptr;
    if (!scene) return;
    rouletteState = ROULETTE_STATE_STOPPING;
    spCount = 0;
    goalSlotThroughCount = 0;
    // With a server the flags stay as setWinState left them, so the result must be set before this
    // call to have a say in the goal slot.
    if (!scene->isServerMode()) {
        // The chance follows the number of good slots: with 2 of them, a draw up to 0.25 wins.
        isBingo = MersenneTwister::getFloat() * SLOT_NUM <= goodNum;
        // True for a draw above 0.9. It is drawn after a loss as well, so the generator advances
        // equally either way, but it counts only with a win.
        const bool great = MersenneTwister::getFloat() * 10 > 9;
        isSuperBingo = isBingo && great;
    }
    auto remaining = allSlots();
    const int wanted = isBingo ? SLOT_GOOD : SLOT_NONE;
    int slot = 0;
    // Tries slots in random order until one shows the result. If none has the wanted status, the
    // list runs out and the last slot drawn becomes the goal.
    while (!remaining.empty()) {
        slot = drawSlot(remaining);
        if (slotsStatus[static_cast<std::size_t>(slot)] == wanted) break;
    }
    goalSlotNum = static_cast<unsigned>(slot);
}

// Sets both flags together, so a great win is also a win. In local play rouletteStop overwrites
// them.
void RouletteObject::setWinState(int winState) {
    if (winState < 0 || winState > 2) return;
    isBingo = winState >= 1;
    isSuperBingo = winState == 2;
}

void RouletteObject::setVisible(bool visible) {
    if (auto* scene = crane ? crane->scene() : nullptr) scene->setRouletteVisible(visible);
}

void RouletteObject::stopEffect() {
    auto* scene = crane ? crane->scene() : nullptr;
    if (!scene) return;
    const char* resultSound;
    unsigned category;
    if (isBingo) {
        crane->setAddMassTime(WIN_FALL_TIME);
        scene->playEffect("se_001");
        category = crane->setCatState(CraneObject::CAT_STATE_GOOD);
        resultSound = "roulette_win";
        if (isSuperBingo) {
            crane->setSuperCrane();
            // Replaces the category of the plain win, so the sign and animation below follow the
            // great one.
            category = crane->setCatState(CraneObject::CAT_STATE_SUPER);
        }
    } else {
        crane->setAddMassTime(NORMAL_FALL_TIME);
        scene->playEffect("quiz_choice");
        category = crane->setCatState(CraneObject::CAT_STATE_NORMAL);
        resultSound = "roulette_normal";
    }
    // Limits the index to the three result pictures. A category of 2 plays "power_03" and then
    // shows "roulette0@ring_good".
    confirmSlot = std::min(category, 2u);
    lightOff(markerSlot());
    scene->playEffect(resultSound);
    scene->playRouletteAnimation("rouletteC_00", nullptr);
    // Keeps a repeated end of the animation from starting the catch twice.
    auto done = std::make_shared<bool>(false);
    scene->playCraneAnimation("power_0" + std::to_string(confirmSlot + 1), whileAlive([this, done] {
                                  auto* current = crane ? crane->scene() : nullptr;
                                  if (!current || std::exchange(*done, true)) return;
                                  current->setRoulettePicture(CONFIRM_SLOT, CONFIRM_ATTACHMENT,
                                                              PICTURE_RESULT[confirmSlot]);
                                  crane->startCraneCatch();
                              }));
}

// Clearing the pointer is what the null tests on crane in the other methods look for.
void RouletteObject::onDispose() {
    crane = nullptr;
    Object::onDispose();
}

}  // namespace zubrix
