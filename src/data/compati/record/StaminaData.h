#pragma once

#include <cstdint>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// An energy meter that the server still sends inside the user record.
struct StaminaData : RecordOf<CompatibleDataIO::ID_StaminaData> {
    static constexpr std::int32_t STAMINA_MAX = 9999;

    std::int16_t currentValue = 0;
    std::int16_t maxChargeableValue = 0;
    // Milliseconds to the next point; -1 when no refill runs.
    std::int32_t nextChargeTimeRest = 0;

    template <class Io> void fields(Io& io) {
        io("currentValue", currentValue);
        io("maxChargeableValue", maxChargeableValue);
        io("nextChargeTimeRest", nextChargeTimeRest);
    }
};

}  // namespace zubrix
