#pragma once

#include <functional>

namespace zubrix {

class CraneSimulator;

// One credit on a shipped machine, with its packaged art and layout, as the server would run it: the start
// layout's prizes at places that the seed picks, its obstacles, and a crane that takes the per-credit
// values from the crane game's definition. The crane plays over the main prize once the field has settled.
struct ShippedPlay {
    int stage = 1;
    unsigned seed = 0;
    // The catch count at which a lifted prize falls; -1 never.
    int fallTime = -1;
    // 0 lose, 1 win, 2 great win.
    int winState = 1;

    struct Outcome {
        bool settled = false;
        bool controllable = false;
        // How often the main prize was counted in the goal.
        int mainGot = 0;
        // Whether every object rested within 5 s of the claw's opening.
        bool restedAfterOpening = false;
        // Nothing left the field or became NaN.
        bool sound = true;
        bool greatWinShown = false;
    };

    // Sees the world after every frame; `inCredit` from the crane's first move to the end of its opening.
    std::function<void(const CraneSimulator& world, bool inCredit)> everyFrame;

    Outcome run() const;
};

// Every dynamic body is finite and inside the machine.
bool fieldIsSound(const CraneSimulator& world);
bool allAsleep(const CraneSimulator& world);

}  // namespace zubrix
