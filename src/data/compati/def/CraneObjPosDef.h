/*
 * Combines the crane's start coordinates with two lists of position records, and visits them in
 * wire order.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"
#include "data/compati/def/ObstaclePosDef.h"
#include "data/compati/def/RandomPosDef.h"
#include "platform/core/Object.h"

namespace zubrix {

// The start layout of one machine.
struct CraneObjPosDef : RecordOf<CompatibleDataIO::ID_CraneObjPosDef> {
    std::int32_t cranex = 0;
    std::int32_t craney = 0;
    // Either list may be null, so test it before walking it. A null element is accepted by a
    // server-side writer but makes a client-side one throw.
    std::optional<std::vector<Ref<RandomPosDef>>> prizes;
    std::optional<std::vector<Ref<ObstaclePosDef>>> obstacles;

    template <class Io> void fields(Io& io) {
        io("cranex", cranex);
        io("craney", craney);
        io("prizes", prizes);
        io("obstacles", obstacles);
    }
};

}  // namespace zubrix
