#pragma once

#include <cstdint>
#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// One category tab of the prize list.
struct ServiceCategoryInfo : RecordOf<CompatibleDataIO::ID_ServiceCategoryInfo> {
    std::int32_t id = 0;
    std::int32_t type = 0;
    std::string name;

    template <class Io> void fields(Io& io) {
        io("id", id);
        io("type", type);
        io("name", name);
    }
};

}  // namespace zubrix
