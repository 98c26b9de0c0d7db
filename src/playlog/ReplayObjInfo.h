#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "playlog/ReplayPosData.h"

namespace zubrix {

// The poses of one body through a log, in the order that the log moves it, with the pose shown now.
struct ReplayObjInfo {
    std::vector<ReplayPosData> positions;
    // Index of the pose shown now.
    std::size_t cursor = 0;
    // The credit in which the body enters the log: 0 for the field's own, later for a bomb.
    std::size_t enterPlay = 0;
    // The pose at the start of each credit from `enterPlay` on.
    std::vector<std::size_t> firstPositions;

    // The pose at the start of a credit; before the body enters, its first pose.
    std::size_t firstPositionOf(std::size_t play) const {
        if (play < enterPlay || firstPositions.empty()) return 0;
        return firstPositions[std::min(play - enterPlay, firstPositions.size() - 1)];
    }
};

}  // namespace zubrix
