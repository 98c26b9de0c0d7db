#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/compati/WireValue.h"

namespace zubrix::devserver {

// The sample data that the server offers. Later screens add their prizes, services and definitions here.
class Catalogue {
public:
    struct Country {
        std::int8_t id;
        std::string name;
    };

    // The countries a new account may choose, and the one the choice starts on.
    static const std::vector<Country>& countries();
    static constexpr std::int8_t DEFAULT_COUNTRY = 1;
    static bool hasCountry(int id);
    // The countries as the wire lists them: CountryInfo records.
    static WireValue countryList();

    // Given to every new account, so that a development run can play at once.
    static constexpr std::int64_t STARTING_FREE_COINS = 1000;
};

}  // namespace zubrix::devserver
