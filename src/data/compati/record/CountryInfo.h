#pragma once

#include <cstdint>
#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// A country the player may choose.
struct CountryInfo : RecordOf<CompatibleDataIO::ID_CountryInfo> {
    std::int8_t id = 0;
    std::string name;

    template <class Io> void fields(Io& io) {
        io("id", id);
        io("name", name);
    }
};

}  // namespace zubrix
