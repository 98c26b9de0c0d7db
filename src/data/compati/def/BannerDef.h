#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// One banner of the prize list's carousel.
struct BannerDef : RecordOf<CompatibleDataIO::ID_BannerDef> {
    std::int32_t id = 0;
    std::string imgPath;
    // A BANNER_ACTION_ code of ZubrixConstants.
    std::int8_t actionType = 0;
    std::string actionParam;
    // Server clock, milliseconds since 1970.
    double startMs = 0;
    double endMs = 0;
    std::int8_t priority = 0;
    // Null: every country.
    std::optional<std::vector<std::int32_t>> countryIds;
    // Null: every platform.
    std::optional<std::vector<std::int32_t>> platforms;

    template <class Io> void fields(Io& io) {
        io("id", id);
        io("imgPath", imgPath);
        io("actionType", actionType);
        io("actionParam", actionParam);
        io("startMs", startMs);
        io("endMs", endMs);
        io("priority", priority);
        io("countryIds", countryIds);
        io("platforms", platforms);
    }
};

}  // namespace zubrix
