/*
 * Carries the settings of one login bonus, which start as zeros, empty strings and false until
 * they are filled, and offers them by name to whatever io object is passed in.
 */
#pragma once

#include <cstdint>
#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// One login bonus.
struct LoginBonusDef : RecordOf<CompatibleDataIO::ID_LoginBonusDef> {
    std::int32_t id = 0;
    std::string name;
    std::int32_t prizeTableId = 0;
    // A LOGIN_BONUS_LOOP_ code of ZubrixConstants.
    std::int8_t loopType = 0;
    std::string bgName;
    std::string spineName;
    std::string spineAnimeName;
    bool simple = false;

    // Only members listed here reach io, so a new member needs a line here as well as its
    // declaration above.
    template <class Io> void fields(Io& io) {
        io("id", id);
        io("name", name);
        io("prizeTableId", prizeTableId);
        io("loopType", loopType);
        io("bgName", bgName);
        io("spineName", spineName);
        io("spineAnimeName", spineAnimeName);
        io("simple", simple);
    }
};

}  // namespace zubrix
