#pragma once

#include <vector>

#include "phys/PlayLogAction.h"

namespace zubrix {

// One credit of a logged play: its actions in order.
struct PlayLog {
    std::vector<PlayLogAction> actionList;

    void read(WireReader& in, int version);
    void write(WireWriter& out, int version) const;
};

}  // namespace zubrix
