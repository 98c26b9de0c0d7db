#pragma once

#include <cstdint>
#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// One row of a ranking page.
struct RankingUserRecord : RecordOf<CompatibleDataIO::ID_RankingUserRecord> {
    std::string name;
    std::int32_t point = 0;

    template <class Io> void fields(Io& io) {
        io("name", name);
        io("point", point);
    }
};

}  // namespace zubrix
