#pragma once

#include <cstdint>
#include <string>

#include "data/compati/CompatibleDataIO.h"
#include "data/compati/Record.h"

namespace zubrix {

// The player's profile.
struct UserProfData : RecordOf<CompatibleDataIO::ID_UserProfData> {
    // 2 to 10 UTF-16 units when the client creates it.
    std::string nickname;
    std::int8_t gender = 0;
    // 1 is Japan; 0 when the server listed no countries.
    std::int8_t country_id = 0;

    template <class Io> void fields(Io& io) {
        io("nickname", nickname);
        io("gender", gender);
        io("country_id", country_id);
    }
};

}  // namespace zubrix
