/*
 * Keeps the placement values of one obstacle, with whole-number positions and time but fractional
 * rotation and scale, and presents them to an io object in one fixed order.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Float32.h"
#include "data/compati/Record.h"

namespace zubrix {

// Where an obstacle of a locally run play is placed.
struct ObstaclePosDef : RecordOf<CompatibleDataIO::ID_ObstaclePosDef> {
    static constexpr std::int32_t TYPE_WITH_ITEM_OBSTACLE = 100;

    std::optional<std::vector<std::int32_t>> rndIds;
    std::int32_t basex = 0;
    std::int32_t rndOffx = 0;
    std::int32_t y = 0;
    std::int32_t appearTime = 0;
    double rot = 0;
    double rotVel = 0;
    double scale = 0;

    template <class Io> void fields(Io& io) {
        io("rndIds", rndIds);
        io("basex", basex);
        io("rndOffx", rndOffx);
        io("y", y);
        io("appearTime", appearTime);
        // These three are held as double but go through f32, unlike the integers above; keep the
        // wrapper when changing them.
        io("rot", f32(rot));
        io("rotVel", f32(rotVel));
        io("scale", f32(scale));
    }
};

}  // namespace zubrix
